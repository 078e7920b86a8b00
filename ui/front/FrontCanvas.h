#pragma once
#include <juce_graphics/juce_graphics.h>

/** What every part of the front panel draws with on its design canvas: the boxes of the layout
    table (Disposition) by key, the knob frames, the panel's type and text placed on a baseline.
    Thread: message. */
struct FrontCanvas
{
    static juce::Rectangle<float> boite (const juce::String& cle);
    /** The frame of macro knob `i` (0..3). */
    static juce::Rectangle<float> cadrePotard (int i);
    /** True when `p` is in `r`, its right and bottom edges excluded. */
    static bool contains (juce::Rectangle<float> r, juce::Point<float> p);
    /** The panel's type at `hauteur` design pixels, its letters `spacing` apart (a kerning factor). */
    static juce::Font police (float hauteur, bool gras, float spacing = 0.0f);
    static juce::Font chiffres (float hauteur, bool gras);
    /** Draws `texte` with its baseline at `base`, placed at `x` by the justification. */
    static void texteSurBase (juce::Graphics&, const juce::String&, float x, float base, juce::Justification);
};
