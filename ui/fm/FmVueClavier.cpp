/*
 * Draws one operator's level change over keys 21 to 108 and lets the mouse set its break value. A
 * press and a drag both go through placer, which turns x into a value, stores it in params, then
 * repaints and calls onChange. paint reads the value back from params, so the marker shows what
 * was stored. While params is null the key marks are still drawn and the mouse changes nothing.
 */
#include "ui/fm/FmVueClavier.h"
#include "engines/fm/FmLecture.h"
#include "engines/fm/FmParams.h"
#include "ui/fm/FmDessins.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace FmUI
{
// Spreads 87 semitone steps between 10 px margins: at width 194, key 60 lands at 39 / 87 * 174 +
// 10 = 88.
float VueClavier::keyX (float n) const noexcept
{
    return (n - 21.0f) / 87.0f * (float) std::max (getWidth() - 20, 0) + 10.0f;
}

// Inverse of keyX, but with key 21 as value 0: at width 194, x = 88 gives 39. The limit is 99, not
// 87, so a drag past the last key still raises the value.
int VueClavier::breakA (float x) const noexcept
{
    const int largeur = std::max (getWidth() - 20, 0);
    if (largeur < 1)
        return -1;
    return juce::jlimit (0, 99, arrondiLoin ((x - 10.0f) / (float) largeur * 87.0f));
}

void VueClavier::placer (float x)
{
    const int b = breakA (x);
    if (b < 0 || params == nullptr)
        return;
    // FmIdx::op counts operators from 1, operatorIndex from 0.
    params->set (FmIdx::op (juce::jlimit (0, 5, operatorIndex) + 1, FmIdx::Bp), (float) b);
    repaint();
    if (onChange)
        onChange();
}

void VueClavier::mouseDown (const juce::MouseEvent& e) { placer (e.position.x); }
void VueClavier::mouseDrag (const juce::MouseEvent& e) { placer (e.position.x); }

void VueClavier::paint (juce::Graphics& g)
{
    cadre (g, getLocalBounds(), SynthUI::INSET);
    const float base = (float) std::max (std::max (getHeight() - 12, 0) - 14, 0);
    const float yk = base + 8.0f;
    const float P = base - 18.0f;
    g.setColour (SynthUI::TEXT_LO.withAlpha ((juce::uint8) 0x80));
    for (int n = 21; n <= 108; ++n)
    {
        const int pitchClass = n % 12;
        const bool black = pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 || pitchClass == 10;
        g.fillRect (juce::Rectangle<float> (keyX ((float) n), black ? yk : yk + 4.0f, 1.0f, 6.0f));
    }
    g.setColour (SynthUI::TEXT_MID);
    g.setFont (PhysiqueUI::police (9.5f, false));
    for (int n : { 36, 60, 84, 108 })
        g.drawText (nomTouche (n), juce::Rectangle<float> (keyX ((float) n) - 12.0f, yk - 14.0f, 24.0f, 12.0f),
                    juce::Justification::centred, false);
    if (params == nullptr)
        return;
    const int op = juce::jlimit (0, 5, operatorIndex);
    juce::Path courbe;
    for (int n = 21; n <= 108; ++n)
    {
        const float c = changementClavier (*params, op, (float) n);
        // Maps -24..64 onto 0..1 and holds values outside at the ends. A change of 0 gives 24 /
        // 88, the height of the round handle below.
        const float s = c < -24.0f ? 0.0f : (std::min (c, 64.0f) + 24.0f) / 88.0f;
        const juce::Point<float> pt (keyX ((float) n), 10.0f + P * s);
        if (n == 21)
            courbe.startNewSubPath (pt);
        else
            courbe.lineTo (pt);
    }
    g.setColour (SynthUI::ACCENT);
    g.strokePath (courbe, juce::PathStrokeType (1.8f));
    // Same scale as keyX with the 21 already taken off; a value above 87 falls right of the last
    // key.
    const float xb = params->get (FmIdx::op (op + 1, FmIdx::Bp)) / 87.0f * (float) std::max (getWidth() - 20, 0) + 10.0f;
    g.setColour (SynthUI::TEXT_MID);
    g.drawLine (xb, 6.0f, xb, yk + 10.0f, 1.0f);
    juce::Path arrow;
    arrow.addTriangle (xb - 4.0f, yk - 2.0f, xb + 4.0f, yk - 2.0f, xb, yk + 4.0f);
    g.setColour (SynthUI::ACCENT);
    g.fillPath (arrow);
    const auto handle = juce::Rectangle<float> (11.0f, 11.0f).withCentre ({ xb, 10.0f + P * 24.0f / 88.0f });
    g.setColour (SynthUI::INSET);
    g.fillEllipse (handle);
    g.setColour (SynthUI::ACCENT);
    g.drawEllipse (handle, 2.0f);
}
} // namespace FmUI
