/*
 * Low-pass filters stereo audio in place, with a cutoff that follows the stage's curve. Both
 * channels share coefficients but keep separate histories, which carry over between calls.
 */
#include "effects/beatslots/qel/ShaperFilterStage.h"
#include <algorithm>
#include <cmath>

namespace qel
{
namespace
{
constexpr double kTwoPi = 6.283185307179586;
} // namespace

void ShaperFilterStage::design (float t, float sr) noexcept
{
    target = t;
    // Squaring t gives low cutoffs more travel: at 48 kHz, t 0.5 gives 5542.5 Hz and t 1 gives
    // 22080 Hz, below Nyquist.
    const double fc = 30.0 + (0.46 * sr - 30.0) * (double) t * t;
    const double w = kTwoPi * fc / sr;
    const double alpha = std::sin (w) * 0.7071068;
    const double a0 = 1.0 + alpha;
    const double c = std::cos (w);
    b0 = b2 = (float) ((1.0 - c) / 2.0 / a0);
    b1 = (float) ((1.0 - c) / a0);
    a1 = (float) (-2.0 * c / a0);
    a2 = (float) ((1.0 - alpha) / a0);
}

void ShaperFilterStage::run (const float* value, int n, float depth, float sr, float* L, float* R) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        // Depth 0 holds t at 1, fully open; value 0.2 at depth 0.5 gives 0.6.
        const float t = std::clamp (value[i] * depth + (1.0f - depth), 0.0f, 1.0f);
        // Compares with the last designed t, so slow drift still adds up to a redesign.
        if (std::abs (t - target) >= 0.0005f) design (t, sr);
        float* io[2] = { L + i, R + i };
        for (int c = 0; c < 2; ++c)
        {
            const float x = *io[c];
            const float y = b0 * x + b1 * x1[c] + b2 * x2[c] - a1 * y1[c] - a2 * y2[c];
            x2[c] = x1[c]; x1[c] = x;
            y2[c] = y1[c]; y1[c] = y;
            *io[c] = y;
        }
    }
}
} // namespace qel
