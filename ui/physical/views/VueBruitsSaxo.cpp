/*
 * Draws the two walls of a throat that swells with the growl, roughened by the noise setting.
 * paint reads the live values and bords turns them into two mirrored paths over a quarter of a
 * second, which are then stroked alike. Nothing is kept between paints.
 */
#include "ui/physical/views/VueBruitsSaxo.h"
#include "core/realtime/LiveSources.h"
#include "engines/physical/PhysiqueParams.h"
#include "instrument/physical/SaxViewMath.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/ValeurVive.h"
#include "ui/style/Palette.h"

namespace PhysiqueUI
{
VueBruitsSaxo::VueBruitsSaxo() { setInterceptsMouseClicks (false, false); }

void VueBruitsSaxo::bords (float g, float r, float n, float w, float h, juce::Path& haut, juce::Path& bas)
{
    // The resting half-width scales with the height left after 70 px for the texts: a view 170 px
    // high gives 32 px.
    const float ym = h / 2.0f, a = 0.32f * (h - 70.0f), wp = w - 24.0f;
    // The fixed seed repeats the same jitter at each paint; a changing one would make the walls
    // shimmer.
    juce::Random alea (7);
    haut.clear();
    bas.clear();
    for (int j = 0; j <= 200; ++j)
    {
        const float t = 0.25f * (float) j / 200.0f;
        const float e = SaxViewMath::throatSwell (g, r, t);
        const float x = 12.0f + wp * (float) j / 200.0f;
        // One draw per step, from -n/2 to n/2. It is added above and subtracted below, so the
        // walls stay mirror images about ym.
        const float v = (alea.nextFloat() - 0.5f) * n;
        const juce::Point<float> h1 (x, ym - a * e + v), b1 (x, ym + a * e - v);
        if (j == 0)
        {
            haut.startNewSubPath (h1);
            bas.startNewSubPath (b1);
        }
        else
        {
            haut.lineTo (h1);
            bas.lineTo (b1);
        }
    }
}

void VueBruitsSaxo::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    if (cadreSeulSansParams (g, *this, params))
        return;
    const auto& p = *params;
    const float w = (float) getWidth(), h = (float) getHeight();
    const float pression = MpeLiveSource::pressure.load (std::memory_order_relaxed);
    const float growl = SaxViewMath::growlNow (valeurVive (p, saxGrowl, 0.0f, 1.0f), valeurVive (p, saxPressGrowl, 0.0f, 1.0f), pression);
    // This rate has its own range of 10 to 80, so the 0..1 limits used for its neighbours would
    // pin it at 1.
    const float vitesse = valeurVive (p, saxGrowlRate, 10.0f, 80.0f);
    // Turns the 0..1 setting into pixels: full noise moves each wall by up to 3 px either way.
    const float bruit = 6.0f * valeurVive (p, saxNoise, 0.0f, 1.0f);

    cadreVue (g, w, h, "THE THROAT");
    noteVue (g, w, "a quarter second");
    juce::Path haut, bas;
    bords (growl, vitesse, bruit, w, h, haut, bas);
    g.setColour (SynthUI::ACCENT);
    const juce::PathStrokeType trait (1.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    g.strokePath (haut, trait);
    g.strokePath (bas, trait);
    legendeVue (g, w, h, SaxViewMath::throatCaption (growl, vitesse));
}
} // namespace PhysiqueUI
