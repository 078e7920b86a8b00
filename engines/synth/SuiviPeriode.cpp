/*
 * Estimates the pitch period of a recording window by window. Each window has its mean removed, is
 * autocorrelated by FFT and normalised to the NSDF, from which choisirPic picks one peak; the
 * level is then measured over the period found. The settings size the buffers, and the lag loop
 * relies on periodeMax being at most half a window, as reglages ensures.
 */
#include "engines/synth/SuiviPeriode.h"
#include "engines/synth/FftReel.h"
#include <juce_core/juce_core.h>
#include <cmath>

SuiviPeriode::Reglages SuiviPeriode::reglages (double fs)
{
    Reglages r;
    // At 48000 Hz the minimum is 3201, so W becomes 4096, H 240, and the periods searched run from
    // 24 to 1600 samples.
    const int minimum = (int) std::floor (2.0 * fs / 30.0 + 1.0);
    r.fenetre = 1;
    while (r.fenetre < minimum)
        r.fenetre *= 2;
    r.pas = juce::jmax (64, (int) std::floor (0.005 * fs));
    r.periodeMax = juce::jmin ((int) std::floor (fs / 30.0), r.fenetre / 2);
    r.periodeMin = juce::jmax (2, (int) std::floor (fs / 2000.0));
    return r;
}

namespace
{
/** Chooses the period in one window's NSDF (values at lags 0..Lmax + 1). */
void choisirPic (const std::vector<double>& nsdf, int lmin, int lmax, double& periode, double& clarte)
{
    periode = 0.0;
    clarte = 0.0;
    int tau = 1;
    while (tau <= lmax && nsdf[(size_t) tau] > 0.0)   // the lobe around lag 0
        ++tau;

    std::vector<int> cles;
    while (tau <= lmax)
    {
        while (tau <= lmax && nsdf[(size_t) tau] <= 0.0)
            ++tau;
        int meilleur = -1;
        while (tau <= lmax && nsdf[(size_t) tau] > 0.0)
        {
            if (tau >= lmin && (meilleur < 0 || nsdf[(size_t) tau] > nsdf[(size_t) meilleur]))
                meilleur = tau;
            ++tau;
        }
        if (meilleur >= 0)
            cles.push_back (meilleur);
    }
    if (cles.empty())
        return;

    double haut = 0.0;
    for (int c : cles)
        haut = juce::jmax (haut, nsdf[(size_t) c]);
    for (int c : cles)
    {
        // The first peak close to the highest wins, since multiples of the period score about as
        // well: with 0.95 at lag 100 and 0.97 at lag 200 the bar is 0.873 and lag 100 is taken.
        if (nsdf[(size_t) c] < 0.9 * haut)
            continue;
        // The neighbour c + 1 can be lmax + 1, which is why the NSDF holds periodeMax + 2 values.
        const double a = nsdf[(size_t) c - 1], v = nsdf[(size_t) c], b = nsdf[(size_t) c + 1];
        const double den = a - 2.0 * v + b;
        // Vertex of the parabola through the three values: a = 0.8, v = 0.9, b = 0.86 give den =
        // -0.14 and a shift of about +0.21 sample.
        periode = c + (std::abs (den) > 1e-12 ? 0.5 * (a - b) / den : 0.0);
        clarte = v;
        return;
    }
}
} // namespace

std::vector<SuiviPeriode::Point> SuiviPeriode::analyser (const float* x, int n, const Reglages& r)
{
    std::vector<Point> points;
    const int W = r.fenetre, H = r.pas;
    if (x == nullptr || W < 4 || H < 1 || n < W)
        return points;

    const int count = (n - W) / H + 1;
    points.reserve ((size_t) count);

    FftReel fft (2 * W);
    std::vector<double> travail ((size_t) (2 * W), 0.0);
    std::vector<std::complex<double>> spectre ((size_t) W + 1);
    std::vector<double> fenetre ((size_t) W);
    std::vector<double> nsdf ((size_t) r.periodeMax + 2);

    for (int k = 0; k < count; ++k)
    {
        const float* w = x + (size_t) k * (size_t) H;
        double moyenne = 0.0;
        for (int j = 0; j < W; ++j)
            moyenne += w[j];
        moyenne /= W;
        double carres = 0.0;
        for (int j = 0; j < W; ++j)
        {
            fenetre[(size_t) j] = w[j] - moyenne;
            carres += fenetre[(size_t) j] * fenetre[(size_t) j];
        }

        // Autocorrelation through the zero-padded power spectrum.
        std::copy (fenetre.begin(), fenetre.end(), travail.begin());
        // The zero half keeps the FFT's circular correlation from wrapping the window's end onto
        // its start.
        std::fill (travail.begin() + W, travail.end(), 0.0);
        fft.avant (travail.data(), spectre.data());
        for (auto& b : spectre)
            b = std::norm (b);
        fft.inverse (spectre.data(), travail.data());

        double m = 2.0 * carres;
        for (int tau = 0; tau <= r.periodeMax + 1; ++tau)
        {
            // Each further lag drops one sample at either end from the sum, so the normaliser is
            // updated rather than summed again. In a silent window it stays near 0 and the NSDF is
            // set to 0, which gives no pitch.
            if (tau >= 1)
                m -= fenetre[(size_t) tau - 1] * fenetre[(size_t) tau - 1]
                   + fenetre[(size_t) (W - tau)] * fenetre[(size_t) (W - tau)];
            nsdf[(size_t) tau] = m > 1e-12 ? 2.0 * travail[(size_t) tau] / m : 0.0;
        }

        Point p;
        p.position = W / 2 + (double) k * H;
        choisirPic (nsdf, r.periodeMin, r.periodeMax, p.periode, p.clarte);

        // Half a period on each side of the centre: a period of 100.4 covers 101 samples. They are
        // read from x, not from the mean-free window, so a constant offset counts in the level.
        const int demi = juce::jmax (1, (int) std::floor (p.periode)) / 2;
        const int c = W / 2 + k * H;
        double somme = 0.0;
        for (int i = c - demi; i <= c + demi; ++i)
        {
            const float s = x[juce::jlimit (0, n - 1, i)];
            somme += (double) s * s;
        }
        p.niveau = std::sqrt (somme / (juce::jmax (1, (int) std::floor (p.periode)) + 1));
        points.push_back (p);
    }
    return points;
}
