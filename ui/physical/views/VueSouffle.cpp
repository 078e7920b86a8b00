/*
 * Turns a sax note's live settings into attack, hold and release spans, then strokes one path
 * through them. Two lambdas in paint map seconds and 0..1 levels to pixels, so the envelope, the
 * dashed pressure line and the dot share one scale. Spans, ceiling and caption come from
 * SaxViewMath, the breath of the moment from SaxPreview. No result is kept between paints, so a
 * new value shows at the next repaint.
 */
#include "ui/physical/views/VueSouffle.h"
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
VueSouffle::VueSouffle() { setInterceptsMouseClicks (false, false); }

// The square root gives short times more room: t = 0.2 s yields sqrt (0.25) = 0.5, the middle of
// the plot. The clamp pins times outside 0..0.8 s to the two ends.
float VueSouffle::xTemps (float t, float wp) noexcept { return 12.0f + wp * std::sqrt (juce::jlimit (0.0f, 1.0f, t / 0.8f)); }

void VueSouffle::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    if (cadreSeulSansParams (g, *this, params))
        return;
    const auto& p = *params;
    const float w = (float) getWidth(), h = (float) getHeight();
    const float att = valeurVive (p, saxAttack, 0.001f, 1.0f), rel = valeurVive (p, saxRelease, 0.005f, 2.0f);
    const float B = valeurVive (p, saxBreath, 0.0f, 1.0f), P = valeurVive (p, saxPress, 0.0f, 1.0f);
    // Relaxed order is enough: this one pressure value is used by itself and no other data depends
    // on when it was written.
    const float beta = SaxPreview::breathNow (B, P, MpeLiveSource::pressure.load (std::memory_order_relaxed));

    cadreVue (g, w, h, "THE BREATH");
    noteVue (g, w, fTemps (att) + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) + fTemps (rel));

    // The hold stops at 0.8 - tr, so the release always finishes at the right end of the axis.
    const float ta = SaxViewMath::attackSpan (att), tr = SaxViewMath::releaseSpan (rel), ts = 0.8f - tr;
    const float wp = w - 24.0f, y0 = h - 34.0f, hl = h - 64.0f;
    auto x = [wp] (float t) { return xTemps (t, wp); };
    auto y = [y0, hl] (float v) { return y0 - hl * v; };

    g.setColour (SynthUI::BORDER);
    if (w - 12.0f > 12.0f)
        g.fillRect (12.0f, std::trunc (y0), w - 24.0f, 1.0f);

    if (P > 0.01f)
    {
        const float F = SaxViewMath::pressureCeiling (B, P);
        const juce::Line<float> ligne (x (ta), y (F), x (ts), y (F));
        if (ligne.getLength() >= 0.1f)
        {
            const float tirets[] = { 3.0f, 3.0f };
            juce::Path pointilles;
            juce::Path droite;
            droite.startNewSubPath (ligne.getStart());
            droite.lineTo (ligne.getEnd());
            juce::PathStrokeType (1.2f).createDashedStroke (pointilles, droite, tirets, 2);
            g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x80));
            g.fillPath (pointilles);
        }
        // The caption in the accent itself: a fainter one no longer reads on the view's ground.
        g.setColour (SynthUI::ACCENT);
        g.setFont (police (9.0f, true));
        g.drawText ("PRESSURE", juce::Rectangle<float> (x (ts) - 84.0f, y (F) - 13.0f, 80.0f, 12.0f), juce::Justification::right, false);
    }

    juce::Path enveloppe;
    enveloppe.startNewSubPath (12.0f, y0);
    // The rise only reaches 1 - e^-6.9, about 0.999, at j = 24. Dividing by that lands the last
    // attack point on B, so the curve meets the held level without a step.
    const float plein = 1.0f - std::exp (-6.9f);
    for (int j = 1; j <= 24; ++j)
        enveloppe.lineTo (x (ta * (float) j / 24.0f), y (B * (1.0f - std::exp (-6.9f * (float) j / 24.0f)) / plein));
    enveloppe.lineTo (x (ts), y (B));
    for (int j = 1; j <= 24; ++j)
        enveloppe.lineTo (x (ts + tr * (float) j / 24.0f), y (B * std::exp (-6.9f * (float) j / 24.0f)));
    g.setColour (SynthUI::ACCENT);
    g.strokePath (enveloppe, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // The dot's height is its reading; its x is just the middle of the hold.
    const juce::Point<float> point (x ((ta + ts) / 2.0f), y (beta));
    g.fillEllipse (point.x - 5.0f, point.y - 5.0f, 10.0f, 10.0f);

    legendeVue (g, w, h, SaxViewMath::breathCaption (B, P, beta));
}
} // namespace PhysiqueUI
