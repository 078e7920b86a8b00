/*
 * Draws the axis first, then a shallow arch of dots for sampled notes, each placed by the same pan
 * function, and last a line with the swell in decibels. Without parameters only the frame, axis
 * and L and R marks appear.
 */
#include "ui/physical/views/VueSortiePiano.h"
#include "core/realtime/LiveSources.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/TraceVue.h"
#include "ui/physical/views/ValeurVive.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace PhysiqueUI
{
VueSortiePiano::VueSortiePiano() { setInterceptsMouseClicks (false, false); }

// At width 1, note 108 reaches exactly 1 and note 21 gives -43 / 44, about -0.98. The clamp
// matters only for notes or widths beyond those.
float VueSortiePiano::pan (int n, float w) noexcept { return juce::jlimit (-1.0f, 1.0f, (float) (n - 64) * w / 44.0f); }

juce::String VueSortiePiano::texteGonfle (float s, float p)
{
    // Clamping both inputs keeps the logarithm's argument in 1..2.5, so the text runs from +0.0 to
    // +8.0 dB. Swell 0.5 at full pressure gives 20 log10(1.75), shown as +4.9.
    const float d = 20.0f * std::log10 (1.0f + 1.5f * juce::jlimit (0.0f, 1.0f, s) * juce::jlimit (0.0f, 1.0f, p));
    return "swell now +" + juce::String (d, 1) + juce::String (juce::CharPointer_UTF8 (" dB (PRESS \xe2\x80\xba SWELL)"));
}

void VueSortiePiano::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    const float w = (float) getWidth(), h = (float) getHeight();
    cadreVue (g, w, h, "STEREO");
    const float ya = h / 2.0f + 6.0f;
    if (w - 24.0f > 24.0f)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (juce::Rectangle<float> (24.0f, (float) (int) ya, w - 48.0f, 1.0f));
    }
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.5f, false));
    g.drawText ("L", juce::Rectangle<float> (24.0f, ya + 8.5f, 400.0f, 12.5f), juce::Justification::left, false);
    g.drawText ("R", juce::Rectangle<float> (w - 44.0f, ya + 8.5f, 20.0f, 12.5f), juce::Justification::right, false);
    if (params == nullptr)
        return;
    const auto& p = *params;
    const float largeur = valeurVive (p, width, 0.0f, 1.0f);
    // The step of 3 hits both ends of the range, 21 and 108, giving 30 dots with t running from 0
    // to 1.
    for (int n = 21; n <= 108; n += 3)
    {
        const float t = (float) (n - 21) / 87.0f;
        // Pan 1 lands on the axis's right end, w - 24.
        const float x = w / 2.0f + pan (n, largeur) * (w - 48.0f) / 2.0f;
        g.setColour (SynthUI::ACCENT.withAlpha (0.25f + 0.6f * t));
        // The sine lifts the middle notes by up to 10 px, so at width 0 the dots form a short
        // column instead of a single point.
        g.fillEllipse (x - 3.0f, ya - 3.0f - 10.0f * std::sin (juce::MathConstants<float>::pi * t), 6.0f, 6.0f);
    }
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (10.0f, false));
    g.drawText (largeur < 0.02f ? "the whole piano in the centre" : "low notes left, high notes right",
                juce::Rectangle<float> (12.0f, h / 2.0f + 30.0f, w - 24.0f, 13.0f), juce::Justification::centred, false);
    ligneDuBas (g, w, h, texteGonfle (valeurVive (p, pianoPressSwell, 0.0f, 1.0f), MpeLiveSource::pressure.load (std::memory_order_relaxed)));
}
} // namespace PhysiqueUI
