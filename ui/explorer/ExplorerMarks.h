#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The small marks and fonts every part of the sound explorer draws with: the favourite heart,
    the rating stars, the menu's three dots. Thread: message (painting). */
namespace ExplorerMarks
{
/** The explorer's font at `size`. */
juce::Font police (float size, bool bold);
/** The font of the header's segments and chips. */
inline juce::Font policeSegment() { return police (11.5f, true); }
/** The favourite mark (a heart) in a box, filled for a favourite. */
void heart (juce::Graphics&, juce::Rectangle<float> zone, bool filled, juce::Colour colour);
/** One star in a box, filled or outlined. */
void etoile (juce::Graphics&, juce::Rectangle<float> zone, bool filled, juce::Colour colour);
/** A rating as five small stars in a row, the first `note` filled. */
void notes (juce::Graphics&, juce::Rectangle<float> zone, int note, juce::Colour filledColour, juce::Colour vide);
/** The menu mark: three dots around a centre. */
void points (juce::Graphics&, float cx, float cy, juce::Colour colour);
} // namespace ExplorerMarks
