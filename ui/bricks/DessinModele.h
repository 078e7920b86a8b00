#pragma once
#include <juce_graphics/juce_graphics.h>

namespace PhysiqueBriques
{
/** Draws the vector icon of physical model `model` (0 objects .. 6 guitar; any other value the
    objects icon) in `box`: its outline stroked `thickness` wide, its solid part filled.
    Thread: message. */
void dessinModele (juce::Graphics& g, int model, juce::Rectangle<float> box, juce::Colour colour, float thickness);

/** The capsule's short name of a model ("OBJECTS" for a value outside 0..6). */
const char* shortName (int model) noexcept;
} // namespace PhysiqueBriques
