/*
 * Draws the hammer's contact as pulses whose width is the contact time, then the click as a fading
 * noise trace. contacts turns hardness and velocity depth into three times, which paint uses for
 * the pulses and texte for the caption, so picture and words agree. The frame and the axis are
 * drawn even without parameters; the rest needs them.
 */
#include "ui/physical/views/VueBaguette.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/TraceVue.h"
#include "ui/physical/views/ValeurVive.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace PhysiqueUI
{
// Runs from 6 ms at 0 to 0.15 ms at 1. The clamp matters because contacts passes values outside
// 0..1.
float VueBaguette::contact (float x) noexcept { return 0.006f * std::pow (0.025f, juce::jlimit (0.0f, 1.0f, x)); }

VueBaguette::Contacts VueBaguette::contacts (float h, float v) noexcept
{
    // A softer stroke gives a longer contact. Hardness 0.5 with velocity 0.6 uses 0.5, 0.26 and
    // 0.74, which gives 0.95, 2.30 and 0.39 ms.
    return { contact (h), contact (h - 0.4f * v), contact (h + 0.4f * v) };
}

juce::String VueBaguette::texte (const Contacts& c)
{
    return "contact " + juce::String (1000.0f * c.now, 2) + " ms  " + juce::String (juce::CharPointer_UTF8 ("\xc2\xb7"))
           + " velocity " + juce::String (1000.0f * c.soft, 2) + juce::String (juce::CharPointer_UTF8 (" \xe2\x80\x93 "))
           + juce::String (1000.0f * c.hard, 2) + " ms";
}

void VueBaguette::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    const float w = (float) getWidth(), h = (float) getHeight();
    cadreVue (g, w, h, "THE STRIKE");
    portee (g, w, "7 ms");
    const float yb = h - 30.0f;
    ligneDeBase (g, w, yb);
    if (params == nullptr)
        return;
    const auto& p = *params;
    const auto c = contacts (valeurVive (p, malletStiff, 0.0f, 1.0f), valeurVive (p, malletVel, 0.0f, 1.0f));
    auto x = [w] (float t) { return 12.0f + (w - 24.0f) * t / 0.007f; };
    auto impulsion = [&] (float duree) {
        // Shorter contacts peak higher: 0.53 of full height at 6 ms, and full height from about
        // 2.24 ms down.
        const float k = std::min (1.0f, 0.25f + 1.4f * 0.0012f / duree);
        juce::Path chemin;
        chemin.startNewSubPath (12.0f, yb);
        // A raised cosine: it leaves the baseline at i = 0, peaks at i = 20 and is back at i = 40.
        for (int i = 0; i <= 40; ++i)
            chemin.lineTo (x (duree * (float) i / 40.0f),
                           yb - 0.5f * (1.0f - std::cos (juce::MathConstants<float>::twoPi * (float) i / 40.0f)) * k * (yb - 26.0f));
        return chemin;
    };
    g.setColour (SynthUI::ACCENT.withAlpha (0.45f));
    pointille (g, impulsion (c.soft));
    pointille (g, impulsion (c.hard));
    g.setColour (SynthUI::ACCENT);
    trait (g, impulsion (c.now), 2.0f);

    const float clic = valeurVive (p, malletNoise, 0.0f, 1.0f);
    if (clic > 0.001f)
    {
        // The click lasts twice the contact but at least 2 ms, so it stays visible with a hard
        // hammer.
        const float d = std::max (0.002f, 2.0f * c.now);
        juce::Path chemin;
        chemin.startNewSubPath (12.0f, yb);
        for (int i = 0; i <= 60; ++i)
        {
            // The noise is computed from the index alone, so every repaint gives the same grain
            // and the trace does not flicker. n lies in 0..1, and the squared fade brings the last
            // point to the baseline.
            const float s = std::sin (12.9898f * (float) i) * 43758.5453f;
            const float n = s - std::floor (s), f = 1.0f - (float) i / 60.0f;
            chemin.lineTo (x (d * (float) i / 60.0f), yb - 0.5f * clic * n * f * f * (yb - 26.0f));
        }
        g.setColour (SynthUI::TEXT_MID.withAlpha ((juce::uint8) 0xb2));
        trait (g, chemin, 1.0f);
    }
    ligneDuBas (g, w, h, texte (c));
}
} // namespace PhysiqueUI
