/*
 * Feeds the slot's smoothed room, damping and width, with the block's wet and dry shares, into the
 * JUCE reverb and runs it in place. The settings are loaded again for each block before its audio,
 * so the constructor's values hold only until the first one.
 */
#include "effects/types/FxReverb.h"
#include "effects/slotparams/FxReverbParams.h"
#include "effects/FxMath.h"

FxReverb::FxReverb()
{
    juce::Reverb::Parameters p;
    p.roomSize = 0.5f; p.damping = 0.5f; p.wetLevel = 0.33f; p.dryLevel = 0.4f; p.width = 1.0f; p.freezeMode = 0.0f;
    reverb.setParameters (p);
    reverb.setSampleRate (44100.0);
}

void FxReverb::prepare (double sampleRate, int)
{
    // A zero, negative or NaN rate fails the comparison and falls back to 44100 Hz.
    reverb.setSampleRate (sampleRate > 0.0 ? sampleRate : 44100.0);
}

void FxReverb::reset() noexcept { reverb.reset(); }

void FxReverb::process (FxBlockContext& b) noexcept
{
    const auto& p = b.part<FxReverbParams>();
    constexpr auto r = std::memory_order_relaxed;
    juce::Reverb::Parameters rp;
    rp.roomSize = b.smoothParam (0, fxmath::clampf (p.revRoom.load (r) + b.evalKnob (0), 0.0f, 1.0f));
    rp.damping = b.smoothParam (1, fxmath::clampf (p.revDamp.load (r) + b.evalKnob (1), 0.0f, 1.0f));
    rp.width = b.smoothParam (2, fxmath::clampf (p.revWidth.load (r) + b.evalKnob (2), 0.0f, 1.0f));
    rp.wetLevel = b.wet;
    // The framework scales its own levels (dry by 2, wet by 3): at the middle mix the dry share
    // passes at unity.
    rp.dryLevel = b.dry;
    rp.freezeMode = 0.0f;
    reverb.setParameters (rp);

    // An empty block still updates the parameters; only the audio work is skipped.
    if (b.n <= 0)
        return;
    if (b.stereo)
        reverb.processStereo (b.left, b.right, b.n);
    else
    {
        reverb.processMono (b.left, b.n);
        b.copyLeftToRightIfMono();
    }
}
