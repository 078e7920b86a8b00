#pragma once
#include <juce_graphics/juce_graphics.h>

/** Small drawing helpers the pages' framed pictures share. Thread: message. */
namespace PhysiqueUI
{
/** A palette colour with its opacity multiplied by f (rounded, capped at 255). */
juce::Colour fois (juce::Colour c, float f);
/** One line of text in a box, vertically centred, never shortened. */
void texte (juce::Graphics& g, const juce::String& t, juce::Colour c, const juce::Font& f, float x, float y, float w, float h,
            juce::Justification j);
/** Fills the dashes (`tiret` on, `trou` off) of a path stroked `epaisseur` px, in the current colour. */
void tirets (juce::Graphics& g, const juce::Path& p, float tiret, float trou, float epaisseur);
/** A dashed straight line from (x1, y1) to (x2, y2). */
void segmentTirete (juce::Graphics& g, float x1, float y1, float x2, float y2, float tiret, float trou, float epaisseur);
/** The stroke of the pictures: mitered joints, butt ends. */
juce::PathStrokeType trait (float epaisseur);
} // namespace PhysiqueUI
