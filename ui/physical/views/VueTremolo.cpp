/*
 * Samples one gain formula twice, once for each channel, and overlays the two curves. paint first
 * draws the legend, the guide lines and the base, which need no parameters, then fills a Reglages
 * from the live values. The static methods work from that struct alone: vitesse gives the rate,
 * gain uses it for the curve and pied words the result.
 */
#include "ui/physical/views/VueTremolo.h"
#include "core/modulation/ModLfoData.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/TraceVue.h"
#include "ui/physical/views/ValeurVive.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace PhysiqueUI
{
VueTremolo::VueTremolo() { setInterceptsMouseClicks (false, false); }

// At 120 BPM two beats pass in a second, so a division lasting half a beat gives 2 / 0.5 = 4 Hz.
// The clamp keeps the division within indices 0..8 of the table.
float VueTremolo::vitesse (const Reglages& r) noexcept
{
    if (r.synced)
        return (float) (2.0 / kSyncDivBeats[(size_t) juce::jlimit (0, 8, r.division)]);
    return juce::jlimit (0.1f, 12.0f, r.rate);
}

// q swings between -1 and 1, so the gain runs from 1 - depth up to 1: with depth 0.6 the trough is
// 0.4. Tremolo therefore only lowers the level. Subtracting the floor wraps the phase into one
// cycle before the cosine.
float VueTremolo::gain (const Reglages& r, float tau, float p0) noexcept
{
    const float p = vitesse (r) * tau + p0;
    float q = std::cos (juce::MathConstants<float>::twoPi * (p - std::floor (p)));
    if (r.shape >= 0.001f)
    {
        // tanh flattens the peaks towards a square wave as shape grows, and dividing by tanh (k)
        // brings them back to exactly 1 and -1, so shape leaves the depth unchanged.
        const float k = 6.0f * r.shape + 0.01f;
        q = std::tanh (k * q) / std::tanh (k);
    }
    return 1.0f - r.depth * (1.0f - q) / 2.0f;
}

// The order of tests matters: a depth under 0.01 is reported even when synced. Stereo is a phase
// in cycles, so values near 1 are back in step like those near 0, and 0.5 is opposite.
juce::String VueTremolo::pied (const Reglages& r)
{
    if (r.synced && r.depth >= 0.01f)
        return juce::String ("locked to the host: ") + kSyncDivNames[(size_t) juce::jlimit (0, 8, r.division)] + " (drawn at 120 BPM)";
    if (r.depth < 0.01f)
        return "DEPTH at 0: no tremolo";
    if (r.stereo < 0.05f || r.stereo > 0.95f)
        return "both sides together: a tremolo";
    if (r.stereo > 0.4f && r.stereo < 0.6f)
        return "left, then right: the sound swings across";
    return "left and right out of step";
}

void VueTremolo::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    const float w = (float) getWidth(), h = (float) getHeight();
    cadreVue (g, w, h, "TREMOLO");
    g.setColour (SynthUI::TEXT_HI);
    g.drawLine (78.0f, 12.0f, 90.0f, 12.0f, 2.0f);
    g.setColour (SynthUI::ACCENT);
    g.drawLine (108.0f, 12.0f, 120.0f, 12.0f, 2.0f);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.5f, true));
    g.drawText ("L", juce::Rectangle<float> (94.0f, 6.5f, 400.0f, 12.5f), juce::Justification::left, false);
    g.drawText ("R", juce::Rectangle<float> (124.0f, 6.5f, 400.0f, 12.5f), juce::Justification::left, false);
    portee (g, w, "half a second");

    g.setColour (SynthUI::BORDER);
    juce::Path plein, tirets;
    // y = 32 is where a gain of 1 lands: (h - 34) - (h - 66) = 32.
    plein.startNewSubPath (12.0f, 32.0f);
    plein.lineTo (w - 12.0f, 32.0f);
    const float motif[] = { 2.0f, 3.0f };
    juce::PathStrokeType (1.0f).createDashedStroke (tirets, plein, motif, 2);
    g.fillPath (tirets);
    ligneDeBase (g, w, h - 34.0f);
    if (params == nullptr)
        return;
    const auto& p = *params;
    Reglages r;
    r.depth = valeurVive (p, ampDepth, 0.0f, 1.0f);
    r.rate = valeurVive (p, ampRate, 0.1f, 12.0f);
    r.shape = valeurVive (p, ampShape, 0.0f, 1.0f);
    r.stereo = valeurVive (p, ampStereo, 0.0f, 1.0f);
    r.synced = p.get (ampSync) > 0.5f;
    r.division = juce::jlimit (0, 8, juce::roundToInt (p.get (ampDiv)));
    // Left has phase 0 and right is ahead by `stereo`. Right is drawn last, so at stereo 0 its
    // accent curve covers the left one.
    for (const auto& canal : { std::pair { 0.0f, SynthUI::TEXT_HI }, std::pair { r.stereo, SynthUI::ACCENT } })
    {
        const float p0 = canal.first;
        const auto courbe = polyligne (200, [&] (int j) {
            return juce::Point<float> (12.0f + (w - 24.0f) * (float) j / 200.0f,
                                       (h - 34.0f) - gain (r, 0.5f * (float) j / 200.0f, p0) * (h - 66.0f));
        });
        g.setColour (canal.second);
        g.strokePath (courbe, juce::PathStrokeType (2.0f));
    }
    ligneDuBas (g, w, h, pied (r));
}
} // namespace PhysiqueUI
