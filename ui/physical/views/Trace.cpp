/*
 * Gives the drawing helpers their bodies. Dashes are built as a filled outline: segmentTirete
 * makes a two-point path and hands it to tirets, which fills in whatever colour the caller has
 * set, whereas texte sets its own colour and font.
 */
#include "ui/physical/views/Trace.h"
#include "ui/bricks/Carte.h"

namespace PhysiqueUI
{
juce::Colour fois (juce::Colour c, float f) { return PhysiqueBriques::alphaDe (c, c.getFloatAlpha() * f); }

void texte (juce::Graphics& g, const juce::String& t, juce::Colour c, const juce::Font& f, float x, float y, float w, float h,
            juce::Justification j)
{
    g.setColour (c);
    g.setFont (f);
    g.drawText (t, juce::Rectangle<float> (x, y, w, h), j, false);
}

void tirets (juce::Graphics& g, const juce::Path& p, float tiret, float trou, float epaisseur)
{
    const float motif[] = { tiret, trou };
    juce::Path sortie;
    // The last argument is the length of motif and must be even, one gap for each dash. The result
    // already has its thickness, so it is filled, not stroked.
    juce::PathStrokeType (epaisseur).createDashedStroke (sortie, p, motif, 2);
    g.fillPath (sortie);
}

void segmentTirete (juce::Graphics& g, float x1, float y1, float x2, float y2, float tiret, float trou, float epaisseur)
{
    juce::Path p;
    p.startNewSubPath (x1, y1);
    p.lineTo (x2, y2);
    tirets (g, p, tiret, trou, epaisseur);
}

juce::PathStrokeType trait (float epaisseur) { return juce::PathStrokeType (epaisseur, juce::PathStrokeType::mitered, juce::PathStrokeType::butt); }
} // namespace PhysiqueUI
