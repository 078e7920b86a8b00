#pragma once
#include <juce_graphics/juce_graphics.h>

/** The favourite mark drawn wherever a sound can be a favourite: a heart filling its box, filled
    for a favourite and outlined otherwise. Thread: message (painting). */
namespace HeartShape
{
/** The heart's outline in a box: its point at the bottom centre, its two lobes at the top. */
juce::Path path (juce::Rectangle<float> box);

/** Fills the heart in `colour`, or strokes its outline `thickness` wide (mitred, flat ends). */
void draw (juce::Graphics&, juce::Rectangle<float> box, bool filled, juce::Colour colour, float thickness = 1.2f);
} // namespace HeartShape
