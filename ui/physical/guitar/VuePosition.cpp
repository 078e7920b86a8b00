/*
 * Shows the string with its pluck point and lets the user drag that point. Mouse presses and drags
 * go through placer, which turns x into a position, stores it in the shared parameters, repaints
 * and notifies the owner. paint reads the parameters back, so they are the only record of where
 * the point is, and draws the harmonics that the position produces.
 */
#include "ui/physical/guitar/VuePosition.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace GuitareUI
{
namespace
{
// Fractions of the width where the bridge and the twelfth fret stand. The twelfth fret halves the
// string, so the distance between them stands for half its length.
constexpr float chevalet = 0.82f, douzieme = 0.1f;
} // namespace

VuePosition::VuePosition()
{
    setTooltip ("POSITION: drag the point along the string. Near the bridge: thin and bright. Over the neck: round and soft");
}

// Position 0 is the bridge and 1 the twelfth fret. At w = 500 the bridge is at 410 and the span is
// 360, so x = 230 gives 0.5; a point at or past the bridge gives 0.04. A view without width
// returns 1 and avoids dividing by zero.
float VuePosition::positionDepuis (float x, float w) noexcept
{
    const float xb = chevalet * w, longueur = xb - douzieme * w;
    if (longueur <= 0.0f)
        return 1.0f;
    return juce::jlimit (0.04f, 1.0f, (xb - x) / longueur);
}

// Halving the position gives the fraction of the whole string, and its inverse is the harmonic
// with a node there: 0.5 is a quarter of the string, hence harmonic 4. The floor of 0.04 limits
// the result to 50.
int VuePosition::harmoniqueManquante (float position) noexcept
{
    return juce::roundToInt (1.0f / (juce::jmax (0.04f, position) / 2.0f));
}

juce::String VuePosition::legende (int k)
{
    // Only sixteen bars are drawn, so a higher harmonic has no bar to point to.
    if (k >= 17)
        return "near the bridge: every harmonic, thin and bright";
    return "harmonic " + juce::String (k) + " is left out: the point sits on its node";
}

// Inverse of positionDepuis inside its limits; both must use the same two constants or the point
// drifts away from the mouse.
float VuePosition::xPoint (float position, float w) noexcept { return chevalet * w - position * (chevalet - douzieme) * w; }

void VuePosition::placer (float x)
{
    if (params == nullptr)
        return;
    // The parameter is stored before the repaint and the callback, so both see the new position.
    params->set (PhysIdx::gtrPosition, positionDepuis (x, (float) getWidth()));
    repaint();
    if (onChange)
        onChange();
}

void VuePosition::mouseDown (const juce::MouseEvent& e) { placer (e.position.x); }
void VuePosition::mouseDrag (const juce::MouseEvent& e) { placer (e.position.x); }

void VuePosition::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
    if (params == nullptr)
        return;
    const float p = params->get (PhysIdx::gtrPosition), s = params->get (PhysIdx::gtrSlidePos);
    const float xb = chevalet * w, longueur = xb - douzieme * w;

    // Frets 9 to 16 (the twelfth brighter), the string and the bridge.
    for (int n = 9; n <= 16; ++n)
    {
        const float f = 1.0f - std::pow (2.0f, -(float) n / 12.0f);
        const float x = xb - 2.0f * longueur * f;
        if (x > 2.0f)
        {
            g.setColour (SynthUI::TEXT_MID.withAlpha (n == 12 ? 0.9f : 0.45f));
            g.fillRect ((float) (int) x, 30.0f, 1.0f, 32.0f);
        }
    }
    g.setColour (SynthUI::TEXT_MID.withAlpha (0.22f));
    g.fillRoundedRectangle (xb - 8.0f, 26.0f, 18.0f, 40.0f, 3.0f);
    g.setColour (SynthUI::TEXT_HI);
    g.drawLine (xb, 28.0f, xb, 64.0f, 2.0f);
    g.setColour (SynthUI::TEXT_HI.withAlpha (0.6f));
    g.drawLine (0.0f, 46.0f, xb, 46.0f, 1.2f);

    const float xp = xPoint (p, w);
    if (s > 0.01f)
    {
        // The dashes show how far a full slide carries the point: p = 0.3 with s = 0.4 reaches
        // 0.5, and the end is held within the string's range.
        const float xe = xPoint (juce::jlimit (0.04f, 1.0f, p + 0.5f * s), w);
        const float tirets[] = { 3.0f, 2.0f };
        g.setColour (SynthUI::ACCENT.withAlpha (0.7f));
        g.drawDashedLine ({ xp, 52.5f, xe, 52.5f }, tirets, 2, 2.0f);
    }
    g.setColour (SynthUI::ACCENT);
    g.fillEllipse (xp - 5.0f, 41.0f, 10.0f, 10.0f);
    g.setFont (juce::Font (9.5f, juce::Font::bold));
    g.drawText ("POSITION " + juce::String (p, 2), juce::Rectangle<float> (xp - 60.0f, 4.0f, 120.0f, 12.0f),
                juce::Justification::centred);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (juce::Font (9.0f));
    g.drawText ("bridge", juce::Rectangle<float> (xb - 30.0f, 74.0f, 60.0f, 11.0f), juce::Justification::centred);

    // The first sixteen harmonics the point lets through; the silenced one in the accent.
    const float beta = juce::jmax (0.04f, p) / 2.0f;
    const int k = harmoniqueManquante (p);
    const float sw = juce::jmin (262.0f, 0.6f * w), yb = h - 8.0f;
    for (int n = 1; n <= 16; ++n)
    {
        const float xn = 12.0f + ((float) n - 0.5f) * (sw - 12.0f) / 16.0f;
        // A harmonic's strength follows the sine of its number times the pluck fraction. At p =
        // 0.5, harmonic 2 gets the full 22 pixels and harmonic 4 falls to zero; the one pixel
        // minimum keeps its accent mark visible.
        const float haut = juce::jmax (1.0f, 22.0f * std::abs (std::sin ((float) n * juce::MathConstants<float>::pi * beta)));
        g.setColour (n == k ? SynthUI::ACCENT : SynthUI::TEXT_HI.withAlpha (0.6f));
        g.fillRect (xn, yb - haut, 3.0f, haut);
    }
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (juce::Font (9.0f));
    g.drawFittedText (legende (k), juce::Rectangle<int> ((int) sw + 12, (int) h - 30, juce::jmax (10, (int) (w - sw - 20)), 22),
                      juce::Justification::centredLeft, 2);
}
} // namespace GuitareUI
