#pragma once
#include <juce_graphics/juce_graphics.h>
#include <optional>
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

/** A text colour and ground that the style table fixes and the looks draw together, kept as the
    table gives them whatever their contrast: `reason` says where the pair is drawn. */
struct StylePair
{
    juce::String text, background, reason;
    juce::Colour textColour, backgroundColour;
};

/** The style table's own pairs of the current style that some style draws under 4.5:1: the low
    text levels and the accents on the grounds of their own group, inset text on an accent fill,
    and a highlighted menu item. */
std::vector<StylePair> stylePairs();

/** The pair that `text` on `background` makes in the current style when the text is one of the
    style table's colours, opaque: the table fixes it, so it is kept as given whatever it measures.
    The pair is named by the table's slots (the ground by the slot within two steps of it on each
    channel, else by its hex value, a tint the text is drawn over), with the reason of its entry in
    stylePairs() when it has one. Nothing for any other colour, or one drawn below full opacity. */
std::optional<StylePair> stylePairOf (juce::Colour text, juce::Colour background);

/** The contrast ratio of two colours (1 to 21) from their relative luminance, the text composited
    over the background first. */
double ratio (juce::Colour text, juce::Colour background);

/** `colour` made readable on `background`: itself when it already reaches `minimum`, otherwise
    the nearest colour of the same hue that does: darker on a light background; on a dark one
    brighter, then paler once at full brightness (black or white when none of that hue does).
    Alpha is kept. */
juce::Colour readable (juce::Colour colour, juce::Colour background, double minimum = 4.5);
} // namespace Contrast
