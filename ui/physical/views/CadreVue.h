#pragma once
#include <juce_graphics/juce_graphics.h>

namespace PhysiqueUI
{
/** The frame most illustrated views share: the bounds filled as a rounded rectangle (corner 6)
    in the inset colour, outlined 1 px half a pixel inside, and, when given, the title in
    capitals at (12, 6.5). Thread: message. */
void cadreVue (juce::Graphics& g, float w, float h, const char* titre);
/** The header note right-aligned at the top of a framed view, (w - 412, 6.5, 400, 12.5). */
void noteVue (juce::Graphics& g, float w, const juce::String& note);
/** The one-line caption at the foot of a framed view, (12, h - 20.5, w - 24, 13.5). */
void legendeVue (juce::Graphics& g, float w, float h, const juce::String& texte);
} // namespace PhysiqueUI
