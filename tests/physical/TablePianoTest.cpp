// The piano soundboard: partitioned convolution against a direct one, the generated board
// impulses, the board filters and the soundboard stage's paths, strings and pedal noise.
#include "engines/physical/TablePiano.h"
#include "engines/physical/SoundboardImpulse.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

using namespace Physique;

namespace
{
constexpr double pi = 3.141592653589793;

std::vector<float> bruit (int n, unsigned graine)
{
    std::mt19937 g (graine);
    std::uniform_real_distribution<float> u (-1.0f, 1.0f);
    std::vector<float> x ((size_t) n);
    for (auto& v : x)
        v = u (g);
    return x;
}

/** x through the board's convolution as the stage builds it: both channels of the impulse from
    the one input; returns them. */
void convoluer (const std::vector<float>& a, const std::vector<float>& b, const std::vector<float>& x, std::vector<float>& re,
                std::vector<float>& im)
{
    juce::AudioBuffer<float> empreinte (2, (int) a.size());
    for (size_t i = 0; i < a.size(); ++i)
    {
        empreinte.setSample (0, (int) i, a[i]);
        empreinte.setSample (1, (int) i, b[i]);
    }
    PartitionedConvolution c (empreinte, 2, TablePiano::blocConvolution);
    re = x;
    im.assign (x.size(), 0.0f);
    for (size_t i = 0; i < x.size(); i += 100)
        c.processSpread (re.data() + i, im.data() + i, (int) std::min<size_t> (100, x.size() - i));
}

double direct (const std::vector<float>& x, const std::vector<float>& h, size_t n)
{
    double s = 0;
    for (size_t k = 0; k < h.size() && k <= n; ++k)
        s += (double) h[k] * x[n - k];
    return s;
}

/** |H(f)| in dB of a biquad. */
double gainDb (const BiquadEQ& q, double f, double sr)
{
    const std::complex<double> z = std::polar (1.0, -2 * pi * f / sr);
    const auto num = (double) q.b0 + (double) q.b1 * z + (double) q.b2 * z * z;
    const auto den = 1.0 + (double) q.a1 * z + (double) q.a2 * z * z;
    return 20.0 * std::log10 (std::abs (num / den));
}

struct Table
{
    explicit Table (float taux = 48000.0f)
    {
        t.allouer();
        t.preparer (taux);
        for (auto& o : ouverture)
            o = 0.0f;
    }
    void bloc (std::vector<float>& g, std::vector<float>& d, const ReglagesTable& r, const float* eG = nullptr, const float* eD = nullptr)
    {
        t.traiterBloc (g.data(), d.empty() ? nullptr : d.data(), (int) g.size(), r, ouverture, eG, eD);
    }
    /** x through the stage in blocks of 700 and 300 samples, gG x on the left and gD x on the
        right, avant (pos) called before each block; the left then the right of every block. */
    template <typename Avant>
    std::vector<float> jouer (const std::vector<float>& x, const ReglagesTable& r, float gG, float gD, Avant avant)
    {
        std::vector<float> sortie;
        for (int k = 0, pos = 0; pos + 700 <= (int) x.size(); ++k)
        {
            const int n = k % 3 == 0 ? 700 : 300;
            avant (pos);
            std::vector<float> g (x.begin() + pos, x.begin() + pos + n), d (g);
            for (auto& v : g)
                v *= gG;
            for (auto& v : d)
                v *= gD;
            bloc (g, d, r);
            sortie.insert (sortie.end(), g.begin(), g.end());
            sortie.insert (sortie.end(), d.begin(), d.end());
            pos += n;
        }
        return sortie;
    }
    TablePiano t;
    float ouverture[TablePiano::nbCordes];
};
} // namespace

TEST (TablePianoStage, BoardConvolutionMatchesTheDirectOne64SamplesLate)
{
    // Both boards' impulses, on a decaying noise: each output is the direct convolution of the
    // input with its channel, 64 samples late, within -100 dB of its energy.
    for (int planche : { 0, 1 })
    {
        std::vector<float> a, b;
        SoundboardImpulse::genererEmpreinte (planche, 48000, a, b);
        auto x = bruit (16000, 3);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] *= std::exp (-(float) i / 4000.0f);
        std::vector<float> re, im;
        convoluer (a, b, x, re, im);
        for (size_t n = 0; n < 64; ++n)
            ASSERT_TRUE (re[n] == 0.0f && im[n] == 0.0f) << n;
        double erreur[2] {}, energie[2] {};
        for (size_t n = 0; n + 64 < x.size(); ++n)
        {
            const double ar = direct (x, a, n), ai = direct (x, b, n);
            erreur[0] += (re[n + 64] - ar) * (re[n + 64] - ar);
            erreur[1] += (im[n + 64] - ai) * (im[n + 64] - ai);
            energie[0] += ar * ar;
            energie[1] += ai * ai;
        }
        for (int c = 0; c < 2; ++c)
            EXPECT_LT (10.0 * std::log10 (erreur[c] / energie[c]), -100.0) << "board " << planche << " channel " << c;
    }
}

TEST (TablePianoImpulse, LengthSpikesAndDeterminism)
{
    struct Cas { float sr; int pointeB; };
    for (const Cas c : { Cas { 48000, 9 }, Cas { 44100, 8 }, Cas { 8000, 1 } })
        for (int p : { 0, 1 })
        {
            std::vector<float> a, b, a2, b2;
            SoundboardImpulse::genererEmpreinte (p, c.sr, a, b);
            ASSERT_EQ (a.size(), (size_t) (0.25f * c.sr));
            ASSERT_EQ (b.size(), a.size());
            // Remove the spikes: each channel's board part has a sum of squares of 0.5.
            auto ab = a, bb = b;
            ab[0] -= 0.70710677f;
            bb[(size_t) c.pointeB] -= 0.70710677f;
            double sa = 0, sb = 0;
            for (size_t i = 0; i < a.size(); ++i)
            {
                sa += (double) ab[i] * ab[i];
                sb += (double) bb[i] * bb[i];
            }
            EXPECT_NEAR (sa, 0.5, 1e-3);
            EXPECT_NEAR (sb, 0.5, 1e-3);
            // The spike dominates its sample.
            EXPECT_GT (b[(size_t) c.pointeB], 0.5f);
            SoundboardImpulse::genererEmpreinte (p, c.sr, a2, b2);
            EXPECT_EQ (a, a2);
            EXPECT_EQ (b, b2);
        }
    std::vector<float> a, b;
    SoundboardImpulse::genererEmpreinte (0, 48000, a, b);
    EXPECT_EQ (a.size(), 12000u);
}

TEST (TablePianoImpulse, SoundsAsBefore)
{
    // Fingerprints of both channels (a then b) of each board's impulse, recorded from the
    // mode-after-mode sum; rates where the mode grid stops at 14 kHz and at 0.45 of the rate.
    struct Cas { int planche; float sr; uint64_t empreinte; };
    for (const Cas c : { Cas { 0, 48000, 0x67723663b877a8d5ull }, Cas { 1, 48000, 0xf21dd518ba4d47ffull },
                         Cas { 0, 44100, 0x7e7747b6e8380bc1ull }, Cas { 1, 22050, 0xf102702670b1c72full } })
    {
        std::vector<float> a, b;
        SoundboardImpulse::genererEmpreinte (c.planche, c.sr, a, b);
        a.insert (a.end(), b.begin(), b.end());
        EXPECT_EQ (testsupport::fingerprint (a), c.empreinte) << "board " << c.planche << " at " << c.sr << ": 0x" << std::hex
                                                             << testsupport::fingerprint (a);
    }
}

TEST (TablePianoImpulse, ModeGrids)
{
    // The lowest modes sit at f0, f0 + step ... each moved by at most 0.45 step: the spectrum of
    // the board part has its lowest peak near 38 Hz (grand) or 70 Hz (upright), nothing below.
    struct Cas { int planche; double f0, pas; };
    for (const Cas c : { Cas { 0, 38, 6 }, Cas { 1, 70, 8 } })
    {
        std::vector<float> a, b;
        SoundboardImpulse::genererEmpreinte (c.planche, 48000, a, b);
        a[0] = 0.0f;
        const auto mag = [&] (double f)
        {
            std::complex<double> s;
            for (size_t n = 0; n < a.size(); ++n)
                s += (double) a[n] * std::polar (1.0, -2 * pi * f * (double) n / 48000.0);
            return std::abs (s);
        };
        double bande = 0, dessous = 0;
        for (double f = c.f0 - 0.45 * c.pas; f <= c.f0 + 0.45 * c.pas; f += 0.25)
            bande = std::max (bande, mag (f));
        for (double f = 5; f < c.f0 - 3.0 * c.pas; f += 0.5)
            dessous = std::max (dessous, mag (f));
        EXPECT_GT (bande, 3.0 * dessous) << c.planche;
    }
}

TEST (TablePianoFilters, LidMicSizeAndInactiveRows)
{
    BiquadEQ eq[7], hp;
    ReglagesTable r;
    r.couvercle = 1;
    r.micro = 0;
    BoardEqualiser::design (r, 48000, eq, hp);
    EXPECT_TRUE (eq[5].actif);
    EXPECT_NEAR (gainDb (eq[5], 18000, 48000), 1.5, 0.1);
    EXPECT_FALSE (eq[6].actif);
    r.couvercle = 0;
    r.micro = 1;
    BoardEqualiser::design (r, 48000, eq, hp);
    EXPECT_NEAR (gainDb (eq[5], 18000, 48000), -14.0, 0.3);
    EXPECT_NEAR (gainDb (eq[6], 500, 48000), 2.0, 0.01);
    // A shelf of 0.05 dB or less stays inactive and keeps its previous coefficients.
    const float b0 = eq[5].b0;
    r.couvercle = (9.0f + 5.0f * 0.2f + 0.04f) / 10.5f;
    r.micro = 0.2f;
    BoardEqualiser::design (r, 48000, eq, hp);
    EXPECT_FALSE (eq[5].actif);
    EXPECT_EQ (eq[5].b0, b0);
    // Size: a factor sqrt 2 either way, held at 0.45 of the rate.
    const auto crete = [] (const BiquadEQ& q, double sr)
    {
        double meilleur = 0, fm = 0;
        for (double f = 20; f < 0.5 * sr; f *= 1.002)
            if (const double g = gainDb (q, f, sr); g > meilleur) { meilleur = g; fm = f; }
        return fm;
    };
    r = {};
    for (const auto& cas : { std::pair<float, double> { 0.0f, std::sqrt (2.0) }, { 1.0f, 1.0 / std::sqrt (2.0) }, { 0.5f, 1.0 } })
    {
        r.taille = cas.first;
        BoardEqualiser::design (r, 48000, eq, hp);
        EXPECT_NEAR (crete (eq[0], 48000) / (95.0 * cas.second), 1.0, 0.01);
    }
    r.taille = 0;
    BoardEqualiser::design (r, 8000, eq, hp);
    EXPECT_NEAR (crete (eq[4], 8000), 0.45 * 8000, 20);
    // The upright's last row cuts; the low cut is always on.
    r = {};
    r.planche = 1;
    BoardEqualiser::design (r, 48000, eq, hp);
    EXPECT_LT (gainDb (eq[4], 2800, 48000), -1.9);
    EXPECT_TRUE (hp.actif);
    EXPECT_NEAR (gainDb (hp, 60, 48000), -3.0, 0.1);
}

TEST (TablePianoStage, ConvolvedPathIsTheDrySumScaledAndLate)
{
    // The left convolution output of a click is 0.70710677 (plus the board's first sample)
    // exactly 64 samples after it; the right one holds the click 0.2 ms later.
    std::vector<float> a, b;
    SoundboardImpulse::genererEmpreinte (0, 48000, a, b);
    std::vector<float> x (256, 0.0f), re, im;
    x[10] = 1.0f;
    convoluer (a, b, x, re, im);
    for (int n = 0; n < 74; ++n)
        EXPECT_NEAR (re[(size_t) n], 0.0f, 1e-6f);
    EXPECT_NEAR (re[74], a[0], 1e-6);
    EXPECT_NEAR (a[0], 0.70710677f, 0.05f);
    EXPECT_NEAR (im[74 + 9], b[9], 1e-6);
}

TEST (TablePianoStage, StringsPedalAndDesign)
{
    Table s;
    ReglagesTable r;
    r.pedale = 0;
    r.bruitPedale = 0;
    std::vector<float> g (512), d (512);
    auto remplir = [&] (float v) { std::fill (g.begin(), g.end(), v); std::fill (d.begin(), d.end(), v); };
    // Keys 92..108 free (the caller's map); ring times 0.15 s closed, 0.8 TENUE open.
    for (int k = 71; k < 88; ++k)
        s.ouverture[k] = 1.0f;
    remplir (0.1f);
    s.bloc (g, d, r);
    EXPECT_EQ (s.t.compteDesigns(), 1);
    const auto tenue = [] (const CordeSympathique& c, double sr) { return -3.0 * (c.retard + 0.5) / (sr * std::log10 (c.gain)); };
    EXPECT_NEAR (tenue (s.t.corde (0), 48000), 0.15, 0.01);
    EXPECT_TRUE (s.t.corde (80).libre);
    EXPECT_NEAR (tenue (s.t.corde (87), 48000), 0.8 * 0.5, 0.02);
    // pianoPedal 0: the strings are not run (their write index does not move).
    const int ecrit = s.t.corde (80).ecriture;
    s.bloc (g, d, r);
    EXPECT_EQ (s.t.corde (80).ecriture, ecrit);
    r.pedale = 0.5f;
    s.bloc (g, d, r);
    EXPECT_EQ (s.t.corde (80).ecriture, (ecrit + 512) & 8191);
    // A size change of 0.0001 redesigns nothing; a larger one does.
    r.taille = 0.5001f;
    s.bloc (g, d, r);
    EXPECT_EQ (s.t.compteDesigns(), 1);
    r.taille = 0.6f;
    s.bloc (g, d, r);
    EXPECT_EQ (s.t.compteDesigns(), 2);
}

TEST (TablePianoStage, PedalThumps)
{
    struct Cas { float bruit, vitesse; float enfonce, relache; };
    // Pedal travels over 0..1 in blocks of 480 (10 ms) at the given speed (travel per second).
    for (const Cas c : { Cas { 1, 10, 0.6f, 1 }, Cas { 1, 4, 0.3f, 0.5f }, Cas { 0, 10, 0, 0 }, Cas { 1, 0.4f, 0, 0 } })
    {
        Table s;
        ReglagesTable r;
        r.bruitPedale = c.bruit;
        std::vector<float> g, d;
        double crete = 0;
        float pedale = 0, enfonce = 0, relache = 0;
        for (int dir : { 1, -1 })
            for (;;)
            {
                pedale = std::clamp (pedale + (float) dir * c.vitesse * 0.01f, 0.0f, 1.0f);
                const bool fin = (dir > 0 && pedale >= 1.0f) || (dir < 0 && pedale <= 0.0f);
                r.pedaleForte = pedale;
                // The block that reaches the end is one sample long, so the thump is read before it decays.
                g.assign (fin ? 1 : 480, 0.0f);
                d.assign (g.size(), 0.0f);
                s.bloc (g, d, r);
                for (float v : g)
                    crete = std::max (crete, (double) std::abs (v));
                enfonce = std::max (enfonce, s.t.getChocEnfonce());
                relache = std::max (relache, s.t.getChocRelache());
                if (fin)
                    break;
            }
        EXPECT_NEAR (enfonce, c.enfonce, 1e-3) << c.vitesse;
        EXPECT_NEAR (relache, c.relache, 1e-3) << c.vitesse;
        if (c.bruit == 0)
            EXPECT_EQ (crete, 0.0);
    }
}

TEST (TablePianoStage, SendFeedsTheBoardModesAloneAndOneChannelWorks)
{
    // With the send open and silent, a click on the main input reaches the output through the
    // dry, convolved and room paths but not through the board modes: the late tail differs from
    // the one without a send.
    const auto queue = [] (bool envoi)
    {
        Table s;
        ReglagesTable r;
        r.pedale = 0;
        std::vector<float> g (512, 0.0f), d (512, 0.0f), zero (512, 0.0f);
        g[0] = d[0] = 1.0f;
        s.bloc (g, d, r, envoi ? zero.data() : nullptr, envoi ? zero.data() : nullptr);
        double e = 0;
        for (int b = 0; b < 40; ++b)
        {
            std::fill (g.begin(), g.end(), 0.0f);
            std::fill (d.begin(), d.end(), 0.0f);
            s.bloc (g, d, r, envoi ? zero.data() : nullptr, envoi ? zero.data() : nullptr);
            if (b >= 20)
                for (float v : g)
                    e += (double) v * v;
        }
        return e;
    };
    EXPECT_LT (queue (true), 0.01 * queue (false));

    Table s;
    ReglagesTable r;
    std::vector<float> g (512, 0.0f), vide;
    g[0] = 1.0f;
    s.bloc (g, vide, r);
    double e = 0;
    for (float v : g)
    {
        ASSERT_TRUE (std::isfinite (v));
        e += (double) v * v;
    }
    EXPECT_GT (e, 0.0);
}

TEST (TablePianoStage, SilenceAfterAQuietTailRestsWithinTheFloorAndWakesAsPrepared)
{
    // The twin hears 1e-30 at every block's start, so it never rests: the resting stage must stay
    // within the floor of it through a loud passage, its tail and the rest, on one channel and on
    // two, and answer the next passage exactly as a stage just prepared does.
    constexpr int bloc = 512, blocs = 600;
    const auto passage = bruit (4 * bloc, 7);
    for (const bool stereo : { true, false })
    {
        Table dort, veille, neuve;
        ReglagesTable r;
        r.pedale = 0.5f;
        for (auto* s : { &dort, &veille, &neuve })
            for (int k = 60; k < 88; ++k)
                s->ouverture[k] = 1.0f;
        std::vector<float> a[2], b[2], c[2];
        double ecart = 0, ecartReveil = 0;
        int repos = -1;
        for (int k = 0; k < blocs; ++k)
        {
            for (auto* v : { &a[0], &b[0] })
                v->assign (bloc, 0.0f);
            const bool joue = k < 4 || k >= blocs - 4;
            if (joue)
                for (int i = 0; i < bloc; ++i)
                    a[0][(size_t) i] = b[0][(size_t) i] = 0.5f * passage[(size_t) ((k % 4) * bloc + i)];
            a[1] = b[1] = stereo ? a[0] : std::vector<float> {};
            c[0] = a[0];
            c[1] = a[1];
            b[0][0] += 1.0e-30f;
            dort.bloc (a[0], a[1], r);
            veille.bloc (b[0], b[1], r);
            for (int ch = 0; ch < (stereo ? 2 : 1); ++ch)
                for (int i = 0; i < bloc; ++i)
                    (k < blocs - 4 ? ecart : ecartReveil) = std::max (k < blocs - 4 ? ecart : ecartReveil,
                                                                      (double) std::abs (a[ch][(size_t) i] - b[ch][(size_t) i]));
            if (repos < 0 && dort.t.auRepos())
                repos = k;
            ASSERT_FALSE (veille.t.auRepos());
            if (k >= blocs - 4)
            {
                neuve.bloc (c[0], c[1], r);
                EXPECT_EQ (a[0], c[0]) << stereo << " " << k;
                EXPECT_EQ (a[1], c[1]) << stereo << " " << k;
            }
        }
        EXPECT_GT (repos, 4) << stereo;
        EXPECT_LT (repos, blocs - 200) << stereo;
        EXPECT_FALSE (dort.t.auRepos()) << stereo;
        EXPECT_LT (ecart, 1.0e-6) << stereo;
        // The twin carries a trace of the first passage that a prepared stage has not, 74 dB down;
        // the bound also holds the stage's own rounding, which one ulp of difference in its state
        // moves by some 4e-5 at this level.
        EXPECT_LT (ecartReveil, 2.0e-4) << stereo;
    }
}

TEST (TablePianoStage, SoundsAsBeforeWithStringsPedalNoiseAndSend)
{
    // Rendered before the strings ran string by string over a piece of the block: a passage with
    // the sustain pedal going down and up (its noise), free strings, odd block lengths, on two
    // channels with the resonance send and on one without.
    std::vector<float> sortie;
    for (const bool stereo : { true, false })
    {
        Table s;
        for (int k = 30; k < 50; ++k)
            s.ouverture[k] = 1.0f;
        ReglagesTable r;
        r.pedale = 0.6f;
        r.bruitPedale = 1.0f;
        const auto passage = bruit (48000, 9);
        for (int k = 0, pos = 0; pos + 700 <= (int) passage.size(); ++k)
        {
            const int n = k % 3 == 0 ? 700 : 300;
            r.pedaleForte = std::clamp (std::sin (0.05f * (float) k), 0.0f, 1.0f);
            std::vector<float> g (passage.begin() + pos, passage.begin() + pos + n), d, eG, eD;
            for (auto& v : g)
                v *= 0.3f;
            if (stereo)
            {
                d = g;
                eG = g;
                eD = g;
                for (auto& v : eD)
                    v *= -0.5f;
            }
            s.bloc (g, d, r, stereo ? eG.data() : nullptr, stereo ? eD.data() : nullptr);
            sortie.insert (sortie.end(), g.begin(), g.end());
            sortie.insert (sortie.end(), d.begin(), d.end());
            pos += n;
        }
    }
    EXPECT_EQ (testsupport::fingerprint (sortie), 0x4b8517d938d48cd0ull) << std::hex << testsupport::fingerprint (sortie);
}

TEST (TablePianoStage, SoundsAsBeforeWithDampersFallingMidBlock)
{
    // Rendered before the strings ran side by side: a window of twelve free keys climbs by
    // three keys every 100 ms, so strings are struck, then damped and ring down until they stop
    // partway through a block, while others go on beside them; blocks of 700 and 300 samples.
    Table s;
    ReglagesTable r;
    r.pedale = 0.8f;
    const auto sortie = s.jouer (bruit (96000, 21), r, 0.2f, -0.1f, [&] (int pos)
    {
        const int bas = 10 + 3 * (pos / 4800);
        for (int c = 0; c < TablePiano::nbCordes; ++c)
            s.ouverture[c] = c >= bas && c < bas + 12 ? 1.0f : 0.0f;
    });
    EXPECT_EQ (testsupport::fingerprint (sortie), 0x50d895f17d834459ull) << std::hex << testsupport::fingerprint (sortie);
}

TEST (TablePianoStage, SoundsAsBeforeAtLowRates)
{
    // Rendered before the early reflections were summed four samples side by side: at low rates
    // the longest tap nears the length of its line, so a block's taps are summed a stretch at a
    // time; the microphone far (the longest taps), blocks of 700 and 300 samples.
    struct Cas { float taux; uint64_t empreinte; };
    for (const Cas c : { Cas { 8000.0f, 0xc3656d9d574fae5bull }, Cas { 22050.0f, 0xa2da8efeeefab9f0ull } })
    {
        Table s (c.taux);
        ReglagesTable r;
        r.micro = 1.0f;
        const auto sortie = s.jouer (bruit (24000, 5), r, 1.0f, -0.5f, [] (int) {});
        EXPECT_EQ (testsupport::fingerprint (sortie), c.empreinte) << c.taux << " Hz: 0x" << std::hex << testsupport::fingerprint (sortie);
    }
}

TEST (TablePianoStage, EachSympatheticStringRingsInAnyGroupAsAlone)
{
    // Open strings run eight side by side and a part-filled group last; strings damped again stop
    // one by one as their ringing dies. Each must ring to the bit as it does alone.
    const auto x = bruit (24000, 7);
    const std::vector<int> openKeys { 0, 5, 9, 13, 20, 33, 40, 52, 60, 71, 87 }, reclosedKeys { 5, 20, 52, 71 };
    SympatheticStrings cordes;
    cordes.allocate();
    const auto jouer = [&] (const std::vector<int>& keys)
    {
        cordes.clear();
        cordes.untune();
        float ouverture[SympatheticStrings::count] {};
        for (int k : keys)
            ouverture[k] = 1.0f;
        std::vector<float> somme ((size_t) SympatheticStrings::chunk);
        for (int debut = 0; debut < (int) x.size(); debut += SympatheticStrings::chunk)
        {
            if (debut == 8192)
                for (int k : reclosedKeys)
                    ouverture[k] = 0.0f;
            cordes.tune (0, 48000.0f, ouverture);
            cordes.selectSounding();
            cordes.run (x.data() + debut, somme.data(), SympatheticStrings::chunk);
        }
    };
    jouer (openKeys);
    std::vector<CordeSympathique> together;
    for (int k : openKeys)
        together.push_back (cordes.corde (k));
    for (size_t i = 0; i < openKeys.size(); ++i)
    {
        jouer ({ openKeys[i] });
        const auto& alone = cordes.corde (openKeys[i]);
        EXPECT_EQ (alone.ligne, together[i].ligne) << "key " << openKeys[i] + 21;
        EXPECT_EQ (alone.etat, together[i].etat);
        EXPECT_EQ (alone.energie, together[i].energie);
        EXPECT_EQ (alone.ecriture, together[i].ecriture);
    }
    EXPECT_LT (cordes.corde (openKeys[0]).energie, 1.0f) << "the strings stay bounded";
}
