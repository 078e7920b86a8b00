#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The sound explorer's colour set: 12 colours, slots 0-11 in declaration order. A plain record
    here until the explorer itself exists. */
struct NavigateurPresets
{
    struct Palette
    {
        juce::Colour c0 { 0xff0b1117 }, c1 { 0xff111a21 }, c2 { 0xff142029 }, c3 { 0xff182630 }, c4 { 0xff1e2a33 },
            c5 { 0xff2c3b46 }, c6 { 0xffe6eef2 }, c7 { 0xff8b9aa5 }, c8 { 0xff56646e }, c9 { 0xff5fe0ff },
            c10 { 0xffb9c4cb }, c11 { 0xff0e151b };

        /** Slot i (0-11). */
        juce::Colour& operator[] (int i);
        juce::Colour operator[] (int i) const { return const_cast<Palette&> (*this)[i]; }
    };
};

/** The folded form of a side panel and the explorer's colours for the current style. No state. */
struct Rail
{
    /** A vertical strip with a double chevron and a vertical title reading bottom to top. */
    static void dessiner (juce::Graphics&, juce::Rectangle<float> area, const juce::String& title, bool hovered);
    /** The sound explorer's colour set, from the current SynthUI palette. */
    static NavigateurPresets::Palette paletteDuStyle();
};
