/*
 * Plots the summed response of a set of biquad sections that BoardEqualiser designs from the
 * current piano settings. paint gathers the settings into a ReglagesTable, designs the sections
 * once, then evaluates them at points spaced evenly along a logarithmic axis. reponseDb takes the
 * same path for a single frequency, so its figures agree with the curve before the curve is
 * clamped.
 */
#include "ui/physical/views/VueTable.h"
#include "engines/physical/PhysiqueParams.h"
#include "engines/physical/BoardEqualiser.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/TraceVue.h"
#include "ui/physical/views/ValeurVive.h"
#include "ui/style/Palette.h"
#include <cmath>
#include <complex>

namespace PhysiqueUI
{
namespace
{
// Storage that BoardEqualiser::design fills in one call; a section counts in the response only
// when its `actif` is set.
struct Filtres
{
    Physique::BiquadEQ resonances[7];
    Physique::BiquadEQ passeHaut;
};

// Evaluates the section on the unit circle at omega radians per sample, with the leading
// denominator coefficient taken as 1. std::norm is the squared magnitude, hence 10 * log10 and not
// 20. The 1e-20 floor keeps the division finite when the denominator vanishes.
double gainDb (const Physique::BiquadEQ& b, double omega)
{
    const std::complex<double> z1 = std::polar (1.0, -omega), z2 = std::polar (1.0, -2.0 * omega);
    const auto n = (double) b.b0 + (double) b.b1 * z1 + (double) b.b2 * z2;
    const auto d = 1.0 + (double) b.a1 * z1 + (double) b.a2 * z2;
    return 10.0 * std::log10 (std::norm (n) / std::max (std::norm (d), 1.0e-20));
}

// Adding decibels equals multiplying the gains of sections in series. The 48000 here must match
// the rate given to design, or the curve shifts along the frequency axis.
float reponse (const Filtres& f, float hertz)
{
    const double omega = juce::MathConstants<double>::twoPi * hertz / 48000.0;
    double total = f.passeHaut.actif ? gainDb (f.passeHaut, omega) : 0.0;
    for (const auto& r : f.resonances)
        if (r.actif)
            total += gainDb (r, omega);
    return (float) total;
}
} // namespace

VueTable::VueTable() { setInterceptsMouseClicks (false, false); }

// Designs the sections afresh at each call, which suits a single query; paint designs once and
// reuses the result for its whole curve.
float VueTable::reponseDb (const Physique::ReglagesTable& r, float hertz)
{
    Filtres f;
    Physique::BoardEqualiser::design (r, 48000.0f, f.resonances, f.passeHaut);
    return reponse (f, hertz);
}

// Board 1 wins whatever the model; the model picks a title for the other boards only.
const char* VueTable::titre (int board, int model) noexcept
{
    return board == 1 ? "THE UPRIGHT" : model == 1 ? "THE CONCERT GRAND" : "THE GRAND";
}

// Limits belong to the upper band: 0.3 reads as half open and 0.7 as open.
const char* VueTable::texteCouvercle (float lid) noexcept
{
    return lid < 0.3f ? "lid closed: dark, boxy" : lid < 0.7f ? "lid half open" : "lid open";
}

const char* VueTable::texteMicro (float mic) noexcept
{
    return mic < 0.33f ? "mic close to the strings" : mic < 0.66f ? "mic over the board" : "mic far: the room";
}

void VueTable::paint (juce::Graphics& g)
{
    using namespace PhysIdx;
    const float w = (float) getWidth(), h = (float) getHeight();
    if (params == nullptr)
    {
        cadreVue (g, w, h, nullptr);
        return;
    }
    const auto& p = *params;
    Physique::ReglagesTable r;
    r.planche = juce::roundToInt (p.get (pianoBoard)) > 0 ? 1 : 0;
    r.taille = valeurVive (p, pianoSize, 0.0f, 1.0f);
    r.couvercle = valeurVive (p, pianoLid, 0.0f, 1.0f);
    r.micro = valeurVive (p, pianoMic, 0.0f, 1.0f);
    r.modele = juce::roundToInt (p.get (pianoModel));
    cadreVue (g, w, h, titre (r.planche, r.modele));
    const bool large = w >= 300.0f;
    if (large)
        portee (g, w, juce::String (juce::CharPointer_UTF8 ("30 Hz \xe2\x80\x93 12 kHz")));
    // The plot runs from y = 30 down to h - m, and yc is its middle, the 0 dB line. With w = 320
    // and h = 200, m is 34, ph is 136 and yc is 98.
    const float m = large ? 34.0f : 46.0f, pw = w - 24.0f, ph = h - m - 30.0f, yc = (30.0f + h - m) / 2.0f;
    // 400 is 12000 / 30, the span of the axis. 600 Hz gives log (20) / log (400) = 0.5, the
    // middle.
    auto x = [pw] (float f) { return 12.0f + pw * std::log (f / 30.0f) / std::log (400.0f); };
    g.setColour (SynthUI::BORDER);
    if (w - 12.0f > 12.0f)
        g.fillRect (juce::Rectangle<float> (12.0f, (float) (int) yc, pw, 1.0f));
    if (h - m > 30.0f)
        for (float f : { 100.0f, 1000.0f, 10000.0f })
            g.fillRect (juce::Rectangle<float> ((float) (int) x (f), 30.0f, 1.0f, h - m - 30.0f));

    Filtres filtres;
    Physique::BoardEqualiser::design (r, 48000.0f, filtres.resonances, filtres.passeHaut);
    const auto courbe = polyligne (120, [&] (int i) {
        const float f = 30.0f * std::pow (400.0f, (float) i / 120.0f);
        // 15 dB either way fills the half height, and larger values flatten against the edge: +7.5
        // dB rises by a quarter of ph.
        return juce::Point<float> (x (f), yc - juce::jlimit (-1.0f, 1.0f, reponse (filtres, f) / 15.0f) * ph / 2.0f);
    });
    g.setColour (SynthUI::ACCENT);
    g.strokePath (courbe, juce::PathStrokeType (2.0f));

    g.setColour (SynthUI::TEXT_MID);
    g.setFont (police (10.5f, false));
    if (large)
    {
        g.drawText (texteCouvercle (r.couvercle), juce::Rectangle<float> (12.0f, h - 20.5f, pw / 2.0f, 13.5f), juce::Justification::left, false);
        g.drawText (texteMicro (r.micro), juce::Rectangle<float> (w / 2.0f, h - 20.5f, pw / 2.0f, 13.5f), juce::Justification::right, false);
    }
    else
    {
        g.drawText (texteCouvercle (r.couvercle), juce::Rectangle<float> (12.0f, h - 34.5f, pw, 13.5f), juce::Justification::left, false);
        g.drawText (texteMicro (r.micro), juce::Rectangle<float> (12.0f, h - 20.5f, pw, 13.5f), juce::Justification::left, false);
    }
}
} // namespace PhysiqueUI
