#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;

namespace PhysiqueUI
{
/** "THE KEYBOARD": the pitch of the keybed thud and of the felt ting from C1 to C7 on a
    logarithmic axis (60 Hz to 8 kHz), spread over the keys by the mechanics' key tracking.
    Paint only; clicks pass through; the owner sets `params` and repaints it. Thread: message. */
class VueMeca : public juce::Component
{
public:
    VueMeca();
    void paint (juce::Graphics&) override;

    /** The ting's centre: 3500 x 2^(1.5 (tone - 0.5)) Hz. */
    static float centreTing (float tone) noexcept;
    /** A noise's frequency `octaves` from C4 (-3 at C1, +3 at C7) for a tracking t. */
    static float frequence (float centre, float track, float octaves) noexcept;
    /** Its height above the axis as a share of the plot height (60 Hz 0, 8 kHz 1; not clamped). */
    static float hauteur (float hertz) noexcept;

    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
