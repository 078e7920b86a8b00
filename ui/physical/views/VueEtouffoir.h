#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;

namespace PhysiqueUI
{
/** "KEY UP" of the acoustic piano: middle C over 2 s, ringing on with the dampers lifted
    (dashed, its area filled with the sympathetic resonance) and stopped by the damper after the
    key is released at 0.4 s. Paint only; clicks pass through; the owner sets `params` and
    repaints it. Thread: message. */
class VueEtouffoir : public juce::Component
{
public:
    VueEtouffoir();
    void paint (juce::Graphics&) override;

    /** The free string's 60 dB time, 5 x 2^(4 decay - 2) s, and the damper's, 2.5 x 0.02^damper s. */
    struct Temps
    {
        float libre, etouffe;
    };
    static Temps temps (float decay, float damper) noexcept;

    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
