/*
 * Plots reed flow against pressure and marks where the breath stands on that curve. paint first
 * turns the live parameters, timbre and pressure into a reed opening, a gap and a breath amount,
 * then draws the frame, guides, curve, marker and caption in that order. The curve and the marker
 * share one x scale, which is what lets the marker be read against the curve.
 */
#include "ui/physical/views/VueAnche.h"
#include "core/realtime/LiveSources.h"
#include "engines/physical/PhysiqueParams.h"
#include "instrument/physical/SaxPreview.h"
#include "instrument/physical/SaxViewMath.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/ValeurVive.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace PhysiqueUI
{
// Both flags are false, so neither this view nor a child of it takes mouse clicks.
VueAnche::VueAnche() { setInterceptsMouseClicks (false, false); }

void VueAnche::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    if (cadreSeulSansParams (g, *this, params))
        return;
    const auto& p = *params;
    const float w = (float) getWidth(), h = (float) getHeight();
    // Valid only for parameters that run from 0 to 1, as the clamp is fixed to that range.
    auto vive = [&p] (int i) { return valeurVive (p, i, 0.0f, 1.0f); };
    const float timbre = MpeLiveSource::cc74.load (std::memory_order_relaxed);
    const float pression = MpeLiveSource::pressure.load (std::memory_order_relaxed);

    const float ouverture = SaxViewMath::reedOpening (vive (saxStiff), SaxViewMath::biteNow (vive (saxBite), vive (saxSlideBite), timbre));
    const float ecart = SaxViewMath::reedGap (ouverture);
    const float souffle = SaxPreview::breathNow (vive (saxBreath), vive (saxPress), pression);

    cadreVue (g, w, h, "AIR THROUGH THE REED");
    noteVue (g, w, juce::String (juce::CharPointer_UTF8 ("pressure on the reed \xe2\x86\x92")));

    // The baseline yB lies 36 px above the bottom, and hp equals yB - 32, so the plot's full
    // height ends at y = 32 where the guides start.
    const float wp = w - 32.0f, yB = h - 36.0f, hp = h - 68.0f;
    // Pressures 0 to 1.3 span 16 to w - 16; in a view 432 px wide, 1.15 lands at about 370.
    auto x = [wp] (float q) { return 16.0f + wp * q / 1.3f; };
    // A flow of 0.28 reaches the top of the plot and 0.14 the middle. The clamp lets the curve
    // pass the top by 5 % and the baseline by 10 %, and no further.
    auto y = [yB, hp] (float u) { return yB - hp * juce::jlimit (-0.1f, 1.05f, u / 0.28f); };

    g.setColour (SynthUI::BORDER);
    if (w - 16.0f > 16.0f)
        g.fillRect (16.0f, std::trunc (yB), w - 32.0f, 1.0f);
    if (yB > 32.0f)
        for (float q : { 0.15f, 1.15f })
            g.fillRect (std::trunc (x (q)), 32.0f, 1.0f, yB - 32.0f);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.0f, false));
    g.drawText ("closed", juce::Rectangle<float> (x (1.15f) + 4.0f, 33.0f, 60.0f, 12.0f), juce::Justification::left, false);

    juce::Path courbe;
    // 161 points, each with the same gap, so the curve shows a single state of the reed.
    for (int i = 0; i <= 160; ++i)
    {
        const float q = 1.3f * (float) i / 160.0f;
        const juce::Point<float> pt (x (q), y (SaxViewMath::reedFlow (q, ecart)));
        if (i == 0)
            courbe.startNewSubPath (pt);
        else
            courbe.lineTo (pt);
    }
    g.setColour (SynthUI::ACCENT);
    g.strokePath (courbe, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    const float xq = x (SaxViewMath::breathPressure (souffle));
    g.setColour (SynthUI::TEXT_HI.withAlpha ((juce::uint8) 0xB2));
    g.drawLine (xq, 32.0f, xq, yB, 1.5f);
    g.setColour (SynthUI::TEXT_HI.withAlpha ((juce::uint8) 0xCC));
    g.setFont (police (9.0f, true));
    g.drawText ("BREATH", juce::Rectangle<float> (xq - 30.0f, 20.0f, 60.0f, 12.0f), juce::Justification::horizontallyCentred, false);

    legendeVue (g, w, h, SaxViewMath::reedCaption (ouverture));
}
} // namespace PhysiqueUI
