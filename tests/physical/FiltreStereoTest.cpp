/*
 * Runs the stereo filter in place on generated buffers and checks both the sound and the state
 * fields it leaves behind. Sines far from and near the cutoff show which frequencies each mode
 * lets through. Further cases reuse one filter over several calls, since its smoothed cutoff and
 * its states carry over from call to call. The last case feeds an infinity to one channel and
 * checks that the damage stays there and ends with the block.
 */
#include "engines/common/FiltreStereo.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
std::vector<float> sinus (double hz, int n, double sr = 48000.0)
{
    std::vector<float> v ((size_t) n);
    for (int i = 0; i < n; ++i) v[(size_t) i] = (float) std::sin (2.0 * M_PI * hz * i / sr);
    return v;
}

// Peak from sample debut on, so the filter's settling is left out; 0 when debut is past the end.
float crete (const std::vector<float>& v, int debut)
{
    float c = 0.0f;
    for (size_t i = (size_t) debut; i < v.size(); ++i) c = std::max (c, std::abs (v[i]));
    return c;
}
} // namespace

TEST (FiltreStereo, ModesShapeTheSpectrum)
{
    struct Cas { int mode; double hz; bool passe; } cas[] = {
        { 1, 100, true }, { 1, 8000, false },
        { 3, 100, false }, { 3, 8000, true },
        { 7, 100, false },                       // any other mode is high-pass
        { 2, 1000, true }, { 2, 50, false },
    };
    for (const auto& c : cas)
    {
        Sortie::FiltreStereo f;
        // 9600 samples are 0.2 s, and the peak is read over the second half only.
        auto g = sinus (c.hz, 9600);
        f.traiter (g.data(), nullptr, (int) g.size(), c.mode, 1000.0f, 0.0f, 48000.0f);
        const float x = crete (g, 4800);
        if (c.passe) EXPECT_GT (x, 0.6f) << c.mode << " " << c.hz;
        else EXPECT_LT (x, 0.2f) << c.mode << " " << c.hz;
    }
}

TEST (FiltreStereo, OffGlideAndStates)
{
    Sortie::FiltreStereo f;
    auto g = sinus (300, 512);
    const auto avant = g;
    // A non-zero value beforehand proves that mode 0 resets the glide.
    f.coupureLissee = 500.0f;
    f.traiter (g.data(), nullptr, 512, 0, 1000.0f, 0.5f, 48000.0f);
    EXPECT_EQ (g, avant);                      // off: untouched, glide forgotten
    EXPECT_EQ (f.coupureLissee, 0.0f);

    f.traiter (g.data(), nullptr, 512, 1, 1000.0f, 0.0f, 48000.0f);
    EXPECT_EQ (f.coupureLissee, 1000.0f);      // first call lands on the target
    f.traiter (g.data(), nullptr, 512, 1, 2000.0f, 0.0f, 48000.0f);
    // 1274.56 is 1000 x 2^0.35: this call covers 35 % of the octave up to 2000.
    EXPECT_NEAR (f.coupureLissee, 1274.56f, 0.05f);
    EXPECT_NE (f.etatG[0], 0.0f);
    EXPECT_EQ (f.etatD[0], 0.0f);              // no right channel: its state untouched

    const float glisse = f.coupureLissee;
    // The target equals the current cutoff, so a difference could only come from the mode change.
    f.traiter (g.data(), nullptr, 1, 3, glisse, 0.0f, 48000.0f);   // mode change clears the states only
    EXPECT_EQ (f.coupureLissee, glisse);

    Sortie::FiltreStereo h;
    // A fresh filter lands on its target at once, so one sample is enough to show the limits of 20
    // and 20000 Hz.
    h.traiter (g.data(), nullptr, 1, 1, 10.0f, 0.0f, 48000.0f);
    EXPECT_EQ (h.coupureLissee, 20.0f);
    Sortie::FiltreStereo k;
    k.traiter (g.data(), nullptr, 1, 1, 30000.0f, 0.0f, 48000.0f);
    EXPECT_EQ (k.coupureLissee, 20000.0f);
    Sortie::FiltreStereo nanCoupure;
    nanCoupure.traiter (g.data(), nullptr, 1, 1, std::numeric_limits<float>::quiet_NaN (), 0.0f, 48000.0f);
    EXPECT_TRUE (std::isfinite (nanCoupure.coupureLissee));
}

TEST (FiltreStereo, RecoversFromANonFiniteInput)
{
    Sortie::FiltreStereo f;
    std::vector<float> g (64, 0.1f), d (64, 0.1f);
    g[10] = std::numeric_limits<float>::infinity();
    f.traiter (g.data(), d.data(), 64, 1, 1000.0f, 2.0f, 44100.0f);   // resonance 2 acts as 1
    EXPECT_EQ (f.etatG[0], 0.0f);
    EXPECT_EQ (f.etatG[1], 0.0f);
    EXPECT_TRUE (std::isfinite (d[63]));       // channels never mix
    std::vector<float> h (64, 0.1f);
    // The same filter goes on with clean input: a state left infinite or NaN would spoil these
    // samples.
    f.traiter (h.data(), nullptr, 64, 1, 1000.0f, 0.0f, 44100.0f);
    for (float x : h) EXPECT_TRUE (std::isfinite (x));
}
