#pragma once
#include <juce_graphics/juce_graphics.h>

namespace PhysiqueUI
{
/** The frame most illustrated views share: the bounds filled as a rounded rectangle (corner 6)
    in the inset colour, outlined 1 px half a pixel inside, and, when given, the title in
    capitals at (12, 6.5). Thread: message. */
void cadreVue (juce::Graphics& g, float w, float h, const char* titre);
} // namespace PhysiqueUI
