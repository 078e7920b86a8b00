/*
 * Gives the panel's drawing code its boxes, fonts and text placement. Boxes come from the layout
 * table by key, and text is set from the font currently selected in the graphics context.
 */
#include "ui/front/FrontCanvas.h"
#include "ui/front/Disposition.h"

juce::Rectangle<float> FrontCanvas::boite (const juce::String& cle)
{
    return Disposition::get().boite (cle);
}

juce::Rectangle<float> FrontCanvas::cadrePotard (int i)
{
    // Knobs count from 0 but their keys from 1: knob 0 reads "pr.pot1".
    return boite ("pr.pot" + juce::String (i + 1));
}

bool FrontCanvas::contains (juce::Rectangle<float> r, juce::Point<float> p)
{
    return r.getX() <= p.x && p.x < r.getRight() && r.getY() <= p.y && p.y < r.getBottom();
}

juce::Font FrontCanvas::police (float h, bool gras, float spacing)
{
    juce::Font f (h, gras ? juce::Font::bold : juce::Font::plain);
    f.setExtraKerningFactor (spacing);
    return f;
}

juce::Font FrontCanvas::chiffres (float h, bool gras)
{
    return juce::Font (juce::Font::getDefaultMonospacedFontName(), h, gras ? juce::Font::bold : juce::Font::plain);
}

void FrontCanvas::texteSurBase (juce::Graphics& g, const juce::String& texte, float x, float base, juce::Justification j)
{
    const auto f = g.getCurrentFont();
    // The top is the baseline minus the ascent, rounded to a whole pixel. The font must therefore
    // be set before the call.
    g.drawText (texte, juce::Rectangle<float> (x - 300.0f, (float) juce::roundToInt (base - f.getAscent()),
                                               600.0f, (float) juce::roundToInt (f.getHeight())),
                j, false);
}
