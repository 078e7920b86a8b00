// The acoustic piano's string model, driven directly: strings and partials, tuning measured on
// the rendered sound, hammer, damper, pedals, placement, pressure low-pass, glide and blow-up.
#include "engines/physical/Piano.h"
#include "engines/physical/PianoNotes.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

using Physique::Piano;
using Physique::ReglagesPiano;

namespace
{
constexpr double pi = 3.141592653589793;

float hauteur (int key) { return 440.0f * std::exp2 ((float) (key - 69) / 12.0f); }

struct Corde
{
    explicit Corde (float sr = 48000.0f) : taux (sr) { p.preparer (sr); }

    void frapper (int key, float v = 0.8f, float pression = 0.0f, bool mono = false)
    {
        p.pression = pression;
        p.frapper (r, key, hauteur (key), v, pression, 0.0f, mono);
    }
    /** n samples, left and right; mono sums to `g` only. */
    void rendre (int n, std::vector<float>& g, std::vector<float>& d)
    {
        g.assign ((size_t) n, 0.0f);
        d.assign ((size_t) n, 0.0f);
        for (int pos = 0; pos < n; pos += 32)
        {
            const int k = std::min (32, n - pos);
            p.accorder (r, false);
            p.rendreBloc (r, g.data() + pos, d.data() + pos, k);
        }
    }
    std::vector<float> rendre (int n)
    {
        std::vector<float> g, d;
        rendre (n, g, d);
        for (size_t i = 0; i < g.size(); ++i)
            g[i] += d[i];
        return g;
    }
    Piano p;
    ReglagesPiano r;
    float taux;
};

double rms (const std::vector<float>& x, size_t a, size_t b)
{
    double s = 0;
    for (size_t i = a; i < b && i < x.size(); ++i)
        s += (double) x[i] * x[i];
    return std::sqrt (s / (double) std::max<size_t> (1, b - a));
}

/** Magnitude of the Hann-windowed spectrum of x at frequency f. */
double dtft (const std::vector<float>& x, double f, double sr)
{
    double re = 0, im = 0;
    const size_t n = x.size();
    for (size_t i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (2 * pi * (double) i / (double) (n - 1));
        re += w * x[i] * std::cos (2 * pi * f * (double) i / sr);
        im -= w * x[i] * std::sin (2 * pi * f * (double) i / sr);
    }
    return std::hypot (re, im);
}

/** The frequency of the strongest peak within +-15 cents of f, found to 0.05 cent. */
double pic (const std::vector<float>& x, double f, double sr)
{
    double meilleur = f, m = -1;
    for (double c = -15.0; c <= 15.0; c += 0.5)
    {
        const double g = f * std::exp2 (c / 1200.0), v = dtft (x, g, sr);
        if (v > m) { m = v; meilleur = g; }
    }
    for (double c = -0.5; c <= 0.5; c += 0.05)
    {
        const double g = meilleur * std::exp2 (c / 1200.0), v = dtft (x, g, sr);
        if (v > m) { m = v; meilleur = g; }
    }
    return meilleur;
}

double cents (double a, double b) { return 1200.0 * std::log2 (a / b); }

/** Ring time to -60 dB estimated from the level fall between two windows (seconds). */
double t60 (const std::vector<float>& x, double sr, double t1, double t2, double fenetre = 0.05)
{
    const auto niveau = [&] (double t) { return rms (x, (size_t) (t * sr), (size_t) ((t + fenetre) * sr)); };
    const double db = 20.0 * std::log10 (niveau (t1) / niveau (t2));
    return 60.0 * (t2 - t1) / db;
}
} // namespace

TEST (Piano, StringCountsAndPartialCounts)
{
    struct Cas { int key, cordes, attendu; };
    for (const Cas c : { Cas { 40, 3, 2 }, Cas { 46, 3, 3 }, Cas { 60, 1, 1 }, Cas { 30, 2, 2 }, Cas { 90, 2, 2 } })
    {
        Corde t;
        t.r.cordes = c.cordes;
        t.frapper (c.key);
        EXPECT_EQ (t.p.getNbCordes(), c.attendu) << "key " << c.key;
        EXPECT_EQ (t.p.getNbModes(), t.p.getNbCordes() * t.p.getPartielsParCorde());
    }
    for (const float sr : { 48000.0f, 22050.0f })
    {
        const double fmax = std::min (16000.0, 0.45 * sr);
        for (int key : { 21, 60, 95, 108 })
        {
            Corde t (sr);
            t.r.cordes = 1;
            t.frapper (key);
            const int P = t.p.getPartielsParCorde();
            ASSERT_GE (P, 1);
            EXPECT_LE (P, 288);
            // The next partial would reach fmax (unless the count is capped at 288).
            const double fe = t.p.frequenceEffective;
            const double B = Physique::PianoNotes::parNote (Physique::PianoNotes::INHARM, (float) key);
            const double f1 = fe / std::sqrt (1 + B);
            const auto fm = [&] (int m) { return m * f1 * std::sqrt (1 + B * m * m); };
            EXPECT_LT (fm (P), fmax);
            if (P < 288)
                EXPECT_GE (fm (P + 1), fmax * 0.999);
            if (key == 95 && sr == 22050.0f)
                EXPECT_LE (P, 5);
        }
    }
    // Never fewer than one partial, even at a pitch whose second partial is out of range.
    Corde t (22050.0f);
    t.p.pression = 0;
    t.p.frapper (t.r, 108, 8000.0f, 0.8f, 0, 0, false);
    EXPECT_EQ (t.p.getPartielsParCorde(), 1);
}

TEST (Piano, SingleStringHasNoBeating)
{
    // One string: the envelope of the fundamental falls smoothly; two unison strings with a wide
    // spread beat.
    const auto ondulation = [] (int cordes)
    {
        Corde t;
        t.r.cordes = cordes;
        t.r.pianoUnison = 1.0f;
        t.r.width = 0;
        t.frapper (50);
        const auto x = t.rendre (48000 * 2);
        std::vector<double> env;
        for (size_t i = 4800; i + 2400 < x.size(); i += 2400)
            env.push_back (rms (x, i, i + 2400));
        double pire = 0;
        for (size_t i = 1; i < env.size(); ++i)
            pire = std::max (pire, env[i] / env[i - 1]);
        return pire;   // a growing envelope means beating
    };
    EXPECT_LT (ondulation (1), 1.0);
    EXPECT_GT (ondulation (2), 1.0);
}

TEST (Piano, PartialsFollowTheStiffStringLaw)
{
    // Keys, stiffness: measured on the rendered sound of one string.
    for (const float stiff : { 0.0f, 0.5f, 1.0f })
        for (int key : { 36, 48, 60, 72, 84 })
        {
            Corde t;
            t.r.cordes = 1;
            t.r.pianoStiff = stiff;
            t.r.pianoDecay = 1.0f;
            t.r.pianoStrike = 0.5f;
            t.frapper (key);
            const auto x = t.rendre (24000);
            const double fe = t.p.frequenceEffective;
            const double sB = 2.0 * stiff;
            const double etire = Physique::PianoNotes::etirement ((float) key, 0) * sB;
            EXPECT_NEAR (cents (fe, hauteur (key)), etire, 0.01) << key;
            const double B = Physique::PianoNotes::parNote (Physique::PianoNotes::INHARM, (float) key) * sB;
            const double f1 = fe / std::sqrt (1 + B);
            EXPECT_NEAR (cents (pic (x, fe, 48000), fe), 0.0, 0.5) << "key " << key << " stiff " << stiff;
            for (int m : { 2, 3, 4 })
            {
                const double attendu = m * f1 * std::sqrt (1 + B * m * m);
                if (attendu > 10000)
                    continue;
                EXPECT_NEAR (cents (pic (x, attendu, 48000), attendu), 0.0, 1.0) << "key " << key << " m " << m << " stiff " << stiff;
            }
        }
}

TEST (Piano, StretchCurves)
{
    struct Cas { int modele, key; float cents; };
    for (const Cas c : { Cas { 0, 108, 42.0f }, Cas { 1, 108, 75.9f }, Cas { 0, 21, -14.0f }, Cas { 1, 21, -26.3f }, Cas { 0, 60, 0.0f } })
    {
        Corde t;
        t.r.pianoModel = c.modele;
        t.r.pianoStiff = 0.5f;
        t.frapper (c.key);
        EXPECT_NEAR (cents (t.p.frequenceEffective, hauteur (c.key)), c.cents, 0.02) << c.key;
    }
    Corde t;
    t.r.pianoStiff = 0.0f;
    t.frapper (108);
    EXPECT_NEAR (t.p.frequenceEffective, hauteur (108), 0.01);
    t.r.accordNote = 10.0f;
    t.p.accorder (t.r, false);
    EXPECT_NEAR (cents (t.p.frequenceEffective, hauteur (108)), 10.0, 0.02);
}

TEST (Piano, HammerSpeedStrikingPointAndSilentStrike)
{
    {
        Corde t;
        t.r.pianoVel = 0;
        t.frapper (60, 0.1f);
        EXPECT_FLOAT_EQ (t.p.getVitesseMarteau(), 4.5f);
    }
    {
        Corde t;
        t.r.pianoVel = 1;
        t.frapper (60, 0.025f);
        EXPECT_NEAR (t.p.getVitesseMarteau(), 4.5 * std::pow (40.0, -0.975), 1e-4);
        EXPECT_NEAR (t.p.getVitesseMarteau(), 0.124, 0.001);
    }
    {
        // One fifth of the length: every fifth partial gets no force.
        Corde t;
        t.r.cordes = 1;
        t.r.pianoStrike = 0;
        t.frapper (40);
        EXPECT_FLOAT_EQ (t.p.getPointFrappe(), 0.2f);
        for (int m : { 5, 10, 15 })
            EXPECT_NEAR (t.p.getGainForce (m - 1) / t.p.getGainForce (0), 0.0, 1e-5) << m;
        EXPECT_GT (std::abs (t.p.getGainForce (3)), 0.0f);
    }
    {
        // A velocity below 0.025 on a silent piano does not strike.
        Corde t;
        t.frapper (60, 0.02f);
        EXPECT_EQ (t.p.getNbModes(), 0);
        EXPECT_LT (rms (t.rendre (4800), 0, 4800), 1e-9);
    }
    {
        // On a sounding, released piano it only lifts the damper: the note rings on undamped.
        Corde a, b;
        for (auto* t : { &a, &b })
        {
            t->frapper (60);
            t->rendre (4800);
            t->p.relacher (t->r, 1.0f);
        }
        // a: released, damper falls. b: struck again softly under the threshold... only while
        // unreleased does that lift the damper, so b's release is undone by a legato move instead.
        b.p.frapper (b.r, 60, hauteur (60), 0.01f, 0, 0, false);   // released: silences
        EXPECT_EQ (b.p.getNbModes(), 0);
        Corde c;
        c.frapper (60);
        c.rendre (4800);
        c.p.frapper (c.r, 60, hauteur (60), 0.01f, 0, 0, false);   // unreleased and audible: rings on
        EXPECT_GT (c.p.getNbModes(), 0);
        EXPECT_FALSE (c.p.relache);
        EXPECT_GT (rms (c.rendre (4800), 0, 4800), 1e-4);
    }
}

TEST (Piano, DamperFallTimesAndUndampedTreble)
{
    struct Cas { float rv, chute; };
    for (const Cas c : { Cas { 1.0f, 0.028284f }, Cas { 0.5f, 0.08f }, Cas { 0.0f, 0.08f }, Cas { 0.01f, 0.5716f } })
    {
        Corde t;
        t.frapper (60);
        t.p.relacher (t.r, c.rv);
        EXPECT_NEAR (t.p.getChuteEtouffoir(), c.chute, c.chute * 0.01) << c.rv;
    }
    // Key 92 up: no damper, so a released key rings on like a held one; its release noise is 0.3
    // of a damped key's.
    Corde haut, tenu, bas;
    for (auto* t : { &haut, &tenu, &bas })
    {
        t->r.pianoKeyOff = 1.0f;
        t->frapper (t == &bas ? 91 : 92);
        t->rendre (4800);
    }
    haut.p.relacher (haut.r, 1.0f);
    bas.p.relacher (bas.r, 1.0f);
    EXPECT_FALSE (haut.p.getEtouffoirBaisse());
    EXPECT_TRUE (bas.p.getEtouffoirBaisse());
    // Same formula but for the key level and the 0.3 factor.
    const auto niveau = [] (int key)
    {
        return Physique::PianoNotes::parNote (Physique::PianoNotes::NIVEAU, (float) key) * std::pow (10.0, Physique::HARMONISATION[key - 21] / 20.0);
    };
    EXPECT_NEAR (haut.p.getNiveauLacher() / bas.p.getNiveauLacher() / (niveau (92) / niveau (91)), 0.3, 1e-3);
    const auto h = haut.rendre (48000), t = tenu.rendre (48000), b = bas.rendre (48000);
    EXPECT_NEAR (rms (h, 24000, 28800) / rms (t, 24000, 28800), 1.0, 0.05);
    EXPECT_GT (rms (h, 24000, 28800), 5.0 * rms (b, 24000, 28800));
}

TEST (Piano, ReleaseFallsAndSustainPedalCancelsTheDamper)
{
    const auto niveauApres = [] (float rv, float pedale)
    {
        Corde t;
        t.r.pedaleForte = pedale;
        t.frapper (48);
        t.rendre (9600);
        t.p.relacher (t.r, rv);
        const auto x = t.rendre (48000);
        return rms (x, 24000, 26400);
    };
    const double rapide = niveauApres (1.0f, 0.0f), lent = niveauApres (0.01f, 0.0f), pedale = niveauApres (1.0f, 1.0f);
    EXPECT_LT (rapide, lent);
    EXPECT_GT (pedale, 30.0 * rapide);
    // With the pedal fully down the release changes nothing of the strings' decay.
    Corde libre;
    libre.frapper (48);
    libre.rendre (9600);
    EXPECT_NEAR (rms (libre.rendre (48000), 24000, 26400), pedale, pedale * 0.05);
}

// A setting of the strings' decay moved while the damper falls must take effect at once, as it
// did before the decays were kept between blocks (fingerprints recorded on that code, whose modes
// ran the eight unfused lanes kept here, and dropped the modes below 1e-6 as set here).
TEST (Piano, DecaySettingsMovedWhileTheDamperFallsSoundAsBefore)
{
    struct Cas { const char* nom; void (*bouger) (Corde&); uint64_t attendu; };
    const Cas cas[] = {
        { "nothing moves", [] (Corde&) {}, 0xe0e20bdc4c95d73dull },
        { "decay", [] (Corde& t) { t.r.pianoDecay = 0.9f; }, 0xa4770f4516ff4263ull },
        { "tone", [] (Corde& t) { t.r.pianoTone = 0.1f; }, 0x384b0946d294ee12ull },
        { "swell", [] (Corde& t) { t.p.pression = 1.0f; }, 0x9fee202d494348cdull },
        { "sustain pedal half down", [] (Corde& t) { t.r.pedaleForte = 0.5f; }, 0xa0aa9fad8784f587ull },
        { "model", [] (Corde& t) { t.r.pianoModel = 1; }, 0x151aaf34b1e0df2full },
    };
    for (const auto& c : cas)
    {
        Corde t;
        t.p.setVoies (Physique::Piano::Voies::huit);
        t.p.setRestFloor (1.0e-6f);
        t.r.pianoPressSwell = 1.0f;
        t.frapper (52);
        t.rendre (4800);
        t.p.relacher (t.r, 0.2f);
        auto x = t.rendre (1600);
        c.bouger (t);
        const auto y = t.rendre (6400);
        x.insert (x.end(), y.begin(), y.end());
        const uint64_t f = testsupport::fingerprint (x);
        EXPECT_EQ (f, c.attendu) << c.nom << ": 0x" << std::hex << f;
    }
}

TEST (Piano, UnaCorda)
{
    Corde a, b;
    b.r.unaCorda = 1.0f;
    a.frapper (60);
    b.frapper (60);
    ASSERT_EQ (b.p.getNbCordes(), 3);
    EXPECT_FLOAT_EQ (b.p.getGainCorde (2), 0.12f);
    EXPECT_FLOAT_EQ (b.p.getGainCorde (0), 1.0f);
    EXPECT_NEAR (b.p.getRaideurFeutre() / a.p.getRaideurFeutre(), 0.2, 1e-4);
    EXPECT_NEAR (b.p.getGainSortie() / a.p.getGainSortie(), 0.7, 1e-4);
    // The high partials die faster (the corner is 35 % lower).
    const int hautA = a.p.getPartielsParCorde() - 1;
    EXPECT_LT (b.p.getRotation (hautA), a.p.getRotation (hautA));
}

TEST (Piano, WidthPlacement)
{
    struct Cas { int key; float width, g, d; };
    for (const Cas c : { Cas { 20, 1, 1.41421f, 0 }, Cas { 108, 1, 0, 1.41421f }, Cas { 64, 1, 1, 1 }, Cas { 20, 0, 1, 1 }, Cas { 108, 0, 1, 1 } })
    {
        Corde t;
        t.r.width = c.width;
        t.p.frapper (t.r, c.key, hauteur (std::max (c.key, 21)), 0.8f, 0, 0, false);
        EXPECT_NEAR (t.p.getPanG(), c.g, 1e-4) << c.key;
        EXPECT_NEAR (t.p.getPanD(), c.d, 1e-4) << c.key;
    }
}

TEST (Piano, PressureLowPassFollowsPressureEveryCall)
{
    for (const float swell : { 0.5f, 0.0f })
    {
        Corde t;
        t.r.pianoPressBright = 1.0f;
        t.r.pianoPressSwell = swell;
        t.frapper (60, 0.8f, 0.0f);
        const double fe = t.p.frequenceEffective;
        const double fc = std::max (600.0, 3 * fe);
        EXPECT_NEAR (t.p.getCoefPasseBas(), 1.0 - std::exp (-2 * pi * fc / 48000.0), 1e-5);
        // Full pressure opens it at the next sub-block, with or without swell.
        t.p.pression = 1.0f;
        t.p.accorder (t.r, false);
        EXPECT_FLOAT_EQ (t.p.getCoefPasseBas(), 1.0f) << swell;
        // Gain and width follow at the next sub-block too.
        t.r.gain = 0.5f;
        t.r.width = 1.0f;
        t.p.accorder (t.r, false);
        Corde u;
        u.r.gain = 0.5f;
        u.r.pianoPressBright = 1.0f;
        u.r.pianoPressSwell = swell;
        u.frapper (60);
        EXPECT_FLOAT_EQ (t.p.getGainSortie(), u.p.getGainSortie());
        EXPECT_NEAR (t.p.getPanG(), std::sqrt (2.0) * std::cos ((60.0 - 64.0) / 44.0 * pi / 4 + pi / 4), 1e-4);
    }
}

TEST (Piano, GlideJumpsOrMovesInEqualSteps)
{
    for (const float glide : { 0.5f, 100.0f })
    {
        Corde t;
        t.r.glide = glide;
        t.r.pianoStiff = 0;
        t.frapper (60);
        t.rendre (960);
        t.p.glisser (t.r, hauteur (72));
        t.p.accorder (t.r, false);
        if (glide <= 0.5f)
            EXPECT_NEAR (t.p.frequenceEffective, hauteur (72), 0.01);
        else
        {
            EXPECT_LT (t.p.frequenceEffective, hauteur (61));
            // About `glide` ms to arrive: 4800 samples = 150 sub-blocks.
            int blocs = 1;
            while (std::abs (t.p.frequenceEffective - hauteur (72)) > 0.01f && blocs < 1000)
            {
                t.p.accorder (t.r, false);
                ++blocs;
            }
            EXPECT_NEAR (blocs * 32, 4800, 64);
        }
    }
}

TEST (Piano, BlowUpGivesSilenceThenRestartsFromRest)
{
    Corde t;
    t.r.gain = 1.0e6f;   // far beyond any sound level: every sub-block's peak exceeds 8
    t.frapper (60);
    std::vector<float> g (32, 0.0f), d (32, 0.0f);
    t.p.accorder (t.r, false);
    t.p.rendreBloc (t.r, g.data(), d.data(), 32);
    for (float x : g)
        EXPECT_EQ (x, 0.0f);
    EXPECT_FALSE (t.p.getContact());
    EXPECT_EQ (t.p.crete, 0.0f);
    // The strings start again from rest: nothing but the body's remains.
    t.r.gain = 0.85f;
    const auto x = t.rendre (4800);
    EXPECT_LT (rms (x, 0, 4800), 1e-3);
    for (float v : x)
        ASSERT_TRUE (std::isfinite (v));
}

TEST (Piano, NoteEndsBySilenceCounters)
{
    Corde t;
    t.frapper (60);
    t.rendre (4800);
    t.p.relacher (t.r, 1.0f);
    int n = 0;
    while (! (t.p.silenceRelache > 2400) && n < 48000 * 20)
    {
        t.rendre (512);
        n += 512;
    }
    EXPECT_GT (t.p.silenceRelache, 2400);
    EXPECT_LT (n, 48000 * 10);
}
