#include "ui/physical/views/VueEtouffoirEP.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/physical/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/TraceVue.h"
#include "ui/physical/views/ValeurVive.h"
#include "ui/style/Palette.h"
#include <algorithm>

namespace PhysiqueUI
{
VueEtouffoirEP::Temps VueEtouffoirEP::temps (float decay, float barDecay, float release) noexcept
{
    const float barre = barDecay / 1.0186857f;
    return { decay * barre, std::min (release, decay) * barre };
}

void VueEtouffoirEP::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    const float w = (float) getWidth(), h = (float) getHeight();
    cadreVue (g, w, h, "KEY UP");
    portee (g, w, "C4, over 2 s");
    const float yb = h - 34.0f;
    ligneDeBase (g, w, yb);
    auto x = [w] (float t) { return 12.0f + (w - 24.0f) * t / 2.0f; };
    auto y = [yb] (float db) { return 30.0f + (yb - 30.0f) * juce::jlimit (0.0f, 1.0f, db / -60.0f); };
    const float xK = x (0.4f);
    if (yb > 30.0f)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (juce::Rectangle<float> ((float) (int) xK, 30.0f, 1.0f, yb - 30.0f));
    }
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.0f, false));
    g.drawText ("lift", juce::Rectangle<float> (xK + 3.0f, yb - 13.0f, 40.0f, 12.0f), juce::Justification::left, false);
    if (params == nullptr)
        return;
    const auto& p = *params;
    const float decay = valeurVive (p, aDecay, 0.02f, 20.0f);
    const auto t = temps (decay, valeurVive (p, epBarDecay, 0.5f, 16.0f), valeurVive (p, release, 0.02f, 10.0f));
    auto tenu = [&] (float s) { return -60.0f * s / t.libre; };
    auto etouffe = [&] (float s) { return s < 0.4f ? tenu (s) : -60.0f * (0.4f / t.libre + (s - 0.4f) / t.etouffe); };
    juce::Path libre, amorti;
    libre.startNewSubPath (12.0f, 30.0f);
    amorti.startNewSubPath (12.0f, 30.0f);
    for (int i = 1; i <= 80; ++i)
    {
        const float s = 2.0f * (float) i / 80.0f;
        libre.lineTo (x (s), y (tenu (s)));
        amorti.lineTo (x (s), y (etouffe (s)));
    }
    const float pedale = valeurVive (p, epPedal, 0.0f, 1.0f);
    if (pedale > 0.01f)
    {
        auto aire = libre;
        aire.lineTo (w - 12.0f, yb);
        aire.lineTo (12.0f, yb);
        aire.closeSubPath();
        g.setColour (SynthUI::ACCENT.withAlpha (0.1f + 0.25f * pedale));
        g.fillPath (aire);
    }
    g.setColour (SynthUI::TEXT_MID.withAlpha ((juce::uint8) 0xb2));
    pointille (g, libre);
    g.setColour (SynthUI::TEXT_MID);
    g.setFont (police (9.0f, true));
    g.drawText ("PEDAL", juce::Rectangle<float> (w - 72.0f, y (tenu (2.0f)) - 14.0f, 60.0f, 12.0f), juce::Justification::right, false);
    g.setColour (SynthUI::ACCENT);
    trait (g, amorti, 2.0f);

    const float bruit = valeurVive (p, epKeyOff, 0.0f, 1.0f);
    if (bruit > 0.01f)
    {
        const float a = valeurVive (p, epDampAttRel, 0.0f, 1.0f);
        const float epaisseur = 1.5f + 2.0f * valeurVive (p, epDampTone, 0.0f, 1.0f);
        const float u = std::min (1.0f, 2.0f * a), v = std::min (1.0f, 2.0f * (1.0f - a));
        const float yK = y (etouffe (0.4f));
        if (u > 0.01f)
            g.drawLine (xK, yK, xK, yK - 4.0f - 22.0f * bruit * u, epaisseur);
        if (v > 0.01f)
            g.drawLine (14.0f, 30.0f, 14.0f, 34.0f + 22.0f * bruit * v, epaisseur);
    }
    ligneDuBas (g, w, h, "the damper stops it in " + fTemps (t.etouffe));
}
} // namespace PhysiqueUI
