// The guitar body: its design at the defaults, when it redesigns (never for mix, sympathy and
// width; always when kind, size, air or top change), the kind's rounding, the mode ceiling at a
// low rate, the one-channel buffer.
#include "engines/physical/CaisseGuitare.h"
#include "engines/physical/PhysiqueEngine.h"
#include "support/TestSupport.h"
#include "physical/MesuresSon.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace PhysIdx;
using Physique::CaisseGuitare;
using Physique::ReglagesCaisseGuitare;

namespace
{
constexpr double pi = 3.141592653589793;

/** The centre frequency of a designed band-pass (from a1 = -2 cos w / (1 + alpha) and its Q). */
double centre (const CaisseGuitare::PasseBande& b, float q, double fe)
{
    // b0 = alpha / (1 + alpha), so 1 + alpha = 1 / (1 - b0).
    const double unPlusAlpha = 1.0 / (1.0 - b.b0);
    const double cw = -b.a1 * unPlusAlpha / 2.0;
    (void) q;
    return std::acos (std::clamp (cw, -1.0, 1.0)) * fe / (2 * pi);
}
} // namespace

TEST (CaisseGuitare, NamesOfTheBodyKinds)
{
    const char* noms[4] = { "CLASSICAL", "DREADNOUGHT", "PARLOR", "JUMBO" };
    for (int k = 0; k < 4; ++k)
        EXPECT_STREQ (Physique::nomCaisseGtr (k), noms[k]);
}

TEST (CaisseGuitare, DefaultsGiveUnitSizeA150HzHighPassTableLevelsAndUnitPresence)
{
    CaisseGuitare c;
    c.preparer (48000.0f);
    c.regler (ReglagesCaisseGuitare {});
    EXPECT_EQ (c.nombreDessins, 1);
    const auto* m = CaisseGuitare::modes (0);
    for (int i = 0; i < 24; ++i)
    {
        EXPECT_NEAR (c.gainsModes[i], std::pow (10.0f, m[i].db / 20.0f), 1e-6f) << i;
        EXPECT_NEAR (centre (c.modesGauche[i], m[i].q, 48000.0), m[i].hz, 0.01 * m[i].hz) << i;
    }
    // The high-pass at 150 Hz, Q 0.7071: -3 dB at 150 Hz.
    const double w = 2 * pi * 150.0 / 48000.0;
    const auto& h = c.passeHautGauche;
    const std::complex<double> z = std::polar (1.0, -w);
    const auto H = ((double) h.b0 + (double) h.b1 * z + (double) h.b2 * z * z) / (1.0 + (double) h.a1 * z + (double) h.a2 * z * z);
    EXPECT_NEAR (20.0 * std::log10 (std::abs (H)), -3.01, 0.05);
    EXPECT_FLOAT_EQ (c.presence, 1.0f);
    EXPECT_NEAR (c.cordesOuvertes[0].retard, 48000.0f / 82.40688f - 2.0f, 1e-3f);
    EXPECT_EQ (c.cordesOuvertes[0].ligne.size(), 1024u);
}

TEST (CaisseGuitare, MixSympathyAndWidthNeverRedesign)
{
    CaisseGuitare c;
    c.preparer (44100.0f);
    ReglagesCaisseGuitare r;
    c.regler (r);
    for (int k = 0; k < 10; ++k)
    {
        r.gtrMix = (float) k / 9.0f;
        r.gtrSymp = 1.0f - r.gtrMix;
        r.width = 0.5f * r.gtrMix;
        c.regler (r);
        EXPECT_FLOAT_EQ (c.melange, r.gtrMix);
    }
    EXPECT_EQ (c.nombreDessins, 1);
}

TEST (CaisseGuitare, EverySettingThatSharedAKeyRedesigns)
{
    // Pairs that the single key kind + 10 size + 100 air + 1000 top could not tell apart.
    struct Cas { ReglagesCaisseGuitare a, b; };
    const auto reglage = [] (int kind, float size, float air, float top)
    {
        ReglagesCaisseGuitare r;
        r.gtrBody = kind; r.gtrSize = size; r.gtrAir = air; r.gtrTop = top;
        return r;
    };
    const Cas cas[] = {
        { reglage (1, 0.0f, 0.5f, 0.5f), reglage (0, 0.1f, 0.5f, 0.5f) },
        { reglage (0, 1.0f, 0.0f, 0.5f), reglage (0, 0.0f, 0.1f, 0.5f) },
        { reglage (0, 0.5f, 1.0f, 0.0f), reglage (0, 0.5f, 0.0f, 0.1f) },
        { reglage (3, 0.0f, 0.0f, 0.0f), reglage (1, 0.2f, 0.0f, 0.0f) },
    };
    for (const auto& k : cas)
    {
        CaisseGuitare c, neuve;
        c.preparer (48000.0f);
        neuve.preparer (48000.0f);
        c.regler (k.a);
        c.regler (k.b);
        neuve.regler (k.b);
        EXPECT_EQ (c.nombreDessins, 2);
        // The design is the one a body set straight to the second setting has.
        for (int i = 0; i < 24; ++i)
        {
            EXPECT_EQ (c.gainsModes[i], neuve.gainsModes[i]) << i;
            EXPECT_EQ (c.modesGauche[i].a1, neuve.modesGauche[i].a1) << i;
            EXPECT_EQ (c.modesDroite[i].b0, neuve.modesDroite[i].b0) << i;
        }
        EXPECT_EQ (c.presence, neuve.presence);
        EXPECT_EQ (c.passeHautGauche.b1, neuve.passeHautGauche.b1);
    }
}

TEST (CaisseGuitare, BodyRowRoundsHalvesToEven)
{
    for (const auto& [valeur, kind] : { std::pair<float, int> { 2.5f, 2 }, { 3.6f, 3 }, { 0.5f, 0 }, { 1.5f, 2 } })
    {
        mesures::Banc b (ModelePhysique::guitar, 48000.0, 64);
        b.e.params.set (gtrBody, valeur);
        b.bloc();
        EXPECT_EQ (b.e.caisseGuitare.dessin[0], (float) kind) << valeur;
    }
}

TEST (CaisseGuitare, ModesAboveTheCeilingSitAtIt)
{
    CaisseGuitare c;
    c.preparer (16000.0f);
    c.regler (ReglagesCaisseGuitare {});
    const auto* m = CaisseGuitare::modes (0);
    int plafonnes = 0;
    for (int i = 0; i < 24; ++i)
        if (m[i].hz > 6720.0f)
        {
            ++plafonnes;
            EXPECT_NEAR (centre (c.modesGauche[i], m[i].q, 16000.0), 6720.0, 1.0) << i;
            // The right channel's detuned copy is held to the same ceiling.
            const int d = ((7 * i) % 5) - 2;
            EXPECT_NEAR (centre (c.modesDroite[i], m[i].q, 16000.0), std::min (6720.0 * (1.0 + 0.013 * d), 6720.0), 1.0) << i;
        }
    EXPECT_EQ (plafonnes, 1);
}

TEST (CaisseGuitare, OneChannelBufferWritesOnlyTheLeftAndHearsTheWidth)
{
    std::vector<float> sorties[2];
    for (const float largeur : { 0.0f, 1.0f })
    {
        CaisseGuitare c;
        c.preparer (48000.0f);
        ReglagesCaisseGuitare r;
        r.width = largeur;
        c.regler (r);
        std::vector<float> x (4800, 0.0f);
        x[0] = 1.0f;
        c.traiter (x.data(), nullptr, (int) x.size());
        for (float v : x)
            ASSERT_TRUE (std::isfinite (v));
        sorties[largeur > 0.5f ? 1 : 0] = x;
    }
    double ecart = 0;
    for (size_t i = 0; i < sorties[0].size(); ++i)
        ecart = std::max (ecart, (double) std::abs (sorties[0][i] - sorties[1][i]));
    EXPECT_GT (ecart, 1e-4);
}

TEST (CaisseGuitare, WithoutSympathyTheStringsKeepWhatTheyHeld)
{
    CaisseGuitare c;
    c.preparer (48000.0f);
    ReglagesCaisseGuitare r;
    r.gtrSymp = 1.0f;
    c.regler (r);
    std::vector<float> g (2048, 0.0f), d (2048, 0.0f);
    g[0] = d[0] = 1.0f;
    c.traiter (g.data(), d.data(), 2048);
    const auto tenu = c.cordesOuvertes[2].ligne;
    const int ecriture = c.cordesOuvertes[2].ecriture;
    r.gtrSymp = 0.0f;
    c.regler (r);
    std::fill (g.begin(), g.end(), 0.5f);
    c.traiter (g.data(), d.data(), 2048);
    EXPECT_EQ (c.cordesOuvertes[2].ligne, tenu);
    EXPECT_EQ (c.cordesOuvertes[2].ecriture, ecriture);
}

TEST (CaisseGuitare, SilenceAfterTheTailFallsAsleepWithinTheFloorAndWakesAsNew)
{
    // The twin hears 1e-30 at every block's start, so it never counts a block as silent: the
    // sleeping body must stay within the floor of it, fall to exact zeros, and answer the next
    // note as a body just prepared does.
    constexpr int bloc = 512, blocs = 1000;
    ReglagesCaisseGuitare r;
    r.gtrSymp = 1.0f;
    CaisseGuitare dort, veille, neuve;
    for (auto* c : { &dort, &veille, &neuve })
    {
        c->preparer (48000.0f);
        c->regler (r);
    }
    std::vector<float> a[2], b[2];
    double ecart = 0, finDort = 0;
    int premierSommeil = -1;
    for (int k = 0; k < blocs; ++k)
    {
        for (auto* v : { &a[0], &a[1], &b[0], &b[1] })
            v->assign (bloc, 0.0f);
        if (k < 4)
            for (int i = 0; i < bloc; i += 37)
                a[0][(size_t) i] = b[0][(size_t) i] = a[1][(size_t) i] = b[1][(size_t) i] = (i % 2 ? 0.8f : -0.6f);
        b[0][0] += 1.0e-30f;
        dort.traiter (a[0].data(), a[1].data(), bloc);
        veille.traiter (b[0].data(), b[1].data(), bloc);
        if (dort.endormie && premierSommeil < 0)
            premierSommeil = k;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < bloc; ++i)
            {
                ecart = std::max (ecart, (double) std::abs (a[ch][(size_t) i] - b[ch][(size_t) i]));
                if (k == blocs - 1)
                    finDort = std::max (finDort, (double) std::abs (a[ch][(size_t) i]));
            }
    }
    ASSERT_GT (premierSommeil, 4);
    EXPECT_LT (premierSommeil, blocs / 2);
    EXPECT_LT (ecart, 1.0e-5);
    EXPECT_EQ (finDort, 0.0);

    for (auto* c : { &dort, &neuve })
    {
        std::vector<float> g (4800, 0.0f), d (4800, 0.0f);
        g[0] = 1.0f; d[3] = -0.5f;
        c->traiter (g.data(), d.data(), 4800);
        a[c == &dort ? 0 : 1] = g;
        b[c == &dort ? 0 : 1] = d;
    }
    EXPECT_FALSE (dort.endormie);
    EXPECT_EQ (a[0], a[1]);
    EXPECT_EQ (b[0], b[1]);
}

TEST (CaisseGuitare, SoundsAsBeforeInStereoAndMono)
{
    // Rendered by the body one sample at a time through every mode, before the modes ran a
    // sub-block at a time: bursts of noise in blocks of odd sizes, in stereo then in mono.
    uint64_t h = 1469598103934665603ull;
    for (int canaux = 2; canaux >= 1; --canaux)
    {
        CaisseGuitare c;
        c.preparer (48000.0f);
        ReglagesCaisseGuitare r;
        r.gtrBody = 1;
        r.gtrSymp = 0.6f;
        c.regler (r);
        std::vector<float> g (20000), d (20000);
        uint32_t alea = 12345u;
        for (size_t i = 0; i < g.size(); ++i)
        {
            const bool salve = (i / 2500) % 2 == 0;
            alea = alea * 1664525u + 1013904223u;
            g[i] = salve ? (float) (int32_t) alea * 2.3e-10f : 0.0f;
            alea = alea * 1664525u + 1013904223u;
            d[i] = salve ? (float) (int32_t) alea * 2.3e-10f : 0.0f;
        }
        for (int pos = 0, taille = 37; pos < (int) g.size(); pos += taille, taille = taille % 301 + 53)
        {
            const int k = std::min (taille, (int) g.size() - pos);
            c.traiter (g.data() + pos, canaux == 2 ? d.data() + pos : nullptr, k);
        }
        for (auto* x : { &g, &d })
            for (float v : *x)
            {
                uint32_t b;
                std::memcpy (&b, &v, 4);
                h = (h ^ b) * 1099511628211ull;
            }
    }
    EXPECT_EQ (h, 0xf56d447bb6aa52f3ull) << std::hex << h;
}
