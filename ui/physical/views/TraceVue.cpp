/*
 * Draws the pieces of the small time plots and, in cleLevee, a whole plot built from them.
 * cleLevee maps time to x and decibels to y, samples the free and the damped decay into two paths,
 * then paints from back to front: axis, lift marker, tinted area, dashed free curve, damped curve
 * and caption. It does not paint the frame, which the caller has to draw beforehand. pointille and
 * trait use the current colour, so it must be set before each call.
 */
#include "ui/physical/views/TraceVue.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace PhysiqueUI
{
void portee (juce::Graphics& g, float w, const juce::String& texte)
{
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.5f, false));
    g.drawText (texte, juce::Rectangle<float> (w - 412.0f, 6.5f, 400.0f, 12.5f), juce::Justification::right, false);
}

void ligneDeBase (juce::Graphics& g, float w, float yb)
{
    if (w <= 24.0f)
        return;
    g.setColour (SynthUI::BORDER);
    // Dropping the fraction puts the line on a whole pixel row; otherwise it would blur over two.
    g.fillRect (juce::Rectangle<float> (12.0f, (float) (int) yb, w - 24.0f, 1.0f));
}

void ligneDuBas (juce::Graphics& g, float w, float h, const juce::String& texte)
{
    g.setColour (SynthUI::TEXT_MID);
    g.setFont (police (10.5f, false));
    g.drawText (texte, juce::Rectangle<float> (12.0f, h - 20.5f, w - 24.0f, 13.5f), juce::Justification::left, false);
}

void pointille (juce::Graphics& g, const juce::Path& p)
{
    juce::Path tirets;
    const float motif[] = { 3.0f, 3.0f };
    juce::PathStrokeType (1.2f).createDashedStroke (tirets, p, motif, 2);
    g.fillPath (tirets);
}

float cleLevee (juce::Graphics& g, float w, float h, float libre, float etouffe, float pedale)
{
    const float yb = h - 34.0f;
    portee (g, w, "C4, over 2 s");
    ligneDeBase (g, w, yb);
    auto x = [w] (float t) { return 12.0f + (w - 24.0f) * t / 2.0f; };
    // 0 dB sits at y = 30 and -60 dB on the baseline; the clamp keeps a longer fall from running
    // below it.
    auto y = [yb] (float db) { return 30.0f + (yb - 30.0f) * juce::jlimit (0.0f, 1.0f, db / -60.0f); };
    const float xK = x (0.4f);
    if (yb > 30.0f)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (juce::Rectangle<float> ((float) (int) xK, 30.0f, 1.0f, yb - 30.0f));
    }
    // A straight line in decibels. `libre` and `etouffe` are divisors and must be above zero.
    auto tenu = [libre] (float s) { return -60.0f * s / libre; };
    // From the lift on, the damped fall starts at the level the free one has reached, so the curve
    // has no jump. With libre 4 s and etouffe 0.2 s it is at -6 dB at 0.4 s and at -36 dB at 0.5
    // s.
    auto amorti = [&] (float s) { return s < 0.4f ? tenu (s) : -60.0f * (0.4f / libre + (s - 0.4f) / etouffe); };
    juce::Path courbeLibre, courbeAmortie;
    courbeLibre.startNewSubPath (12.0f, 30.0f);
    courbeAmortie.startNewSubPath (12.0f, 30.0f);
    // Steps of 25 ms: point 16 falls on 0.4 s, so the bend at the lift is a vertex and is not cut
    // off.
    for (int i = 1; i <= 80; ++i)
    {
        const float s = 2.0f * (float) i / 80.0f;
        courbeLibre.lineTo (x (s), y (tenu (s)));
        courbeAmortie.lineTo (x (s), y (amorti (s)));
    }
    // The held sound's area, tinted by the pedal, lies under both notes: they are drawn over it in
    // the text colours.
    if (pedale > 0.01f)
    {
        // The area is closed on a copy, because courbeLibre must stay open for the dashed stroke
        // further down.
        auto aire = courbeLibre;
        aire.lineTo (w - 12.0f, yb);
        aire.lineTo (12.0f, yb);
        aire.closeSubPath();
        const auto teinte = SynthUI::ACCENT.withAlpha (0.1f + 0.25f * pedale);
        g.setColour (teinte);
        g.fillPath (aire);
    }
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.0f, false));
    g.drawText ("lift", juce::Rectangle<float> (xK + 3.0f, yb - 13.0f, 40.0f, 12.0f), juce::Justification::left, false);
    g.setColour (SynthUI::TEXT_MID.withAlpha ((juce::uint8) 0xb2));
    pointille (g, courbeLibre);
    g.setColour (SynthUI::TEXT_MID);
    g.setFont (police (9.0f, true));
    g.drawText ("PEDAL", juce::Rectangle<float> (w - 72.0f, y (tenu (2.0f)) - 14.0f, 60.0f, 12.0f), juce::Justification::right, false);
    g.setColour (SynthUI::ACCENT);
    trait (g, courbeAmortie, 2.0f);
    ligneDuBas (g, w, h, "the damper stops it in " + fTemps (etouffe));
    return y (amorti (0.4f));
}

void trait (juce::Graphics& g, const juce::Path& p, float epaisseur)
{
    g.strokePath (p, juce::PathStrokeType (epaisseur, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace PhysiqueUI
