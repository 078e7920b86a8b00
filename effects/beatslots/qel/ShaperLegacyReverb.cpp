/*
 * Feeds the scaled sum of both inputs to eight parallel combs, adds them up in two groups of four
 * and passes each group through two all-passes in series for its side. The lines, damping values
 * and positions carry the tail from one call to the next.
 */
#include "effects/beatslots/qel/ShaperLegacyReverb.h"
#include <algorithm>

namespace qel
{
namespace
{
constexpr int kCombLength[8] = { 1116, 1188, 1277, 1356, 1139, 1211, 1300, 1379 };
constexpr int kAllpassLength[2] = { 225, 556 };
} // namespace

void ShaperLegacyReverb::clear() noexcept
{
    std::fill (lines.get(), lines.get() + 8 * kCombRoom + 4 * kAllpassRoom, 0.0f);
    std::fill (std::begin (combFilter), std::end (combFilter), 0.0f);
}

void ShaperLegacyReverb::run (const float* value, float depth, float* L, float* R, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        sample (value[i], depth, L[i], R[i]);
}

void ShaperLegacyReverb::sample (float v, float depth, float& l, float& r) noexcept
{
    // The feedback runs from 0.72 at value 0 to 0.98 at value and depth 1; the clamp keeps it
    // below one, so the combs die away.
    const float f = std::clamp (0.72f + 0.26f * v * depth, 0.0f, 0.98f);
    const float u = (l + r) * 0.028f;
    float* const all = lines.get();
    float sum[2] = { 0.0f, 0.0f };
    for (int c = 0; c < 8; ++c)
    {
        float* line = all + c * kCombRoom;
        // The old sample is read before its place is overwritten, which makes the delay exactly
        // the comb's length.
        const float out = line[combPos[c]];
        combFilter[c] = out * 0.5f + combFilter[c] * 0.5f;
        line[combPos[c]] = u + combFilter[c] * f;
        if (++combPos[c] >= kCombLength[c]) combPos[c] = 0;
        sum[c / 4] += out;
    }
    for (int ch = 0; ch < 2; ++ch)
        for (int a = 0; a < 2; ++a)
        {
            const int idx = ch * 2 + a;
            float* line = all + 8 * kCombRoom + idx * kAllpassRoom;
            const float in = sum[ch];
            const float out = line[allpassPos[idx]];
            line[allpassPos[idx]] = in + out * 0.5f;
            sum[ch] = out - in;
            if (++allpassPos[idx] >= kAllpassLength[a]) allpassPos[idx] = 0;
        }
    l = 3.0f * sum[0];
    r = 3.0f * sum[1];
}
} // namespace qel
