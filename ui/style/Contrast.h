#pragma once
#include <juce_graphics/juce_graphics.h>
#include <vector>

/** Legibility of the kit's text: the colour pairs the shared looks draw text with, and their
    contrast ratio. Thread: message (reads the palette globals). */
namespace Contrast
{
/** One text colour and the background the kit draws it on, named as the palette names them. */
struct Pair
{
    juce::String text, background;
    juce::Colour textColour, backgroundColour;
};

/** Every pair of the current style: the three text levels and the accent on the page, card and
    inset of the engine editors, the same on the frame's backgrounds and tabs, and text on an
    accent fill (lit buttons, the logo). */
std::vector<Pair> kitPairs();

/** The contrast ratio of two colours (1 to 21) from their relative luminance, the text composited
    over the background first. */
double ratio (juce::Colour text, juce::Colour background);

/** `colour` made readable on `background`: itself when it already reaches `minimum`, otherwise
    the nearest colour of the same hue that does: darker on a light background; on a dark one
    brighter, then paler once at full brightness (black or white when none of that hue does).
    Alpha is kept. */
juce::Colour readable (juce::Colour colour, juce::Colour background, double minimum = 4.5);
} // namespace Contrast
