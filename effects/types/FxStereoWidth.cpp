/*
 * Rebuilds each stereo pair in place from its mid and its scaled side.
 */
#include "effects/types/FxStereoWidth.h"
#include "effects/slotparams/FxWidthParams.h"
#include "effects/FxMath.h"

void FxStereoWidth::process (FxBlockContext& b) noexcept
{
    const float width = fxmath::clampf (b.part<FxWidthParams>().widthAmount.load (std::memory_order_relaxed) + b.evalKnob (0), 0.0f, 2.0f);
    if (! b.stereo)
        return;
    for (int i = 0; i < b.n; ++i)
    {
        const float m = (b.left[i] + b.right[i]) * 0.5f;
        // Left 1 and right 0 at width 2 give m 0.5 and s 1, so 1.5 and -0.5 come out.
        const float s = (b.left[i] - b.right[i]) * 0.5f * width;
        b.left[i] = m + s;
        b.right[i] = m - s;
    }
}
