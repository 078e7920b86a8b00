// The sax model on its own (the preview recipe, breath, release, filters, horn, blow-up reset)
// and through its engine (pitch across the range, mono glide, every row at its extremes, no
// allocation).
#include "engines/physical/PhysiqueEngine.h"
#include "engines/physical/Saxo.h"
#include "support/TestSupport.h"
#include "physical/MesuresSon.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace PhysIdx;

namespace
{
using mesures::pic;
using mesures::rms;

double cents (double f, double ref) { return 1200.0 * std::log2 (f / ref); }

/** The sax page's preview recipe: 48 kHz, 233.08 Hz, velocity 0.7, calls of 32 samples. */
struct Modele
{
    explicit Modele (const Physique::ReglagesSaxo& reglages = {}, float f = 233.08f) : r (reglages)
    {
        s.preparer (48000.0);
        s.demarrer (r, f, 0.0f, 0.5f, 0.7f, 1.0f, 0.0f);
    }
    std::vector<float> rendre (int n)
    {
        std::vector<float> out;
        float g[32], d[32];
        for (int fait = 0; fait < n; fait += 32)
        {
            std::fill (g, g + 32, 0.0f);
            std::fill (d, d + 32, 0.0f);
            s.accorder (r);
            s.rendreBloc (r, g, d, 32);
            out.insert (out.end(), g, g + 32);
        }
        return out;
    }
    Physique::ReglagesSaxo r;
    Physique::Saxo s;
};

struct Moteur : mesures::Banc
{
    explicit Moteur (bool mono = false, double sr = 48000.0, int bloc = 256) : Banc (ModelePhysique::sax, sr, bloc)
    {
        e.params.set (playMono, mono ? 1.0f : 0.0f);
    }
};

} // namespace

TEST (Saxo, PreviewRecipeSoundsAtItsPitch)
{
    Modele m;
    const auto x = m.rendre (9600);
    for (float v : x)
        ASSERT_TRUE (std::isfinite (v));
    const std::vector<float> fin (x.begin() + 4800, x.end());
    EXPECT_GT (rms (fin, 0, fin.size()), 1e-3);
    EXPECT_NEAR (cents (pic (fin, 233.08, 48000.0, 60.0), 233.08), 0.0, 20.0);
}

TEST (Saxo, PitchAcrossTheRangeThroughTheEngine)
{
    for (const int key : { 44, 49, 56, 61, 68, 73, 80 })
    {
        Moteur m;
        m.bloc ({ juce::MidiMessage::noteOn (2, key, (juce::uint8) 90) });
        m.rendre (0.15);
        const auto x = m.rendre (0.25);
        const double f = 440.0 * std::exp2 ((key - 69) / 12.0);
        EXPECT_GT (rms (x, 0, x.size()), 1e-3) << key;
        EXPECT_NEAR (cents (pic (x, f, 48000.0, 60.0), f), 0.0, 25.0) << key;
    }
}

TEST (Saxo, FullPressureGivesTheFullBreathWhateverTheBreathRow)
{
    for (const float souffle : { 0.0f, 0.3f, 1.0f })
    {
        Physique::ReglagesSaxo r;
        r.saxBreath = souffle;
        r.saxPress = 1.0f;
        Modele m (r);
        m.s.pression = 1.0f;
        m.s.accorder (r);
        EXPECT_FLOAT_EQ (m.s.cibleSouffle, 1.0f) << souffle;
    }
}

TEST (Saxo, ReleasedNoteIsFreeAfterFiftyMillisecondsOfSilence)
{
    Modele m;
    m.rendre (4800);
    m.s.relache = true;
    int quiet = 0;
    for (int k = 0; k < 48000 / 32 && m.s.silence <= 2400; ++k)
    {
        m.rendre (32);
        if (m.s.silence > 0)
        {
            EXPECT_LT (m.s.crete, 1e-4f);
            EXPECT_LT (m.s.souffle, 1e-3f);
            ++quiet;
        }
    }
    EXPECT_GT (m.s.silence, 2400);
    EXPECT_GE (quiet * 32, 2400);

    // Through the engine the voice ends by itself after the release.
    Moteur e;
    e.bloc ({ juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100) });
    e.rendre (0.2);
    ASSERT_EQ (e.nbActives(), 1);
    e.bloc ({ juce::MidiMessage::noteOff (2, 60) });
    e.rendre (1.0);
    EXPECT_EQ (e.nbActives(), 0);
}

TEST (Saxo, CutoffAtTheTopIsBypassedAndSmallVibratoIsNone)
{
    // Any cutoff at or above 19500 Hz leaves the low-pass out, whatever its resonance.
    Physique::ReglagesSaxo a, b;
    a.saxCutoff = 20000.0f;
    b.saxCutoff = 19600.0f;
    b.saxReso = 1.0f;
    Modele ma (a), mb (b);
    EXPECT_EQ (ma.rendre (3200), mb.rendre (3200));
    EXPECT_TRUE (ma.s.filtreContourne);
    Physique::ReglagesSaxo c;
    c.saxCutoff = 2000.0f;
    Modele mc (c);
    EXPECT_NE (ma.rendre (320), mc.rendre (320));

    const auto ecart = [] (float profondeur)
    {
        Physique::ReglagesSaxo r;
        r.vibDepth = profondeur;
        r.vibDelay = 0.0f;
        r.vibRate = 6.0f;
        Modele m (r);
        float lo = 1e9f, hi = 0.0f, souffleMax = 0.0f;
        for (int k = 0; k < 300; ++k)
        {
            m.rendre (32);
            lo = std::min (lo, m.s.frequenceJouee);
            hi = std::max (hi, m.s.frequenceJouee);
            souffleMax = std::max (souffleMax, std::abs (m.s.vibrato.breath()));
        }
        EXPECT_NEAR (m.s.vibrato.time(), 300 * 32 / 48000.0f, 1e-3f);
        return std::make_pair (hi - lo, souffleMax);
    };
    EXPECT_EQ (ecart (0.05f), std::make_pair (0.0f, 0.0f));
    EXPECT_GT (ecart (20.0f).first, 1.0f);
}

TEST (Saxo, HornReturningToZeroRestoresUnityGain)
{
    Physique::ReglagesSaxo r;
    r.saxHorn = 0.8f;
    Modele m (r);
    m.rendre (320);
    EXPECT_TRUE (m.s.pavillon.actif);
    EXPECT_NEAR (m.s.pavillon.gain, std::pow (10.0f, -7.0f * 0.8f / 20.0f), 1e-5f);
    m.r.saxHorn = 0.0f;
    m.rendre (32);
    EXPECT_FALSE (m.s.pavillon.actif);
    EXPECT_FLOAT_EQ (m.s.pavillon.gain, 1.0f);
}

TEST (Saxo, RunawayResetsInPlaceAndTheNoteGoesOn)
{
    Modele m;
    m.rendre (3200);
    m.s.ligneA[(size_t) m.s.ecritureA] = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> x;
    for (int k = 0; k < 200; ++k)
    {
        const auto b = m.rendre (32);
        x.insert (x.end(), b.begin(), b.end());
    }
    for (float v : x)
        ASSERT_TRUE (std::isfinite (v));
    EXPECT_TRUE (std::isfinite (m.s.souffle));
    EXPECT_LT (rms (x, x.size() - 2400, 2400), 0.01);   // the bore was emptied
    // The next tongued note after a release plays normally again.
    m.s.relache = true;
    m.rendre (9600);
    m.s.demarrer (m.r, 233.08f, 0.0f, 0.5f, 0.7f, 1.0f, 0.0f);
    const auto y = m.rendre (9600);
    EXPECT_GT (rms (y, 4800, 4800), 1e-3);
}

TEST (Saxo, MonoGlidesAtLeastTwelveMillisecondsAndPolyDoesNot)
{
    // Mono, glide 0: an overlapping note glides from the previous pitch over 12 ms.
    {
        Moteur m (true, 48000.0, 32);
        m.e.params.set (glide, 0.0f);
        m.bloc ({ juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100) });
        m.rendre (0.1);
        m.bloc ({ juce::MidiMessage::noteOn (3, 67, (juce::uint8) 100) });
        const auto* v = m.active();
        ASSERT_NE (v, nullptr);
        EXPECT_LT (v->getSaxo().frequenceJouee, 440.0f * std::exp2 ((67 - 69) / 12.0f) * 0.98f);
        int blocs = 1;
        while (v->getSaxo().rapportGlisse != 1.0f && blocs < 100)
        {
            m.bloc();
            ++blocs;
        }
        EXPECT_NEAR (blocs * 32 / 48.0, 12.0, 1.0);
    }
    // Poly: a new note never glides.
    {
        Moteur m (false, 48000.0, 32);
        m.bloc ({ juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100) });
        m.rendre (0.1);
        m.bloc ({ juce::MidiMessage::noteOn (3, 67, (juce::uint8) 100) });
        for (auto* v : m.e.voix)
            if (v->isActive())
                EXPECT_EQ (v->getSaxo().rapportGlisse, 1.0f);
    }
}

TEST (Saxo, EverySaxRowAtItsExtremesStaysFinite)
{
    juce::Random alea (18);
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
    {
        const auto& d = PhysiqueParams::desc (i);
        if (PhysiqueParams::famille (i) != PhysiqueParams::Famille::saxo && i != gain && i != glide && i != vibDepth && i != vibRate)
            continue;
        for (const float v : { d.minimum, d.maximum })
        {
            Moteur m (false, 48000.0, 256);
            m.e.params.set (i, v);
            m.e.params.mods[(size_t) i].pressure.store (alea.nextFloat() * 2.0f - 1.0f);
            m.bloc ({ juce::MidiMessage::noteOn (2, 36, (juce::uint8) 127), juce::MidiMessage::noteOn (3, 96, (juce::uint8) 1),
                      juce::MidiMessage::channelPressureChange (2, 127) });
            for (int k = 0; k < 30; ++k)
            {
                m.bloc();
                ASSERT_TRUE (testsupport::allFinite (m.b)) << d.id << " = " << v;
            }
            m.bloc ({ juce::MidiMessage::noteOff (2, 36), juce::MidiMessage::noteOff (3, 96) });
            for (int k = 0; k < 10; ++k)
            {
                m.bloc();
                ASSERT_TRUE (testsupport::allFinite (m.b)) << d.id << " = " << v;
            }
        }
    }
}

TEST (Saxo, NoAllocationWithSixteenVoices)
{
    Moteur m (false, 48000.0, 512);
    m.e.params.set (vibDepth, 20.0f);
    m.e.params.set (saxClick, 1.0f);
    m.e.params.set (saxGrowl, 0.5f);
    m.e.params.set (saxHorn, 0.5f);
    m.e.params.mods[gain].pressure.store (0.2f);
    int actives = 0;
    const long allocations = mesures::allocationsAccordSeize (m, actives);
    EXPECT_EQ (actives, 16);
    EXPECT_EQ (allocations, 0);
    EXPECT_TRUE (testsupport::allFinite (m.b));
}

namespace
{
/** The reed solved one sample at a time, as the model did before it solved four at once: the
    reference the block solver must reproduce bit for bit. */
template <typename G, typename D>
float newtonReference (float x, float lo, float hi, bool positifEnBas, G g, D gp)
{
    for (int k = 0; k < 8; ++k)
    {
        const float gx = g (x);
        const bool basBouge = k > 0 && (gx > 0.0f) == positifEnBas;
        const bool hautBouge = k > 0 && ! basBouge;
        lo = basBouge ? x : lo;
        hi = hautBouge ? x : hi;
        const float suivant = x - gx / gp (x);
        x = (suivant > lo && suivant < hi) ? suivant : 0.5f * (lo + hi);
    }
    return x;
}

float ancheReference (float pm, float pb, float S)
{
    const float delta = pm - pb;
    if (delta >= 1.0f)
        return pb;
    if (delta >= 0.0f)
    {
        const auto g = [S, delta] (float x) { return S * x * x * x - x * x - S * x + delta; };
        const auto gp = [S] (float x) { return 3.0f * S * x * x - 2.0f * x - S; };
        const float x0 = 0.8f * std::sqrt (delta);
        const bool haut = g (x0) > 0.0f;
        const float x = newtonReference (x0, haut ? x0 : 0.0f, haut ? 1.0f : x0, true, g, gp);
        return pm - x * x;
    }
    const auto g = [S, delta] (float x) { return S * x * (x * x + 1.0f) + x * x + delta; };
    const auto gp = [S] (float x) { return 2.0f * x + S * (3.0f * x * x + 1.0f); };
    const float x0 = 0.8f * std::sqrt (-delta);
    const bool bas = g (x0) < 0.0f;
    const float x = newtonReference (x0, bas ? x0 : 0.0f, bas ? std::sqrt (-delta) + 1.0f : x0, false, g, gp);
    return pm + x * x;
}
} // namespace

TEST (Saxo, BlockReedSolverMatchesTheSampleBySampleSolutionBitForBit)
{
    // Every stiffness the model can set, mouth pressures over their range and bore pressures over
    // the clamp, in runs that give groups of four of one sign, of the other, and mixed; lengths
    // that are not multiples of four.
    uint32_t alea = 12345u;
    for (const float S : { 0.15f, 0.2f, 0.27f, 0.35f })
        for (const int n : { 1, 3, 4, 7, 17, 32 })
            for (int essai = 0; essai < 400; ++essai)
            {
                float pm[36] {}, pb[36] {}, racine[36] {}, pr[36] {};
                const float centre = 4.0f * Physique::aleaSigne (alea);
                const float ecart = essai % 4 == 0 ? 0.001f : (essai % 4 == 1 ? 0.2f : 4.0f);
                for (int j = 0; j < n; ++j)
                {
                    pm[j] = essai % 7 == 0 ? 0.0f : 0.45f + 0.45f * Physique::aleaSigne (alea);
                    pb[j] = std::clamp (centre + ecart * Physique::aleaSigne (alea), -4.0f, 4.0f);
                    if (essai % 11 == 0 && j % 3 == 0)
                        pb[j] = pm[j] - (j % 2 == 0 ? 1.0f : 0.0f);   // delta exactly 1, exactly 0
                    racine[j] = std::sqrt (std::abs (pm[j] - pb[j]));
                }
                Physique::resoudreAnche (pm, pb, racine, S, pr, n);
                for (int j = 0; j < n; ++j)
                {
                    const float attendu = ancheReference (pm[j], pb[j], S);
                    ASSERT_EQ (std::memcmp (&pr[j], &attendu, sizeof (float)), 0)
                        << "S " << S << " pm " << pm[j] << " pb " << pb[j] << ": " << pr[j] << " vs " << attendu;
                }
            }
}

// The output's level against the library's power of the pressure: over the pressure's range, at
// the mantissa's fold (the square root of two), at full and zero pressure, below the smallest
// pressure it computes, and on runs that end inside a group of four.
TEST (Saxo, OutputLevelFollowsThePowerOfThePressure)
{
    std::vector<float> pressures { 0.0f, 1.0e-31f, 1.0e-20f, 1.0e-6f, 0.00001f, 0.02f, 0.5f, 0.70710677f, 0.7071068f,
                                   1.0f, 1.4142135f / 1.1f, 1.2f, 1.3f };
    for (int i = 1; i <= 20000; ++i)
        pressures.push_back (1.3f * (float) i / 20000.0f);
    for (int i = 0; i <= 400; ++i)
        pressures.push_back (std::pow (10.0f, -0.02f * (float) i));
    const int n = (int) pressures.size();
    pressures.resize ((size_t) (n + 3) / 4 * 4, 0.0f);
    std::vector<float> levels (pressures.size(), -1.0f);
    for (const int run : { n, 1, 3, 7 })
    {
        Physique::outputLevels (pressures.data(), levels.data(), run);
        for (int j = 0; j < run; ++j)
        {
            const float P = pressures[(size_t) j];
            const float expected = 0.9f * std::pow (P, 1.3f) + 0.1f;
            ASSERT_NEAR (levels[(size_t) j], expected, 3.0e-7f * expected) << "P " << P;
        }
    }
}

// Rendered before the block's noise draws ran as four generators side by side: growl, breath
// noise and a click, held 0.3 s, then released for 0.3 s. Recorded again when the output's level
// came from outputLevels instead of the library's powf (the samples 130 dB apart).
TEST (Saxo, NoiseDrawsSoundAsBefore)
{
    Physique::ReglagesSaxo r;
    r.saxGrowl = 0.5f;
    r.saxNoise = 0.4f;
    r.saxClick = 0.7f;
    Modele m (r, 311.13f);
    auto x = m.rendre (14400);
    m.s.relache = true;
    const auto y = m.rendre (14400);
    EXPECT_GT (rms (x, 4800, x.size()), 1e-3);
    x.insert (x.end(), y.begin(), y.end());
    EXPECT_EQ (testsupport::fingerprint (x), 0x1d5dfd7a69a7460ull) << "0x" << std::hex << testsupport::fingerprint (x);
}

// The generator's draws taken in one go are the draws taken one by one, and leave it where they
// would, for every count around the groups of four.
TEST (Saxo, DrawsTakenTogetherAreTheDrawsOneByOne)
{
    for (int m = 0; m <= 13; ++m)
    {
        unsigned int seul = 987654321u + (unsigned int) m, ensemble = seul;
        float attendu[13], tires[13];
        for (int i = 0; i < m; ++i)
            attendu[i] = Physique::aleaSigne (seul);
        Physique::aleasSignes (ensemble, tires, m);
        EXPECT_TRUE (std::equal (attendu, attendu + m, tires)) << m;
        EXPECT_EQ (ensemble, seul) << m;
    }
}

// The bore's loss and the output filter keep their design while their arguments hold: any
// argument that moves (one at a time, then back) must give the design a fresh filter gives.
TEST (Saxo, LossAndOutputFilterDesignsFollowEveryArgument)
{
    struct Cas { float F, clair, fe; };
    const Cas cas[] = { { 233.08f, 0.5f, 48000.0f }, { 240.0f, 0.5f, 48000.0f }, { 240.0f, 0.9f, 48000.0f },
                        { 240.0f, 0.9f, 96000.0f }, { 233.08f, 0.5f, 48000.0f }, { 233.08f, 0.5f, 48000.0f } };
    Physique::BoreLoss tracked;
    for (const auto& c : cas)
    {
        Physique::BoreLoss fresh;
        const float attendu = fresh.design (c.F, c.clair, c.fe);
        EXPECT_EQ (tracked.design (c.F, c.clair, c.fe), attendu) << c.F << " " << c.clair << " " << c.fe;
        EXPECT_EQ (std::memcmp (&tracked.filtre, &fresh.filtre, sizeof (Biquad)), 0) << c.F << " " << c.clair << " " << c.fe;
    }

    struct SvfCase { float coupure, resonance, sr; };
    const SvfCase svfCases[] = { { 3000.0f, 0.2f, 48000.0f }, { 3000.0f, 0.6f, 48000.0f }, { 5000.0f, 0.6f, 48000.0f },
                                    { 5000.0f, 0.6f, 44100.0f }, { 20000.0f, 0.0f, 44100.0f }, { 3000.0f, 0.2f, 48000.0f } };
    Physique::PasseBasSVF filtre;
    for (const auto& c : svfCases)
    {
        Physique::PasseBasSVF neuf;
        EXPECT_EQ (filtre.regler (c.coupure, c.resonance, c.sr), neuf.regler (c.coupure, c.resonance, c.sr)) << c.coupure;
        EXPECT_EQ (filtre.a1, neuf.a1) << c.coupure << " " << c.resonance << " " << c.sr;
        EXPECT_EQ (filtre.a2, neuf.a2) << c.coupure << " " << c.resonance << " " << c.sr;
        EXPECT_EQ (filtre.a3, neuf.a3) << c.coupure << " " << c.resonance << " " << c.sr;
        EXPECT_EQ (filtre.k, neuf.k) << c.coupure << " " << c.resonance << " " << c.sr;
    }
}
