#pragma once
#include <juce_graphics/juce_graphics.h>

/** The big label at the left of an OBJECTS page tile: a small caption (prefix, then a word in the
    accent colour), the name, an optional thumbnail and a note of up to two lines, with a rule at
    its right edge. Draws nothing in a strip narrower than 100 px. Thread: message. */
namespace Etiquette
{
void peindre (juce::Graphics& g, juce::Rectangle<int> zone, const juce::String& prefixe, const juce::String& mot,
              const juce::String& nom, int vignette, const juce::String& note, float alpha);
}
