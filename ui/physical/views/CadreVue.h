#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace PhysiqueUI
{
/** The frame most illustrated views share: the bounds filled as a rounded rectangle (corner 6)
    in the inset colour, outlined 1 px half a pixel inside, and, when given, the title in
    capitals at (12, 6.5). Thread: message. */
void cadreVue (juce::Graphics& g, float w, float h, const char* titre);
/** Paints the frame alone and returns true while a view has no parameters to read yet. */
bool cadreSeulSansParams (juce::Graphics& g, const juce::Component& vue, const void* params);
/** The header note right-aligned at the top of a framed view, (w - 412, 6.5, 400, 12.5). */
void noteVue (juce::Graphics& g, float w, const juce::String& note);
/** The one-line caption at the foot of a framed view, (12, h - 20.5, w - 24, 13.5). */
void legendeVue (juce::Graphics& g, float w, float h, const juce::String& texte);
} // namespace PhysiqueUI
