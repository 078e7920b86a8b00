#include "effects/types/FxFilter.h"
#include "effects/slotparams/FxFilterParams.h"
#include "effects/FxMath.h"
#include <cmath>

void FxFilter::prepare (double, int) { reset(); }

void FxFilter::reset() noexcept
{
    left.clearState();
    right.clearState();
    lastFreq = lastQ = -1.0f;
    lastMode = -1;
}

void FxFilter::process (FxBlockContext& b) noexcept
{
    const auto& p = b.part<FxFilterParams>();
    constexpr auto r = std::memory_order_relaxed;
    const float octaves = fxmath::clampf (b.evalKnob (0), -40.0f, 40.0f);
    // Held below 0.45 x the rate as well: a 20 kHz cutoff at a 32 kHz rate would be above Nyquist.
    const float f = fxmath::clampf (p.filtCutoff.load (r) * std::pow (2.0f, octaves), 20.0f,
                                    std::min (20000.0f, (float) (0.45 * b.sampleRate)));
    const float reso = fxmath::clampf (p.filtReso.load (r) + b.evalKnob (1), 0.0f, 0.99f);
    // Resonance raises Q: 1 at 0, about 9.2 at 0.99 (a knob named RESO must not damp the peak).
    const float q = fxmath::clampf (1.0f / (1.0f - 0.9f * reso), 0.1f, 10.0f);
    const int m = p.filtMode.load (r);
    const int mode = (m == 1 || m == 2) ? m : 0;

    if (f != lastFreq || q != lastQ || mode != lastMode)
    {
        for (auto* s : { &left, &right })
        {
            if (mode == 1) s->setHP (f, q, b.sampleRate);
            else if (mode == 2) s->setBP (f, q, b.sampleRate);
            else s->setLP (f, q, b.sampleRate);
        }
        lastFreq = f; lastQ = q; lastMode = mode;
    }
    for (int i = 0; i < b.n; ++i)
        b.left[i] = left.process (b.left[i]);
    if (b.stereo)
        for (int i = 0; i < b.n; ++i)
            b.right[i] = right.process (b.right[i]);
    else
        b.copyLeftToRightIfMono();
}
