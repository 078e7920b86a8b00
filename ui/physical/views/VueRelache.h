#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;

namespace PhysiqueUI
{
/** "KEY UP" of the release trigger: the envelope of the soft strike the key makes when it comes
    up, on an axis that fits its decay, under a dashed line at the note's level. Paint only; the
    owner sets `params` and repaints it. Thread: message. */
class VueRelache : public juce::Component
{
public:
    void paint (juce::Graphics&) override;

    /** The time the decay term takes to reach -80 dB, in decays: 9.21^(1 / 2^curve). */
    static float facteurK (float curve) noexcept;
    /** The axis span in seconds: max(0.1, 1.1 (K decay + attack)). */
    static float portee (float attack, float decay, float curve) noexcept;

    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
