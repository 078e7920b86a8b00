/*
 * Draws a hammer under a string and, below them, a bar for the level of each of sixteen partials.
 * rapport turns the strike control and the slide into a share of the string length; that one value
 * sets the header text, the hammer's position and, through niveau, the dips in the bars. Hardness
 * shapes the felt and, with the velocity depth, the slope of the levels.
 */
#include "ui/physical/views/VueMarteau.h"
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
VueMarteau::VueMarteau() { setInterceptsMouseClicks (false, false); }

float VueMarteau::rapport (float s, float d, float c) noexcept
{
    // The slide covers a share of what is left between s and 1, so it cannot push past the end: s
    // = 0.5, d = 1, c = 0.5 gives p = 0.75 and a strike at about 1/14.1.
    const float p = s + (1.0f - s) * d * c;
    return p < 0.0f ? 0.2f : 0.2f * std::pow (2.0f, -2.0f * std::min (p, 1.0f));
}

juce::String VueMarteau::entete (float r) { return "strikes at 1/" + juce::String (1.0f / r, 1); }

float VueMarteau::niveau (int n, float r, float h, float v) noexcept
{
    // Slope in dB per partial: -4.8 with both controls at 0, and 0 with both at 1, where the
    // spectrum stays flat.
    const float pente = 3.0f * (0.5f * v + 1.1f * h - 1.6f);
    // A partial with a node at the strike point is not excited: r = 0.2 silences partials 5, 10
    // and 15. The added 0.0001 holds the sine term near -80 dB there instead of minus infinity.
    return 20.0f * std::log10 (std::abs (std::sin ((float) n * juce::MathConstants<float>::pi * r)) + 0.0001f) + (float) (n - 1) * pente;
}

const char* VueMarteau::feutre (float h) noexcept
{
    if (h < 0.33f)
        return "soft felt: round, mellow";
    if (h < 0.66f)
        return "a concert felt";
    return "hard felt: bright, percussive";
}

void VueMarteau::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    const float w = (float) getWidth(), h = (float) getHeight();
    cadreVue (g, w, h, "THE HAMMER");
    if (params == nullptr)
        return;
    const auto& p = *params;
    const float r = rapport (valeurVive (p, pianoStrike, 0.0f, 1.0f), valeurVive (p, pianoSlideStrike, 0.0f, 1.0f),
                             MpeLiveSource::cc74.load (std::memory_order_relaxed));
    portee (g, w, entete (r));
    g.setColour (SynthUI::TEXT_MID);
    g.drawLine (16.0f, 40.0f, w - 16.0f, 40.0f, 1.5f);
    g.fillRect (juce::Rectangle<float> (13.0f, 34.0f, 3.0f, 12.0f));
    g.fillRect (juce::Rectangle<float> (w - 16.0f, 34.0f, 3.0f, 12.0f));
    const float l = w - 32.0f;
    const float dur = valeurVive (p, pianoHard, 0.0f, 1.0f), vel = valeurVive (p, pianoVel, 0.0f, 1.0f);
    // A softer felt is drawn thicker: 13 px at hardness 0, 9 px at 1.
    const float xh = 16.0f + r * l, f = 9.0f + 4.0f * (1.0f - dur);
    const juce::Rectangle<float> tete (xh - 6.0f, 43.0f, 12.0f, f);
    g.setColour (SynthUI::ACCENT.withAlpha (0.3f + 0.5f * dur));
    g.fillRoundedRectangle (tete, 4.0f);
    g.setColour (SynthUI::ACCENT);
    g.drawRoundedRectangle (tete, 4.0f, 1.2f);
    g.drawLine (xh, 43.0f + f, xh, 53.0f + f, 2.0f);
    for (int n = 1; n <= 16; ++n)
    {
        const float niv = niveau (n, r, dur, vel);
        // Maps -48..0 dB to a bar of 0..1, so -24 dB gives half height. The min cuts off the tiny
        // excess over 0 dB that the 0.0001 in niveau can cause.
        const float b = niv < -48.0f ? 0.0f : std::min (niv, 0.0f) / 48.0f + 1.0f;
        const float xn = 16.0f + ((float) n - 0.5f) * l / 16.0f, hn = b * (h - 104.0f);
        g.setColour (SynthUI::ACCENT.withAlpha (0.35f + 0.55f * b));
        g.fillRect (juce::Rectangle<float> (xn - 2.0f, (h - 30.0f) - hn, 4.0f, hn));
    }
    if (w - 16.0f > 16.0f)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (juce::Rectangle<float> (16.0f, (float) (int) (h - 30.0f), w - 32.0f, 1.0f));
    }
    ligneDuBas (g, w, h, feutre (dur));
}
} // namespace PhysiqueUI
