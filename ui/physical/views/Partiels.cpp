/*
 * Works out which partials ring for the current settings and hit point, then draws them as bars on
 * a logarithmic ratio axis. calculer fills the fixed array through one of three routes: a loop
 * model for STRING and TUBE, the capture table, or a modal table weighted by type. dessiner reads
 * only the first `nombre` entries, so calculer has to run before it whenever the settings or the
 * hit point change; with an empty list only the texts and axis lines appear.
 */
#include "ui/physical/views/Partiels.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace PhysiqueUI
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
// The bytes are UTF-8 for the multiplication sign; the CharPointer_UTF8 wrapper is needed because
// juce::String takes a plain char literal as ASCII.
const juce::String fois (juce::CharPointer_UTF8 ("\xc3\x97"));
} // namespace

juce::String Partiels::texteCloche (float ratio) { return "bell " + fois + juce::String (ratio, 1); }

void Partiels::calculer (const Physique::ReglagesObjet& s, float h) noexcept
{
    nombre = 0;
    // tune counts semitones and fine counts cents: tune 12 with fine 0 gives 440 Hz.
    const float f0 = 220.0f * std::pow (2.0f, (s.tune + s.fine / 100.0f) / 12.0f);
    auto ajouter = [this] (float r, float l, float t) {
        // Entries beyond the fixed capacity are dropped, which keeps the write inside the array.
        if (nombre < maximum)
            entrees[nombre++] = { r, l, t };
    };

    if (s.type == Physique::STRING || s.type == Physique::TUBE)
    {
        const bool tube = s.type == Physique::TUBE;
        // The loop length in samples at 48 kHz: a full period for the string, half a period for
        // the tube.
        const float p = (tube ? 24000.0f : 48000.0f) / f0;
        // Gain of one pass round the loop, chosen so that the passes made in `decay` seconds add
        // up to -60 dB. A string at 220 Hz with a decay of 1 s makes 220 passes, each about 0.969.
        const float g = std::pow (10.0f, -3.0f * p / (std::max (0.01f, s.decay) * 48000.0f));
        const float a = 0.5f * std::pow (0.03f, s.material);
        // Corner of the level roll-off: about 5024 Hz at tone 0 and 20 kHz at tone 1.
        const float fb = 20.0f * std::pow (1000.0f, 0.8f + 0.2f * s.tone);
        // The tube takes odd harmonics only, so at most 20 entries against the string's 40; both
        // fit the array.
        for (int j = 1; j <= 40; j += tube ? 2 : 1)
        {
            const float f = f0 * (float) j;
            if (f >= 21600.0f)
                break;
            // Log of the loop gain at this partial, with the damping filter included. The 0.0001
            // floor keeps the logarithm finite where the filter nearly cancels the signal.
            const float d = std::log (std::max (0.0001f, a * std::cos (2.0f * pi * f / 48000.0f) + 1.0f - a) * g);
            // The string is struck at 0.5 of its length for h = 0 and at 0.04 for h = 1. A strike
            // at the middle leaves the even harmonics almost silent.
            const float poids = tube ? 1.0f : 2.0f * std::abs (std::sin (pi * (float) j * (0.5f - 0.46f * h)));
            // Both logs are per pass, so their quotient is the partial's ring time as a share of
            // the undamped one.
            ajouter ((float) j, poids / std::sqrt ((f / fb) * (f / fb) + 1.0f), std::min (1.0f, std::log (g) / d));
        }
        return;
    }

    Physique::TableModes t {};
    if (s.type == Physique::CAPTURE)
    {
        Physique::construireTableCapture (s, 0.7f, t);
        const float tc = juce::jlimit (-1.0f, 1.0f, s.tone), mc = juce::jlimit (0.0f, 1.0f, s.material);
        for (int i = 0; i < std::min (t.nb, maximum); ++i)
        {
            // The 0.05 floor keeps the powers below finite when their exponent is negative.
            const float r = t.ratio[i], rr = std::max (r, 0.05f);
            // The loop ends here, so entries after the first one at or above 19 kHz are left out
            // whatever their ratio.
            if (f0 * r >= 19000.0f)
                break;
            const float u = std::sin (pi * rr * (h - 0.5f));
            // A hit at h = 0.5 gives u = 0 and the full level; at h = 0 a partial of ratio 1 has
            // u² = 1 and keeps 0.15 of it.
            const float niveau = std::pow (rr, 0.9f * tc) * t.niveau[i] * (1.0f - 0.85f * u * u);
            const float duree = juce::jlimit (0.005f, 120.0f, std::pow (rr, (mc - 0.5f) * 1.2f) * t.anneau[i]
                                                                   * std::pow (2.0f, s.capSize) * s.decay);
            ajouter (r, niveau, std::min (1.0f, duree / std::max (s.decay, 0.001f)));
        }
        return;
    }

    Physique::construireTable (s.type, s.shape, t, nullptr);
    const float b = 1.6f * std::pow (0.004f, s.material);
    const float k = 0.9f * s.tone - 0.55f;
    for (int i = 0; i < std::min (t.nb, maximum); ++i)
    {
        const float r = t.ratio[i], f = f0 * r;
        if (f >= 19000.0f)
            break;
        // Higher partials die sooner, by ratio and by frequency. With decay 1 s, material 0 and f0
        // 220 Hz, ratio 3 gives 1 / 4.2 / 1.047, about 0.23 s.
        const float duree = std::max (0.005f, s.decay / ((r - 1.0f) * b + 1.0f) / (f / 14000.0f + 1.0f));
        float poids = 1.0f;
        switch (s.type)
        {
            case Physique::BEAM:
            case Physique::MARIMBA:
            {
                // h = 0 is the centre: symmetric modes have cos 0 = 1 and full weight, the others
                // sin 0 = 0 and only the 0.12 floor.
                const float theta = ((float) i + 1.5f) * pi * h / 2.0f;
                poids = 0.12f + 0.88f * std::abs (t.symetrique[i] != 0 ? std::cos (theta) : std::sin (theta));
                break;
            }
            case Physique::PLATE:
            {
                // The hit moves from the middle (0.5) to near the edge (0.06). The second
                // coordinate is scaled and shifted to 0.435 at h = 0, so the two never share the
                // exact centre.
                const float e = 0.5f - 0.44f * h, e2 = 0.83f * e + 0.02f;
                poids = 0.08f + 0.92f * std::abs (std::sin ((float) t.m[i] * pi * e) * std::sin ((float) t.n[i] * pi * e2));
                break;
            }
            case Physique::MEMBRANE:
                poids = t.symetrique[i] != 0 ? 1.0f - 0.45f * h
                                             : 0.05f + 0.95f * std::pow (h, 0.7f) / (0.15f * (float) t.m[i] * (1.0f - h) + 1.0f);
                break;
            case Physique::TINE:
                poids = 0.1f + 0.9f * std::abs (std::sin (((float) i + 0.5f) * pi * (0.65f * h + 0.25f)));
                break;
            default:
                break;
        }
        // The share can pass 1 when the 5 ms floor is longer than decay; dessiner caps it.
        ajouter (r, std::pow (r, k) * poids, duree / std::max (s.decay, 0.001f));
    }
}

void Partiels::dessiner (juce::Graphics& g, float w, float h, float o, float s, bool ePiano) const
{
    // A tiny positive start keeps the division by `top` valid when no entry has a level.
    float top = 1.0e-9f;
    for (int i = 0; i < nombre; ++i)
        top = std::max (top, entrees[i].niveau);

    if ((int) w > 0)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (0.0f, std::trunc (o), w, 1.0f);
    }
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.5f, true));
    g.drawText ("PARTIALS", juce::Rectangle<float> (12.0f, o + 4.5f, 400.0f, 12.5f), juce::Justification::left, false);
    if ((int) w >= 300)
    {
        g.setFont (police (9.5f, false));
        g.drawText (juce::CharPointer_UTF8 ("taller = louder \xc2\xb7 brighter = rings longer"),
                    juce::Rectangle<float> (w - 412.0f, o + 4.5f, 400.0f, 12.5f), juce::Justification::right, false);
    }

    const float yb = h - 18.0f, hm = s - 40.0f;
    // Ratio 1 falls at 12 and ratio 24 at w - 12, with equal steps per octave; ratios below 1 are
    // held at the left edge.
    auto x = [w] (float r) { return std::max (12.0f, 12.0f + (w - 24.0f) * std::log (r) / std::log (24.0f)); };
    for (int i = 0; i < nombre; ++i)
    {
        const auto& e = entrees[i];
        if (e.ratio > 24.0f || e.niveau <= 0.0f)
            continue;
        const float db = std::max (-36.0f, 20.0f * std::log10 (e.niveau / top));
        // Height follows decibels below the loudest partial over a 36 dB range. Half the top level
        // is -6 dB, so 0.83 of hm; the quietest bars keep 1.5 px and stay visible.
        const float hb = std::max (1.5f, (db / 36.0f + 1.0f) * hm);
        // Ring time sets the opacity, from 0.18 for a partial that dies at once to 1 for one that
        // lasts the whole decay.
        const float q = e.tenue < 0.0f ? 0.18f : 0.18f + 0.82f * std::min (1.0f, e.tenue);
        g.setColour (SynthUI::TEXT_HI.withAlpha ((juce::uint8) juce::roundToInt (255.0f * q)));
        g.drawLine (x (e.ratio), yb, x (e.ratio), yb - hb, 2.0f);
        if (ePiano && i == 1)
        {
            g.setColour (SynthUI::ACCENT);
            g.setFont (police (9.5f, true));
            g.drawText (texteCloche (e.ratio), juce::Rectangle<float> (x (e.ratio) + 4.0f, yb - hb + 0.5f, 80.0f, 12.5f),
                        juce::Justification::left, false);
        }
    }
    if (w > 24.0f)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (12.0f, std::trunc (yb), w - 24.0f, 1.0f);
    }
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (mono (9.0f));
    g.drawText (fois + "1", juce::Rectangle<float> (12.0f, h - 16.0f, 30.0f, 11.0f), juce::Justification::left, false);
    for (const int k : { 2, 4, 8, 16 })
        g.drawText (fois + juce::String (k), juce::Rectangle<float> (x ((float) k) - 15.0f, h - 16.0f, 30.0f, 11.0f),
                    juce::Justification::horizontallyCentred, false);
}
} // namespace PhysiqueUI
