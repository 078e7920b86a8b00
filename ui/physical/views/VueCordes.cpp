/*
 * Draws the first sixteen partials of a stiff string as vertical lines on a logarithmic frequency
 * axis. The static functions hold the string model: rapport places a partial, tenue gives its ring
 * time and desaccord the offset of one string of the unison. paint reads the live parameters,
 * passes them through these functions and turns the results into line positions and heights.
 * Without params it stops after the frame and title.
 */
#include "ui/physical/views/VueCordes.h"
#include "engines/physical/PhysiqueParams.h"
#include "engines/physical/PianoNotes.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/TraceVue.h"
#include "ui/physical/views/ValeurVive.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace PhysiqueUI
{
namespace
{
constexpr float fondamentale = 261.63f;

// Ring time of the fundamental in seconds, doubling for each quarter of the control: 1.25 s at 0,
// 5 s at 0.5 and 20 s at 1.
float anneau (float decay) noexcept { return 5.0f * std::pow (2.0f, 4.0f * decay - 2.0f); }
} // namespace

VueCordes::VueCordes() { setInterceptsMouseClicks (false, false); }

float VueCordes::rapport (int j, float s) noexcept
{
    // Dividing by sqrt(1 + b) below makes partial 1 exactly 1 for any stiffness; tenue relies on
    // that. At s = 1, partial 16 comes out at 17.33 instead of 16, which is 138 cents sharp.
    const float b = 0.00068f * s;
    return (float) j * std::sqrt (1.0f + b * (float) (j * j)) / std::sqrt (1.0f + b);
}

int VueCordes::centsPartiel16 (float s) noexcept
{
    return juce::roundToInt (1200.0f * std::log2 (rapport (16, s) / 16.0f));
}

// The clamp keeps the table index within 176..178 whatever k is passed.
float VueCordes::desaccord (int k, float u) noexcept { return Physique::HARMONISATION[176 + juce::jlimit (0, 2, k)] * 160.0f * u; }

float VueCordes::tenue (int j, float s, float decay, float tone) noexcept
{
    // The corner fc runs from 4500 Hz at tone 0 to 18000 Hz at tone 1, so a higher tone lets the
    // upper partials ring longer.
    const float fc = 4500.0f * std::pow (4.0f, tone), f = fondamentale * rapport (j, s);
    // Decay rates add up: the common rate plus one growing with the square of the frequency. For j
    // = 1 the second term is zero, so the result equals anneau (decay).
    return 1.0f / (1.0f / anneau (decay) + (f * f - fondamentale * fondamentale) / (fc * fc));
}

void VueCordes::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    const float w = (float) getWidth(), h = (float) getHeight();
    const bool large = w >= 300.0f;
    cadreVue (g, w, h, large ? "C4: ITS PARTIALS" : "C4");
    if (params == nullptr)
        return;
    const auto& p = *params;
    const float s = valeurVive (p, pianoStiff, 0.0f, 1.0f), u = valeurVive (p, pianoUnison, 0.0f, 1.0f);
    const float e = valeurVive (p, pianoDecay, 0.0f, 1.0f), ton = valeurVive (p, pianoTone, 0.0f, 1.0f);
    const int n = juce::jlimit (1, 3, juce::roundToInt (p.get (pianoStrings)));
    const float tr = anneau (e);
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.5f, false));
    g.drawText (large ? juce::String (n) + (n < 2 ? " string" : " strings") + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 rings ")) + fTemps (tr)
                      : "rings " + fTemps (tr),
                juce::Rectangle<float> (w - 212.0f, 6.5f, 200.0f, 12.5f), juce::Justification::right, false);
    const float l = w - 32.0f, y0 = h - 34.0f;
    if (w - 16.0f > 16.0f)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (juce::Rectangle<float> (16.0f, (float) (int) y0, l, 1.0f));
    }
    // Logarithmic axis from ratio 1 at x = 16 to 17.5 at the right end, which leaves room for
    // partial 16 at full stiffness (17.33). The argument must be above 0.
    auto x = [l] (float r) { return 16.0f + l * std::log2 (r) / std::log2 (17.5f); };
    for (int j = 1; j <= 16; ++j)
    {
        g.setColour (SynthUI::TEXT_LO.withAlpha (0.5f));
        g.fillRect (juce::Rectangle<float> ((float) (int) x ((float) j), h - 40.0f, 1.0f, 6.0f));
        const float r = rapport (j, s);
        // Ring time on a log scale relative to the fundamental's, so partial 1 gets 1. The floor
        // of 0.04 keeps a very short partial visible.
        const float hj = juce::jlimit (0.04f, 1.0f, std::log2 (1.0f + tenue (j, s, e, ton)) / std::log2 (1.0f + tr));
        const float yj = y0 - (h - 64.0f) * hj / std::sqrt ((float) j);
        for (int k = 0; k < n; ++k)
        {
            // A detuning of 1200 cents would span the full width l, whereas an octave on the axis
            // takes l / log2(17.5). The spread is thus drawn about 4.1 times wider than the axis
            // scale, which helps to tell the strings apart.
            const float dx = desaccord (k, u) / 1200.0f * l;
            g.setColour (SynthUI::ACCENT.withAlpha (k == 0 ? 0.95f : 0.55f));
            g.drawLine (x (r) + dx, y0, x (r) + dx, yj, 2.0f);
        }
    }
    const int c16 = centsPartiel16 (s);
    juce::String texte = large ? "partial 16 is " + juce::String (c16) + " cents sharp" : "partial 16: +" + juce::String (c16) + " ct";
    if (large && n >= 2)
        texte += juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 unison \xc2\xb1")) + juce::String (2.0f * u, 1) + " ct";
    ligneDuBas (g, w, h, texte);
}
} // namespace PhysiqueUI
