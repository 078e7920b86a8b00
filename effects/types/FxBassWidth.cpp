/*
 * Builds a side signal out of the low mids and adds it to the left while taking it from the right.
 * process filters the mid, runs it through four delay lines in series and leaves the block
 * untouched until prepare has sized those lines. Filter coefficients are recomputed only when the
 * cutoff moves.
 */
#include "effects/types/FxBassWidth.h"
#include "effects/slotparams/FxFilterParams.h"
#include "effects/slotparams/FxWidthParams.h"
#include "effects/FxMath.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr double allpassSeconds[4] = { 0.0071, 0.0113, 0.0173, 0.0239 };
constexpr float allpassGain = 0.6f;
}

void FxBassWidth::prepare (double sampleRate, int)
{
    // 25 ms holds the longest delay of 23.9 ms: at 48000 Hz the line has 1202 samples and that
    // delay takes 1147.
    const auto len = (size_t) std::floor (0.025 * sampleRate) + 2;
    for (auto& a : allpass) a.assign (len, 0.0f);
    writeIndex.fill (0);
    highPass.setPassThrough();
    lowPass.setPassThrough();
    highPass.clearState();
    lowPass.clearState();
    // Lies outside 90..400, so the next stereo block sets both filters for the new rate.
    lastFreq = -1.0f;
}

void FxBassWidth::reset() noexcept
{
    highPass.clearState();
    lowPass.clearState();
    for (auto& a : allpass) std::fill (a.begin(), a.end(), 0.0f);
}

void FxBassWidth::process (FxBlockContext& b) noexcept
{
    const auto& flt = b.part<FxFilterParams>();
    const auto& wd = b.part<FxWidthParams>();
    constexpr auto r = std::memory_order_relaxed;
    const float A = fxmath::clampf (wd.widthAmount.load (r) + b.evalKnob (0), 0.0f, 1.0f);
    const float octaves = fxmath::clampf (b.evalKnob (1), -40.0f, 40.0f);
    const float f = fxmath::clampf (flt.filtCutoff.load (r) * std::pow (2.0f, octaves), 90.0f, 400.0f);
    if (! b.stereo || allpass[0].empty())
        return;
    if (std::abs (f - lastFreq) > 0.5f)
    {
        highPass.setHP (70.0f, 0.7071f, b.sampleRate);
        lowPass.setLP (f, 0.7071f, b.sampleRate);
        lastFreq = f;
    }
    std::array<int, 4> D {};
    for (size_t k = 0; k < 4; ++k)
        D[k] = std::clamp ((int) (b.sampleRate * allpassSeconds[k]), 0, (int) allpass[k].size() - 1);

    const float amount = b.wet * A;
    for (int i = 0; i < b.n; ++i)
    {
        float v = lowPass.process (highPass.process ((b.left[i] + b.right[i]) * 0.5f));
        for (size_t k = 0; k < 4; ++k)
        {
            auto& buf = allpass[k];
            const int N = (int) buf.size();
            int& wi = writeIndex[k];
            // D[k] is at most N - 1, so adding N once brings a negative index back into the line.
            int rd = wi - D[k];
            if (rd < 0) rd += N;
            const float y = buf[(size_t) rd] - allpassGain * v;
            buf[(size_t) wi] = v + allpassGain * y;
            v = y;
            if (++wi >= N) wi = 0;
        }
        // Equal and opposite amounts keep left + right unchanged: 0.5 and 0.5 with 0.1 become 0.6
        // and 0.4.
        b.left[i] += amount * v;
        b.right[i] -= amount * v;
    }
    // A NaN or infinity would circulate in the filters and lines, so one test per block clears
    // them all.
    if (! std::isfinite (highPass.y1 + highPass.y2 + lowPass.y1 + lowPass.y2))
        reset();
}
