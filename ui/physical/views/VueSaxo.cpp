/*
 * Each paint hands the current settings to the preview, then draws whatever partials it holds, so
 * painting doesn't wait for a new result. When the preview calls back, a repaint is queued on the
 * message thread and the next paint picks up the new partials. The instrument outline is laid out
 * in unit coordinates above a band whose height follows the view's, and the bars in that band are
 * scaled to the strongest partial.
 */
#include "ui/physical/views/VueSaxo.h"
#include "core/realtime/LiveSources.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/ValeurVive.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace PhysiqueUI
{
namespace
{
// Truncating y keeps the 1 px line on a single pixel row instead of blurring it over two. An empty
// or reversed span draws nothing.
void filet (juce::Graphics& g, float x1, float x2, float y)
{
    if (x2 > x1)
        g.fillRect (x1, std::trunc (y), x2 - x1, 1.0f);
}
} // namespace

// The callback may run off the message thread, so it only posts the repaint. The view can be
// deleted before the posted call runs, which is why the SafePointer is tested inside it and not
// before posting.
VueSaxo::VueSaxo()
    : apercu ([safe = juce::Component::SafePointer<juce::Component> (this)] {
          juce::MessageManager::callAsync ([safe] {
              if (safe != nullptr)
                  safe->repaint();
          });
      })
{
    setInterceptsMouseClicks (false, false);
}

VueSaxo::~VueSaxo() = default;

// A view 300 px high gets a band of 90 + 18 = 108 px.
int VueSaxo::hauteurBande (int h) noexcept { return (int) std::round (0.3 * h) + 18; }

const char* VueSaxo::texteCone (float cone) noexcept
{
    if (cone < 0.33f)
        return "CONE: a full cone";
    if (cone < 0.66f)
        return "CONE: a truncated cone";
    return "CONE: a short cone, hollow";
}

// Maps 36 dB linearly onto hMax: half the strongest is about -6 dB, so with hMax at 60 the bar is
// about 50 px. The two small floors keep the division and the logarithm finite when magnitudes are
// zero.
float VueSaxo::hauteurBarre (float magnitude, float strongest, float hMax) noexcept
{
    const float r = magnitude / std::max (strongest, 1e-9f);
    const float db = std::max (20.0f * std::log10 (std::max (r, 1e-6f)), -36.0f);
    return std::max (1.5f, (1.0f + db / 36.0f) * hMax);
}

void VueSaxo::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    if (cadreSeulSansParams (g, *this, params))
        return;
    const auto& p = *params;
    const float w = (float) getWidth(), h = (float) getHeight();
    const float timbre = MpeLiveSource::cc74.load (std::memory_order_relaxed);
    const float pression = MpeLiveSource::pressure.load (std::memory_order_relaxed);

    const auto reglages = SaxPreview::settingsFrom ([&p] (int i) { return valeurViveDansPlage (p, i); }, pression);
    // The result read next may still belong to earlier settings, so the bars can lag, while the
    // cone caption below uses the settings of this paint.
    apercu.request (reglages, timbre, horloge());
    partiels = apercu.latest();

    cadreVue (g, w, h, nullptr);
    g.setColour (SynthUI::TEXT_HI);
    g.setFont (police (12.0f, true));
    g.drawText ("TENOR", juce::Rectangle<float> (12.0f, 8.0f, 400.0f, 15.0f), juce::Justification::left, false);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (10.5f, false));
    g.drawText (w >= 380.0f ? "a conical brass bore and a single reed, low Ab2 to high E5" : "a cone and a single reed",
                juce::Rectangle<float> (12.0f, 23.5f, w - 24.0f, 13.5f), juce::Justification::left, false);

    const float K = (float) hauteurBande (getHeight());
    // The drawing is at most 260 px wide and centred, and pt() maps the unit square onto it. At
    // 400 by 300 px, S = 260, x0 = 70 and H = 140. Its lower edge stays 8 px above the band.
    const float S = std::min (w - 40.0f, 260.0f), x0 = w / 2.0f - S / 2.0f, H = h - K - 52.0f;
    auto pt = [&] (float u, float v) { return juce::Point<float> (x0 + u * S, 44.0f + v * H); };

    // One closed outline: down one wall, round the bow, up to the bell's rim, then back along the
    // other wall. The order of the points matters, as the same path is both filled and stroked.
    juce::Path corps;
    corps.startNewSubPath (pt (0.30f, 0.16f));
    corps.lineTo (pt (0.40f, 0.78f));
    corps.quadraticTo (pt (0.44f, 0.98f), pt (0.58f, 0.95f));
    corps.quadraticTo (pt (0.70f, 0.90f), pt (0.72f, 0.70f));
    corps.lineTo (pt (0.80f, 0.42f));
    corps.lineTo (pt (0.66f, 0.42f));
    corps.lineTo (pt (0.60f, 0.70f));
    corps.quadraticTo (pt (0.58f, 0.82f), pt (0.52f, 0.84f));
    corps.quadraticTo (pt (0.47f, 0.84f), pt (0.46f, 0.76f));
    corps.lineTo (pt (0.33f, 0.16f));
    corps.closeSubPath();
    g.setColour (SynthUI::CARD);
    g.fillPath (corps);
    g.setColour (SynthUI::TEXT_MID);
    g.strokePath (corps, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // Starts at the middle of the body's top edge, between 0.30 and 0.33, and stays an open
    // stroke.
    juce::Path bocal;
    bocal.startNewSubPath (pt (0.315f, 0.16f));
    bocal.quadraticTo (pt (0.30f, 0.04f), pt (0.20f, 0.06f));
    bocal.lineTo (pt (0.12f, 0.10f));
    g.strokePath (bocal, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setColour (SynthUI::TEXT_LO);
    g.fillRoundedRectangle (x0 + 0.05f * S, 44.0f + 0.08f * H, 0.08f * S, 0.05f * H, 2.0f);
    // Positions scale with the view but the circles stay 7 px wide. The last, k = 6, is centred at
    // (0.43835, 0.73).
    for (int k = 0; k < 7; ++k)
    {
        const auto c = pt (0.36395f + 0.0124f * (float) k, 0.25f + 0.08f * (float) k);
        g.drawEllipse (c.x - 3.5f, c.y - 3.5f, 7.0f, 7.0f, 1.2f);
    }
    const auto anche = pt (0.09f, 0.105f);
    g.setColour (SynthUI::ACCENT);
    g.fillEllipse (anche.x - 4.0f, anche.y - 4.0f, 8.0f, 8.0f);

    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.5f, false));
    g.drawText ("reed", juce::Rectangle<float> (anche.x - 20.0f, 44.0f + 0.2f * H - 9.5f, 40.0f, 12.5f),
                juce::Justification::horizontallyCentred, false);
    g.drawText ("bell", juce::Rectangle<float> (x0 + 0.73f * S - 20.0f, 44.0f + 0.38f * H - 9.5f, 40.0f, 12.5f),
                juce::Justification::horizontallyCentred, false);
    g.drawText (texteCone (reglages.saxCone), juce::Rectangle<float> (x0 + 0.95f * S - 200.0f, 44.0f + 0.98f * H - 9.5f, 200.0f, 12.5f),
                juce::Justification::right, false);

    // The partials band.
    g.setColour (SynthUI::BORDER);
    filet (g, 0.0f, w, h - K);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.5f, true));
    g.drawText ("PARTIALS", juce::Rectangle<float> (12.0f, h - K + 4.5f, 400.0f, 12.5f), juce::Justification::left, false);
    if (w >= 300.0f)
    {
        g.setFont (police (9.5f, false));
        g.drawText ("Bb3, as it sounds now", juce::Rectangle<float> (w - 412.0f, h - K + 4.5f, 400.0f, 12.5f),
                    juce::Justification::right, false);
    }
    // The tallest bar ends at h - K + 22, 5 px below the band's title row.
    const float yB = h - 18.0f, hMax = K - 40.0f, W = w - 24.0f;
    // The tiny starting value keeps the maximum above zero; if every partial is zero, all bars get
    // the 1.5 px minimum.
    float m = 1e-9f;
    for (float v : partiels)
        m = std::max (m, v);
    g.setColour (SynthUI::TEXT_HI.withAlpha ((juce::uint8) 0xD9));
    for (int n = 1; n <= SaxPreview::partialCount; ++n)
    {
        // A logarithmic axis gives each octave a quarter of W: partial 2 sits at W / 4, 4 at W / 2
        // and 16 at the right end.
        const float x = 12.0f + W * std::log ((float) n) / std::log (16.0f);
        g.drawLine (x, yB, x, yB - hauteurBarre (partiels[(size_t) n - 1], m, hMax), 2.0f);
    }
    g.setColour (SynthUI::BORDER);
    filet (g, 12.0f, w - 12.0f, yB);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (mono (9.0f));
    for (int n : { 1, 2, 4, 8, 16 })
    {
        const juce::String t = juce::String (juce::CharPointer_UTF8 ("\xc3\x97")) + juce::String (n);
        // Centred like the others, this label's box would start at 12 - 15 = -3 px, outside the
        // view, so it is left-aligned.
        if (n == 1)
            g.drawText (t, juce::Rectangle<float> (12.0f, yB + 2.0f, 30.0f, 11.0f), juce::Justification::left, false);
        else
        {
            const float x = 12.0f + W * std::log ((float) n) / std::log (16.0f);
            g.drawText (t, juce::Rectangle<float> (x - 15.0f, yB + 2.0f, 30.0f, 11.0f), juce::Justification::centred, false);
        }
    }
}
} // namespace PhysiqueUI
