#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** Cuts a working area of a slot row into slices from the left, each its nominal width or what
    is left. */
struct FxRowSlicer
{
    juce::Rectangle<int> area;   // what is still free

    int rest() const noexcept { return area.getWidth(); }
    juce::Rectangle<int> take (int width) { return area.removeFromLeft (juce::jmax (0, juce::jmin (width, rest()))); }
    void gap (int width) { take (width); }

    /** One knob column: the caption in the top 15 px, the knob below. */
    juce::Rectangle<int> column (juce::Component& knob, juce::Component& caption, int width)
    {
        const auto c = take (width);
        caption.setBounds (c.withHeight (15));
        knob.setBounds (c.withTrimmedTop (15));
        return c;
    }
};
