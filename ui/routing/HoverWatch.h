#pragma once
#include "core/events/PollTicker.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps a row's hover flag true while the mouse is over the row or any of its children (or
    drags from them), repainting the row when it flips. It polls only from the mouse entering
    until the mouse has left, so a row nobody points at costs nothing. Thread: message. */
class HoverWatch : private juce::MouseListener, private PollTicker::Client
{
public:
    /** Watches `row` (which must outlive this) and keeps `hover` up to date. */
    HoverWatch (juce::Component& row, bool& hover);
    ~HoverWatch() override;

private:
    void mouseEnter (const juce::MouseEvent&) override;
    bool frameTick() override;

    juce::Component& row;
    bool& hover;

    JUCE_DECLARE_NON_COPYABLE (HoverWatch)
};
