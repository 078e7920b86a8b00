// The sampler voice's block low-pass: its tables, made from the filter's coefficients, must give
// the filter's own steps, sample by sample, across calls of any length.
#include "engines/sampler/SamplerKernels.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
/** The state-variable low-pass's coefficients for a cutoff at `hz` with damping k (sqrt 2: no
    resonance), as the voice makes them. */
struct Coefficients
{
    float a1, a2, a3;
};

Coefficients lowPass (double hz, double rate, float k)
{
    const auto g = (float) std::tan (3.14159265 * hz / rate);
    const float a1 = 1.0f / (1.0f + g * (g + k));
    return { a1, a1 * g, a1 * g * g };
}
} // namespace

TEST (SamplerKernels, TheBlockLowPassTakesTheFiltersOwnSteps)
{
    // Every table of the block form comes from the coefficients; a table taken from the wrong
    // step or state moves the output by far more than the rounding of the block form's sums.
    std::vector<float> x (400);
    uint32_t seed = 777u;
    for (auto& v : x)
    {
        seed = seed * 1664525u + 1013904223u;
        v = (float) (int16_t) (seed >> 16) / 32768.0f;
    }
    struct Case { const char* what; Coefficients c; };
    const Case cases[] { { "the anti-alias low-pass at 48 kHz", lowPass (19999.943, 48000.0, 1.4142135f) },
                         { "a zone's low cutoff", lowPass (440.0, 48000.0, 1.4142135f) },
                         { "a resonant zone", lowPass (2670.0, 44100.0, 0.355f) } };
    for (const auto& c : cases)
    {
        SamplerKernels::AntiAliasBlock block;
        block.set (c.c.a1, c.c.a2, c.c.a3);
        // The filter run one sample at a time: the reference.
        std::vector<float> want (x.size());
        float s0 = 0.0f, s1 = 0.0f;
        for (size_t i = 0; i < x.size(); ++i)
        {
            const float e = x[i] - s1;
            const float band = c.c.a1 * s0 + c.c.a2 * e;
            const float low = s1 + c.c.a2 * s0 + c.c.a3 * e;
            s0 = 2.0f * band - s0;
            s1 = 2.0f * low - s1;
            want[i] = low;
        }
        const float peak = std::abs (*std::max_element (want.begin(), want.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); }));
        // Calls of lengths shorter than a block, of whole blocks and of blocks and a remainder,
        // the states carried from one call to the next.
        for (const int length : { 5, 8, 13, 64, 70 })
        {
            std::vector<float> y (x.size());
            float state[2] { 0.0f, 0.0f };
            for (size_t at = 0; at < x.size(); at += (size_t) length)
            {
                const int n = (int) std::min<size_t> ((size_t) length, x.size() - at);
                SamplerKernels::antiAlias (block, x.data() + at, y.data() + at, n, state);
            }
            double worst = 0.0;
            for (size_t i = 0; i < x.size(); ++i)
                worst = std::max (worst, (double) std::abs (y[i] - want[i]));
            EXPECT_LT (worst, 1.0e-4 * peak) << c.what << ", calls of " << length;
        }
    }
}
