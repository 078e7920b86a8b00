/*
 * Draws a left-right axis, then one of two layouts on it. With either mode flag set, a fixed
 * central disc is drawn with captions and painting returns early; otherwise two discs are placed
 * and sized from the live width, levels and balance. Pressure is read once per paint and feeds the
 * bottom line of text. The static helpers hold the arithmetic, so the numbers can be worked out
 * without painting.
 */
#include "ui/physical/views/VueSortie.h"
#include "instrument/physical/SaxPreview.h"
#include "core/realtime/LiveSources.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/ValeurVive.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace PhysiqueUI
{
namespace
{
const juce::String flecheTon (juce::CharPointer_UTF8 (" (PRESS \xe2\x80\xba BRIGHT)"));

void texte (juce::Graphics& g, const juce::String& t, float x, float y, float w, float h, juce::Justification j)
{
    g.drawText (t, juce::Rectangle<float> (x, y, w, h), j, false);
}
} // namespace

bool VueSortie::compacte (int height, bool objets) noexcept { return objets && height < 110; }

// Width 0 gives s = 1 and pan 0; width 1 gives s = 0.5 and -0.5 / 1.5 = -1/3. The result is never
// positive for widths in 0..1, so A stays on the left.
float VueSortie::panA (float width) noexcept
{
    const float s = 1.0f - 0.5f * width;
    return (s - 1.0f) / (s + 1.0f);
}

// With depth 0 or full pressure the limit is 20000 Hz; with depth 1 and no pressure it is 20 *
// 1000^0.45, about 448 Hz. Pressure above 1 is capped so that it can't push the limit past 20000.
float VueSortie::tonHz (float pressBright, float pressure) noexcept
{
    return 20.0f * std::pow (1000.0f, 1.0f - 0.55f * pressBright * (1.0f - std::min (pressure, 1.0f)));
}

juce::String VueSortie::texteTon (float hertz) { return hertz >= 19500.0f ? juce::String ("open") : fHz (hertz); }

// Delegates to the preview's own function, so the breath shown here can't drift from that formula.
float VueSortie::souffle (float breath, float press, float pressure) noexcept { return SaxPreview::breathNow (breath, press, pressure); }

void VueSortie::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    cadreVue (g, w, h, "STEREO");
    if (params == nullptr)
        return;

    using namespace PhysIdx;
    const auto& p = *params;
    auto vive = [&p] (int i) { return valeurVive (p, i, 0.0f, 1.0f); };
    // If both flags are set, the sax texts win, since each choice below tests saxo first.
    const bool objets = ! saxo && ! ePiano;
    const bool compact = compacte (getHeight(), objets);
    const float y0 = h / 2.0f + (compact ? 8.0f : 6.0f);

    if (w > 48.0f)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (24.0f, std::trunc (y0), w - 48.0f, 1.0f);
    }
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.5f, false));
    if (compact)
    {
        texte (g, "L", 9.0f, y0 - 5.5f, 400.0f, 12.5f, juce::Justification::left);
        texte (g, "R", w - 29.0f, y0 - 5.5f, 20.0f, 12.5f, juce::Justification::right);
    }
    else
    {
        texte (g, "L", 24.0f, y0 + 8.5f, 400.0f, 12.5f, juce::Justification::left);
        texte (g, "R", w - 44.0f, y0 + 8.5f, 20.0f, 12.5f, juce::Justification::right);
    }

    const float pression = MpeLiveSource::pressure.load (std::memory_order_relaxed);
    // Built ahead of the branches because two of them share it; the sax and compact layouts don't
    // show it.
    const juce::String ligneTon = "tone now " + texteTon (tonHz (vive (pressBright), pression)) + flecheTon;
    auto basDeVue = [&] (const juce::String& t) {
        g.setColour (SynthUI::TEXT_MID);
        g.setFont (police (10.5f, false));
        texte (g, t, 12.0f, h - 20.5f, w - 24.0f, 13.5f, juce::Justification::left);
    };

    if (! objets)
    {
        g.setColour (SynthUI::TEXT_HI.withAlpha ((juce::uint8) 0xBF));
        g.fillEllipse (w / 2.0f - 12.0f, y0 - 12.0f, 24.0f, 24.0f);
        g.setColour (SynthUI::TEXT_MID);
        g.setFont (police (10.0f, true));
        texte (g, saxo ? "SAX" : "PIANO", w / 2.0f - 30.0f, y0 - 27.0f, 60.0f, 13.0f, juce::Justification::horizontallyCentred);
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (police (10.0f, false));
        const char* legende = saxo ? "one saxophone, in the centre"
                            : vive (ampDepth) > 0.01f ? "the swing comes from the AMP (STEREO)"
                                                      : "one tine, in the centre";
        texte (g, legende, 12.0f, y0 + 24.0f, w - 24.0f, 13.0f, juce::Justification::horizontallyCentred);
        if (saxo)
            basDeVue ("breath now " + juce::String (souffle (vive (saxBreath), vive (saxPress), pression), 2)
                      + " (LEVEL + PRESSURE)");
        else
            basDeVue (ligneTon);
        return;
    }

    // An object that is switched off weighs 0 but is still drawn, as a faint disc of radius 4.
    const float niveauA = p.get (aOn) > 0.5f ? vive (aLevel) : 0.0f;
    const float niveauB = p.get (bOn) > 0.5f ? vive (bLevel) : 0.0f;
    const float b = vive (balance);
    // Both sides are at full weight when balance is 0.5, and moving away lowers only one of them.
    // At 0.25 with both levels at 0.8, A weighs 0.8 and B 0.5 * 0.8 = 0.4.
    const float poids[2] = { std::min (1.0f, 2.0f * (1.0f - b)) * niveauA, std::min (1.0f, 2.0f * b) * niveauB };
    const float pa = panA (vive (width));
    const float pans[2] = { pa, -pa };
    for (int k = 0; k < 2; ++k)
    {
        // At full width the offset is 1.1 / 3 of the axis length: in a view 348 px wide, 110 px
        // either side of the centre, within the 150 px half-axis.
        const float x = w / 2.0f + 1.1f * pans[k] * (w - 48.0f);
        const float r = 4.0f + 10.0f * poids[k];
        g.setColour (PhysiqueBriques::alphaDe (SynthUI::TEXT_HI, 0.15f + 0.6f * poids[k]));
        g.fillEllipse (x - r, y0 - r, 2.0f * r, 2.0f * r);
        g.setColour (SynthUI::TEXT_MID);
        g.drawEllipse (x - r, y0 - r, 2.0f * r, 2.0f * r, 1.0f);
        g.setFont (police (10.0f, true));
        texte (g, k == 0 ? "A" : "B", x - 15.0f, y0 - r - 15.0f, 30.0f, 13.0f, juce::Justification::horizontallyCentred);
    }
    if (! compact)
        basDeVue (ligneTon);
}
} // namespace PhysiqueUI
