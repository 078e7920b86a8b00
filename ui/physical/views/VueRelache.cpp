/*
 * Turns the live release level, attack, decay and curve into a curve plotted from its own formula.
 * The time span is worked out first, because both the label and the plotted samples depend on it.
 * Without parameters, painting stops after the frame, the span label and the dashed note line.
 */
#include "ui/physical/views/VueRelache.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/TraceVue.h"
#include "ui/physical/views/ValeurVive.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace PhysiqueUI
{
// Solves exp(-x^(2^curve)) = 1e-4 for x, as ln(10000) is about 9.21. Curve 0 gives 9.21 decays,
// curve 1 about 3.03.
float VueRelache::facteurK (float curve) noexcept { return std::pow (9.21f, 1.0f / std::pow (2.0f, curve)); }

float VueRelache::portee (float attack, float decay, float curve) noexcept
{
    return std::max (0.1f, 1.1f * (facteurK (curve) * decay + attack));
}

void VueRelache::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    const float w = (float) getWidth(), h = (float) getHeight();
    cadreVue (g, w, h, "KEY UP");
    const float yb = h - 14.0f, ym = (h + 18.0f) / 2.0f;
    float niveau = 0.0f, attaque = 0.002f, declin = 0.04f, courbe = 0.0f;
    if (params != nullptr)
    {
        niveau = valeurVive (*params, epRelLevel, 0.0f, 2.0f);
        attaque = valeurVive (*params, epRelAttack, 0.0005f, 0.05f);
        declin = valeurVive (*params, epRelDecay, 0.005f, 0.5f);
        courbe = valeurVive (*params, epRelCurve, -1.0f, 1.0f);
    }
    const float s = portee (attaque, declin, courbe);
    // The qualifier is needed: the static member of the same name hides the free function here.
    // The starting values give 1.1 * (9.21 * 0.04 + 0.002), shown as 407 ms.
    PhysiqueUI::portee (g, w, juce::String (juce::roundToInt (1000.0f * s)) + " ms");

    g.setColour (SynthUI::BORDER);
    juce::Path note, tirets;
    note.startNewSubPath (12.0f, ym);
    note.lineTo (w - 12.0f, ym);
    const float motif[] = { 2.0f, 3.0f };
    juce::PathStrokeType (1.0f).createDashedStroke (tirets, note, motif, 2);
    g.fillPath (tirets);
    ligneDeBase (g, w, yb);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.0f, false));
    g.drawText ("note", juce::Rectangle<float> (w - 412.0f, ym - 13.0f, 400.0f, 12.0f), juce::Justification::right, false);
    if (params == nullptr)
        return;
    if (niveau < 0.001f)
    {
        g.setFont (police (10.0f, true));
        g.drawText ("off", juce::Rectangle<float> (w / 2.0f - 200.0f, ym + 8.0f, 400.0f, 13.0f), juce::Justification::centred, false);
        return;
    }
    const float e = std::pow (2.0f, courbe);
    juce::Path env;
    env.startNewSubPath (12.0f, yb);
    for (int i = 1; i <= 200; ++i)
    {
        const float t = s * (float) i / 200.0f;
        // A value of 1 lands on the dashed line; a value of 2 would reach 2 * ym - yb = 32 px at
        // any height.
        const float v = niveau * (1.0f - std::exp (-t / attaque)) * std::exp (-std::pow (t / declin, e));
        env.lineTo (12.0f + (w - 24.0f) * (float) i / 200.0f, std::max (24.0f, yb - v * (yb - ym)));
    }
    g.setColour (SynthUI::ACCENT);
    trait (g, env, 2.0f);
}
} // namespace PhysiqueUI
