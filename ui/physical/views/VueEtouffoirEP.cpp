/*
 * Draws the free and the damped decay of an electric piano note, then the damper noises as short
 * vertical strokes over it. temps supplies both decay times to cleLevee, whose return value gives
 * the height at which the release stroke starts.
 */
#include "ui/physical/views/VueEtouffoirEP.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/bricks/PhysiqueUI.h"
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
    // The shorter of release and decay is taken, so a long release cannot make the damped note
    // outlast the free one: decay 4 with release 10 gives the same time twice.
    return { decay * barre, std::min (release, decay) * barre };
}

void VueEtouffoirEP::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    const float w = (float) getWidth(), h = (float) getHeight();
    cadreVue (g, w, h, "KEY UP");
    if (params == nullptr)
    {
        portee (g, w, "C4, over 2 s");
        return;
    }
    const auto& p = *params;
    const auto t = temps (valeurVive (p, aDecay, 0.02f, 20.0f), valeurVive (p, epBarDecay, 0.5f, 16.0f),
                          valeurVive (p, release, 0.02f, 10.0f));
    const float yK = cleLevee (g, w, h, t.libre, t.etouffe, valeurVive (p, epPedal, 0.0f, 1.0f));

    const float bruit = valeurVive (p, epKeyOff, 0.0f, 1.0f);
    if (bruit > 0.01f)
    {
        const float a = valeurVive (p, epDampAttRel, 0.0f, 1.0f);
        const float epaisseur = 1.5f + 2.0f * valeurVive (p, epDampTone, 0.0f, 1.0f);
        // A crossfade with both strokes full in the middle: a = 0.5 gives u = v = 1, a = 0.25
        // gives u = 0.5 and v = 1, and at either end one of them vanishes.
        const float u = std::min (1.0f, 2.0f * a), v = std::min (1.0f, 2.0f * (1.0f - a));
        // The key is lifted at 0.4 s of the 2 s shown, hence the factor 0.2.
        const float xK = 12.0f + (w - 24.0f) * 0.2f;
        g.setColour (SynthUI::ACCENT);
        if (u > 0.01f)
            g.drawLine (xK, yK, xK, yK - 4.0f - 22.0f * bruit * u, epaisseur);
        if (v > 0.01f)
            g.drawLine (14.0f, 30.0f, 14.0f, 34.0f + 22.0f * bruit * v, epaisseur);
    }
}
} // namespace PhysiqueUI
