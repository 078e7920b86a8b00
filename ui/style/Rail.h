#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The folded form of a side panel. No state. */
struct Rail
{
    /** A vertical strip with a double chevron and a vertical title reading bottom to top. */
    static void dessiner (juce::Graphics&, juce::Rectangle<float> area, const juce::String& title, bool hovered);
};
