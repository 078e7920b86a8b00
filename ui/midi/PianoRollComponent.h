#pragma once
#include <juce_graphics/juce_graphics.h>

/** The colours of the take markers shared by the takes panel and the views that show takes.
    Thread: any (the palette is built once on first use). */
struct PianoRollComponent
{
    /** The colour of a take label: "T1" to "T5" (optionally followed by "A" or "B") get the first
        five entries in order; any other label an entry chosen by its hash. Case is ignored. */
    static juce::Colour markerColour (const juce::String& label);
};
