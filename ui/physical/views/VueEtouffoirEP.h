#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;

namespace PhysiqueUI
{
/** "KEY UP" of the e-piano: the decay of a C4 tine over 2 s, ringing on (pedal, dashed) and
    stopped by the damper after the key is lifted at 0.4 s, with the damper noises. Paint only;
    the owner sets `params` and repaints it. Thread: message. */
class VueEtouffoirEP : public juce::Component
{
public:
    void paint (juce::Graphics&) override;

    /** The 60 dB decay times while the tine rings free and once the damper lands. */
    struct Temps
    {
        float libre, etouffe;
    };
    static Temps temps (float decay, float barDecay, float release) noexcept;

    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
