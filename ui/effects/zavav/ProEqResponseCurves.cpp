/*
 * Turns band settings into dB curves and strokes them over the graph. resize() fixes the point
 * frequencies and buffer sizes, and must run before the first paint and after a width change,
 * since the drawing spaces its points by the buffer size. paint() then gets each active band's
 * curve from levels(), adds the ones not bypassed into two totals and draws through
 * dessinerCourbe(). The level buffers and the one path are reused from band to band, so a result
 * has to be summed or drawn before the next call overwrites it.
 */
#include "ui/effects/zavav/ProEqResponseCurves.h"
#include "effects/proeq/ProEqCalc.h"
#include "ui/effects/zavav/ProEqGraphe.h"
#include "ui/style/SynthUI.h"
#include <cmath>

namespace ProEqUI
{
namespace
{
const juce::Colour liveBlue (0xE64FC3F7);
} // namespace

void ResponseCurves::resize (int w)
{
    // At least two points, because the spacing is w / (n - 1). A width of 980 gives 490 points
    // about 2.004 px apart, the last one at x = w.
    const auto n = (size_t) juce::jmax (w / 2, 2);
    frequencies.resize (n);
    for (size_t i = 0; i < n; ++i)
        frequencies[i] = Graphe::freqDeX ((double) w * (double) i / (double) (n - 1), w);
    cosW.assign (n, 1.0);
    sinW.assign (n, 0.0);
    // No valid rate equals -1, so the next levels() call recomputes the angles for the new
    // frequencies.
    fsPoints = -1.0;
    bandLevels.assign (n, 0.0);
    staticTotal.assign (n, 0.0);
    liveTotal.assign (n, 0.0);
    liveLevels.assign (n, 0.0);
    path.preallocateSpace ((int) n * 6 + 64);
}

void ResponseCurves::levels (int forme, double freq, double q, double gainDb, int pente, double fs, std::vector<double>& out)
{
    // The negated test also catches a NaN rate, which a plain fs <= 0 would let through.
    if (! (fs > 0.0))
    {
        std::fill (out.begin(), out.end(), 0.0);
        return;
    }
    // The cosines and sines depend on the point frequencies and the rate alone, so further designs
    // at the same rate reuse them.
    if (fs != fsPoints)
    {
        for (size_t i = 0; i < frequencies.size(); ++i)
        {
            const double w = juce::MathConstants<double>::twoPi * frequencies[i] / fs;
            cosW[i] = std::cos (w);
            sinW[i] = std::sin (w);
        }
        fsPoints = fs;
    }
    ProEq::Coef c[ProEq::calc::maxSections];
    const int n = ProEq::calc::sections (forme, freq, q, gainDb, pente, fs, c);
    // The squared magnitude, floored like reponseDb at -240 dB.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = 10.0 * std::log10 (std::max (ProEq::calc::magnitudeCarree (c, n, cosW[i], sinW[i]), 1.0e-24));
}

void ResponseCurves::dessinerCourbe (juce::Graphics& g, const std::vector<double>& valeurs, juce::Colour colour, float thickness,
                                     float zoomDb, int w, int h)
{
    const auto n = valeurs.size();
    path.clear();
    for (size_t i = 0; i < n; ++i)
    {
        // Same spacing as in resize(), which keeps each level above the frequency it was computed
        // for. Change both together.
        const float x = (float) ((double) w * (double) i / (double) (n - 1));
        const float y = Graphe::yDeDb (valeurs[i], h, zoomDb);
        if (i == 0)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void ResponseCurves::paint (juce::Graphics& g, const ProEq::Parametres& parametres, int selected, float zoomDb, int w, int h)
{
    constexpr auto relaxed = std::memory_order_relaxed;
    const double fs = parametres.fsMoteur.load (relaxed);
    const float echelle = parametres.echelle.load (relaxed);
    // Gains of filters in series multiply, so their dB levels add up, and both totals start from 0
    // dB. With no active band the static total is drawn as a flat line.
    std::fill (staticTotal.begin(), staticTotal.end(), 0.0);
    std::fill (liveTotal.begin(), liveTotal.end(), 0.0);
    bool vivant = false;
    const float y0 = Graphe::yDeDb (0.0, h, zoomDb);
    const auto n = frequencies.size();
    for (int k = 0; k < ProEq::nbBandes; ++k)
    {
        const auto& b = parametres.bandes[(size_t) k];
        if (! b.active.load (relaxed))
            continue;
        const int forme = b.forme.load (relaxed), pente = b.pente.load (relaxed);
        const double freq = b.freq.load (relaxed), q = b.q.load (relaxed), gain = b.gain.load (relaxed);
        const bool bypassed = b.bypass.load (relaxed);
        levels (forme, freq, q, gain * echelle, pente, fs, bandLevels);
        if (! bypassed)
        {
            const auto& m = parametres.modCourante[(size_t) k];
            // The offsets for frequency and Q count in doublings: +1 turns 1000 Hz into 2000 Hz.
            // At 48 kHz the upper limit is 21600 Hz.
            const double fv = juce::jlimit (10.0, 0.45 * fs, freq * std::exp2 ((double) m[0].load (relaxed)));
            const double qv = juce::jlimit (0.025, 40.0, q * std::exp2 ((double) m[2].load (relaxed)));
            // The limit covers gain plus modulation, the scale follows, and the dynamic gain is
            // added unscaled: 6 dB with +2 dB of modulation, a scale of 0.5 and -1 dB of dynamics
            // gives 8 * 0.5 - 1 = 3 dB.
            const double gv = juce::jlimit (-30.0, 30.0, gain + (double) m[1].load (relaxed)) * echelle
                              + (double) parametres.gainDyn[(size_t) k].load (relaxed);
            for (size_t i = 0; i < n; ++i)
                staticTotal[i] += bandLevels[i];
            // Exact comparison works because zero offsets leave in-range values untouched (exp2
            // (0) is 1). The static curve then serves for the live total too, without a second
            // design.
            if (fv == freq && qv == q && gv == gain * echelle)
                for (size_t i = 0; i < n; ++i)
                    liveTotal[i] += bandLevels[i];
            else
            {
                levels (forme, fv, qv, gv, pente, fs, liveLevels);
                for (size_t i = 0; i < n; ++i)
                    liveTotal[i] += liveLevels[i];
            }
        }
        const auto couleur = bypassed ? juce::Colours::grey : couleurBande[(size_t) k % 8];
        if (k == selected)
        {
            // Starting and ending on the 0 dB line makes the closed shape cover the area between
            // curve and line, below it for a cut and above it for a boost.
            path.clear();
            path.startNewSubPath (0.0f, y0);
            for (size_t i = 0; i < n; ++i)
                path.lineTo ((float) ((double) w * (double) i / (double) (n - 1)), Graphe::yDeDb (bandLevels[i], h, zoomDb));
            path.lineTo ((float) w, y0);
            path.closeSubPath();
            g.setColour (couleur.withAlpha ((juce::uint8) 0x33));
            g.fillPath (path);
        }
        dessinerCourbe (g, bandLevels, couleur.withAlpha ((juce::uint8) (k == selected ? 0xE6 : 0x73)), 1.2f, zoomDb, w, h);
        if ((b.dyn.load (relaxed) && ProEq::porteGain (forme)) || b.modulee())
            vivant = true;
    }
    // Drawn before the static total, which therefore stays on top where the two coincide.
    if (vivant)
        dessinerCourbe (g, liveTotal, liveBlue, 1.6f, zoomDb, w, h);
    dessinerCourbe (g, staticTotal, SynthUI::TEXT_HI, 2.0f, zoomDb, w, h);
}
} // namespace ProEqUI
