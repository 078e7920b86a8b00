#pragma once
#include <juce_graphics/juce_graphics.h>

/** The common frame painters of the physical pages. Thread: message. */
namespace PhysiqueBriques
{
/** A card filling `bounds`: rounded body, a 30 px header band with grip, title, optional
    subtitle and, when `marked`, an accent dot at the right. */
void carte (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, const juce::String& subtitle,
            bool marked);
/** A group caption with a thin rule 15 px under the top of `area`; `alpha` (0..1) scales both. */
void groupe (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, float alpha);
/** The palette colour `c` with its alpha byte set from `a`: 0 at or below 0, 255 at or above 1,
    else the nearest integer to a x 255. */
juce::Colour alphaDe (juce::Colour c, float a);
} // namespace PhysiqueBriques
