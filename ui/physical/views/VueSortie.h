#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;

namespace PhysiqueUI
{
/** Where a physical engine's sound sits in the stereo field, and the one value pressure drives
    now. Objects mode: discs A and B spread by the width, sized and lit by their levels and the
    balance, with the brightness limit ("tone now"). E-piano mode: one tine and its tone. Sax
    mode: one saxophone and its breath. Paint only; the owner repaints it. Before `params` is
    set it draws its frame alone. Thread: message. */
class VueSortie : public juce::Component
{
public:
    void paint (juce::Graphics&) override;

    /** True in the objects mode's compact layout (integer height below 110). */
    static bool compacte (int height, bool objets) noexcept;
    /** Pan position (-1/3..1/3) of object A (B is its opposite) for a live width 0..1. */
    static float panA (float width) noexcept;
    /** The brightness limit: 20 x 1000^(1 - 0.55 x pressBright x (1 - pressure)) Hz. */
    static float tonHz (float pressBright, float pressure) noexcept;
    /** "open" from 19500 Hz, else the frequency text. */
    static juce::String texteTon (float hertz);
    /** The sax's breath now: B + (1 - B) x P x pressure, clamped to 0..1. */
    static float souffle (float breath, float press, float pressure) noexcept;

    bool ePiano = false;
    bool saxo = false;
    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
