#pragma once
#include "ui/effects/beatslots/Chaine.h"

namespace BeatSlotsFx
{
/** The Shaper's thumbnails: every stage's curve with its play position, two rows of five in
    stage order. A click selects the stage, a right click switches it on or off. Thread: message. */
class Vignettes : public juce::Component
{
public:
    Vignettes (ShaperLink& link, Canevas& canvas, Chaine& chain);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** The card of stage i. */
    juce::Rectangle<int> card (int i) const;
    /** The stage whose card holds the point, or -1 (gaps and outside). */
    int stageAt (juce::Point<int>) const;

private:
    ShaperLink& link;
    Canevas& canvas;
    Chaine& chain;
    int hoverCard = -1;
    juce::Path line, outline, dashed;   // reused by every paint

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Vignettes)
};
} // namespace BeatSlotsFx
