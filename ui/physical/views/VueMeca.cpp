/*
 * Plots the pitch of two mechanical noises against the keyboard, one curve starting from a fixed
 * 110 Hz and one from centreTing. For each point frequence applies the key tracking and hauteur
 * converts the result to a share of the plot height. The axis, its note names and the header text
 * are drawn even without params; the curves and their labels need them.
 */
#include "ui/physical/views/VueMeca.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/TraceVue.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace PhysiqueUI
{
VueMeca::VueMeca() { setInterceptsMouseClicks (false, false); }

// Tone moves the centre by 0.75 octave either way: about 2081 Hz at 0, 3500 Hz at 0.5 and 5886 Hz
// at 1.
float VueMeca::centreTing (float tone) noexcept { return 3500.0f * std::pow (2.0f, 1.5f * (tone - 0.5f)); }

float VueMeca::frequence (float centre, float track, float octaves) noexcept
{
    // At full tracking the pitch moves 0.6 octave per octave of the keyboard: 110 Hz becomes about
    // 31.6 Hz at C1 and 383 Hz at C7. With track at 0 the curve is flat.
    return centre * std::pow (2.0f, 0.6f * track * octaves);
}

float VueMeca::hauteur (float hertz) noexcept { return std::log2 (hertz / 60.0f) / std::log2 (8000.0f / 60.0f); }

void VueMeca::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    const float w = (float) getWidth(), h = (float) getHeight();
    // These are the plain parameter values, read with get. The fallbacks give the axis a valid
    // header text when params is null.
    const float t = params != nullptr ? params->get (epMechTrack) : 0.0f;
    const float c = params != nullptr ? params->get (epDampTone) : 0.5f;
    cadreVue (g, w, h, "THE KEYBOARD");
    portee (g, w, t <= 0.001f ? "same noise on every key" : "low: thud  -  high: click");
    const float pw = w - 24.0f, ph = h - 42.0f;
    // Screen y grows downward, so the height is subtracted from the axis at h - 16.
    auto y = [&] (float f) { return (h - 16.0f) - ph * hauteur (f); };
    g.setColour (SynthUI::BORDER);
    if (w - 12.0f > 12.0f)
        g.fillRect (juce::Rectangle<float> (12.0f, (float) (int) (h - 16.0f), pw, 1.0f));
    g.setFont (police (9.0f, false));
    for (int i = 0; i <= 6; ++i)
    {
        const float x = 12.0f + (float) i * pw / 6.0f;
        g.setColour (SynthUI::BORDER);
        g.fillRect (juce::Rectangle<float> ((float) (int) x, h - 16.0f, 1.0f, 4.0f));
        g.setColour (SynthUI::TEXT_LO);
        g.drawText ("C" + juce::String (i + 1), juce::Rectangle<float> (x - 200.0f, h - 11.5f, 400.0f, 11.5f), juce::Justification::centred, false);
    }
    if (params == nullptr)
        return;
    const float ting = centreTing (c);
    for (auto [f0, alpha, largeur] : { std::tuple { 110.0f, 1.0f, 2.0f }, std::tuple { ting, 0.55f, 1.5f } })
    {
        const float centre = f0;
        const auto courbe = polyligne (60, [&] (int i) {
            // The index 0..60 becomes -3..+3 octaves around C4, ten steps per octave.
            return juce::Point<float> (12.0f + pw * (float) i / 60.0f, y (frequence (centre, t, (float) i / 10.0f - 3.0f)));
        });
        g.setColour (SynthUI::ACCENT.withAlpha (alpha));
        g.strokePath (courbe, juce::PathStrokeType (largeur));
    }
    g.setColour (SynthUI::ACCENT);
    // Both labels sit just above the C1 end of their curve, so they move with it as the tracking
    // or the tone changes.
    g.drawText ("thud", juce::Rectangle<float> (14.0f, y (frequence (110.0f, t, -3.0f)) - 12.5f, 400.0f, 11.5f), juce::Justification::left, false);
    g.setColour (SynthUI::ACCENT.withAlpha (0.7f));
    g.drawText ("ting", juce::Rectangle<float> (14.0f, y (frequence (ting, t, -3.0f)) - 12.5f, 400.0f, 11.5f), juce::Justification::left, false);
}
} // namespace PhysiqueUI
