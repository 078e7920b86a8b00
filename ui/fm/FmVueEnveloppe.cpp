/*
 * Draws a four-rate, four-level envelope and edits it by dragging its handles. forme builds the
 * shape from params, and both paint and pointSous use it, so the handles are hit where they are
 * drawn. mouseDown picks the handle and records the position, level and rate at the press; glisser
 * then works out each new value from that record, and mouseUp lets go. The plot margins in
 * zoneTrace (28 px across, 34 px down) are repeated in glisser and must change together.
 */
#include "ui/fm/FmVueEnveloppe.h"
#include "engines/fm/FmLecture.h"
#include "engines/fm/FmParams.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace FmUI
{
juce::Rectangle<float> VueEnveloppe::zoneTrace() const noexcept
{
    return { 14.0f, 16.0f, (float) std::max (getWidth() - 28, 0), (float) std::max (std::max (getHeight() - 32, 0) - 2, 0) };
}

// With no params all rates and levels stay 0, so there is still a shape to draw and to test
// against.
FormeEnv VueEnveloppe::forme() const
{
    float r[4] {}, l[4] {};
    if (params != nullptr)
        for (int i = 0; i < 4; ++i)
        {
            r[i] = params->get (rateIds[(size_t) i]);
            l[i] = params->get (levelIds[(size_t) i]);
        }
    return formeEnv (r, l, zoneTrace(), pitchMode);
}

// Handles 0 and 5 share the fourth level: the envelope starts where it ends, so dragging either
// one moves both.
int VueEnveloppe::levelIndex (int h) const noexcept
{
    return h >= 1 && h <= 3 ? levelIds[(size_t) h - 1] : levelIds[3];
}

// The start handle has no rate and gives -1, which callers must test before using it as an index.
int VueEnveloppe::indiceRate (int h) const noexcept
{
    if (h >= 1 && h <= 3)
        return rateIds[(size_t) h - 1];
    return h == 5 ? rateIds[3] : -1;
}

int VueEnveloppe::pointSous (juce::Point<float> p) const
{
    const auto f = forme();
    const juce::Point<float> pts[5] { f.p0, f.p1, f.p2, f.p3, f.p5 };
    const int handles[5] { 0, 1, 2, 3, 5 };
    int best = -1;
    // Starts at the reach of a handle, so one exactly 14 px away is not taken. The strict
    // comparison keeps the earlier handle where two coincide.
    float d = 14.0f;
    for (int i = 0; i < 5; ++i)
    {
        const float di = pts[i].getDistanceFrom (p);
        if (di < d)
        {
            d = di;
            best = handles[i];
        }
    }
    return best;
}

void VueEnveloppe::glisser (juce::Point<float> p)
{
    if (dragged < 0 || params == nullptr)
        return;
    // Below one pixel of plot a drag has nothing to measure against.
    const float hauteur = (float) std::max (std::max (getHeight() - 32, 0) - 2, 0);
    if (hauteur >= 1.0f)
    {
        // Measured from the press, so rounding does not build up during a drag. The full plot
        // height is worth 99 levels: with 198 px, moving up 20 px adds 10.
        const float L = downLevel + (downPosition.y - p.y) / hauteur * 99.0f;
        params->set (levelIndex (dragged), (float) juce::jlimit (0, 99, arrondiLoin (L)));
    }
    const float largeur = (float) std::max (getWidth() - 28, 0);
    if (const int ri = indiceRate (dragged); ri >= 0 && largeur >= 1.0f)
    {
        // The full width is worth 160 rate steps, and moving right lowers the rate: with 400 px,
        // 50 px to the right takes off 20.
        const float R = downRate - (p.x - downPosition.x) / largeur * 160.0f;
        params->set (ri, (float) juce::jlimit (0, 99, arrondiLoin (R)));
    }
    repaint();
    if (onChange)
        onChange();
}

void VueEnveloppe::mouseMove (const juce::MouseEvent& e)
{
    const int h = pointSous (e.position);
    // Repaints only when the handle under the mouse changes, not on each move.
    if (h != hovered)
    {
        hovered = h;
        repaint();
    }
}

void VueEnveloppe::mouseExit (const juce::MouseEvent&)
{
    hovered = -1;
    repaint();
}

void VueEnveloppe::mouseDown (const juce::MouseEvent& e)
{
    dragged = pointSous (e.position);
    if (dragged < 0 || params == nullptr)
        return;
    // Must be recorded before the first drag event, since glisser adds its offsets to these
    // values.
    downPosition = e.position;
    downLevel = params->get (levelIndex (dragged));
    const int ri = indiceRate (dragged);
    downRate = ri >= 0 ? params->get (ri) : 0.0f;
}

void VueEnveloppe::mouseDrag (const juce::MouseEvent& e) { glisser (e.position); }

void VueEnveloppe::mouseUp (const juce::MouseEvent&)
{
    dragged = -1;
    repaint();
}

void VueEnveloppe::paint (juce::Graphics& g)
{
    cadre (g, getLocalBounds(), SynthUI::INSET);
    const auto zone = zoneTrace();
    const auto f = forme();
    const float dashes[2] { 2.0f, 3.0f };
    g.setColour (SynthUI::BORDER);
    for (float x : { f.p3.x, f.keyUpX })
        g.drawDashedLine ({ x, 16.0f, x, zone.getBottom() }, dashes, 2, 1.0f);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (10.0f, false));
    g.drawText ("key held", juce::Rectangle<float> (f.p3.x, 16.0f, f.keyUpX - f.p3.x, 14.0f), juce::Justification::centred, false);
    // Kept at least 40 px wide and inside the plot: with the right edge at 300 and keyUpX at 290,
    // the text takes 260 to 300.
    g.drawText ("key up", juce::Rectangle<float> (std::min (zone.getRight() - 40.0f, f.keyUpX), 16.0f,
                                                  std::max (zone.getRight() - f.keyUpX, 40.0f), 14.0f),
                juce::Justification::centred, false);
    if (pitchMode)
    {
        const float yc = zone.getBottom() - 50.0f / 99.0f * zone.getHeight();
        g.drawDashedLine ({ zone.getX(), yc, zone.getRight(), yc }, dashes, 2, 1.0f);
        g.drawText ("+", 3, 2, 12, 12, juce::Justification::centred, false);
        g.drawText (juce::String::charToString ((juce::juce_wchar) 0x2212), 3, getHeight() - 14, 12, 12,
                    juce::Justification::centred, false);
    }
    const auto couleur = carrier ? SynthUI::ACCENT : SynthUI::TEXT_MID;
    dessinerEnv (g, f, zone, couleur, ! pitchMode, 1.8f);
    const juce::Point<float> pts[5] { f.p0, f.p1, f.p2, f.p3, f.p5 };
    const int handles[5] { 0, 1, 2, 3, 5 };
    for (int i = 0; i < 5; ++i)
    {
        const auto r = juce::Rectangle<float> (12.0f, 12.0f).withCentre (pts[i]);
        g.setColour (SynthUI::INSET);
        g.fillEllipse (r);
        // dragged is tested too, so a held handle stays lit whatever hovered says.
        g.setColour (handles[i] == hovered || handles[i] == dragged ? SynthUI::TEXT_HI : couleur);
        g.drawEllipse (r, 2.0f);
    }
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::mono (10.0f));
    // p0 gets no number, as it has no rate of its own; the digits 1 to 4 end just left of their
    // points.
    const float xs[4] { f.p1.x, f.p2.x, f.p3.x, f.p5.x };
    for (int i = 0; i < 4; ++i)
        g.drawText (juce::String (i + 1), juce::Rectangle<float> (xs[i] - 12.0f, zone.getBottom() + 2.0f, 12.0f, 12.0f),
                    juce::Justification::centredRight, false);
}
} // namespace FmUI
