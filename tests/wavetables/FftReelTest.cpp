// The real FFT used by the conversion: against a direct DFT, and forward then inverse.
#include "engines/synth/FftReel.h"
#include <gtest/gtest.h>
#include <cmath>
#include <random>

TEST (FftReel, MatchesADirectTransformAndInvertsExactly)
{
    std::mt19937 rng (11);
    std::uniform_real_distribution<double> d (-1.0, 1.0);
    for (int n : { 4, 8, 64, 2048 })
    {
        std::vector<double> x ((size_t) n);
        for (auto& v : x) v = d (rng);
        FftReel fft (n);
        std::vector<std::complex<double>> bins ((size_t) n / 2 + 1);
        fft.avant (x.data(), bins.data());

        // The direct sum takes n steps per bin, so at 2048 only every 37th bin is compared: 0, 37,
        // 74, up to 999.
        for (int k = 0; k <= n / 2; k += (n > 64 ? 37 : 1))
        {
            std::complex<double> direct;
            for (int j = 0; j < n; ++j)
                direct += x[(size_t) j] * std::polar (1.0, -2.0 * M_PI * k * j / n);
            // The tolerance grows with n, as rounding adds up over the direct sum's n terms.
            EXPECT_NEAR (std::abs (bins[(size_t) k] - direct), 0.0, 1e-9 * n) << n << " bin " << k;
        }

        std::vector<double> back ((size_t) n);
        // Compared with x unscaled below, so inverse has to divide by n itself.
        fft.inverse (bins.data(), back.data());
        for (int j = 0; j < n; ++j)
            ASSERT_NEAR (back[(size_t) j], x[(size_t) j], 1e-12) << n << " sample " << j;
    }
}
