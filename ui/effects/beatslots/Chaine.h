#pragma once
#include "ui/effects/beatslots/Canevas.h"

namespace BeatSlotsFx
{
/** The Shaper's stage chain: ten cells showing the stages in processing order. A click selects a
    stage for the canvas, a drag moves it in the order, a right click switches it on or off.
    Thread: message. */
class Chaine : public juce::Component
{
public:
    Chaine (ShaperLink& link, Canevas& canvas);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** The chain position under a mouse x. */
    int slotAt (float x) const;

    std::function<void()> onStageSelected;
    int selectedSlot = 0;
    int dragSlot = -1;

private:
    ShaperLink& link;
    Canevas& canvas;
    int hoverSlot = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Chaine)
};
} // namespace BeatSlotsFx
