// The wind model (flute jet and brass lips) on its own and through the flute and brass engines:
// pitch of the kinds, bend against the fingered pitch, the wah mute, cracks and wander, falls,
// the note events (scoop, legato by steps, crack requests), every row at its extremes, no allocation.
#include "engines/physical/BrassVoicesSideBySide.h"
#include "engines/physical/PhysiqueEngine.h"
#include "engines/physical/Vent.h"
#include "support/TestSupport.h"
#include "physical/MesuresSon.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>

using namespace PhysIdx;

namespace
{
using mesures::pic;
using mesures::rms;

double cents (double f, double ref) { return 1200.0 * std::log2 (f / ref); }
double hz (int key) { return 440.0 * std::exp2 ((key - 69) / 12.0); }

/** The model alone at 48 kHz, started from rest at f, rendered in calls of 32 samples. */
struct Modele
{
    explicit Modele (const Physique::ReglagesVent& reglages, float f = 440.0f) : r (reglages)
    {
        v.preparer (48000.0);
        v.demarrer (r, f, f, 0.0f, 0.5f, 0.8f, 0.0f, nullptr);
    }
    /** One call pair. */
    void appel (std::vector<float>* out = nullptr)
    {
        float g[32] {}, d[32] {};
        v.accorder (r);
        v.rendreBloc (r, g, d, 32);
        if (out != nullptr)
            out->insert (out->end(), g, g + 32);
    }
    std::vector<float> rendre (int n)
    {
        std::vector<float> out;
        for (int fait = 0; fait < n; fait += 32)
            appel (&out);
        return out;
    }
    Physique::ReglagesVent r;
    Physique::Vent v;
};

Physique::ReglagesVent cuivre (int kind = 0)
{
    Physique::ReglagesVent r;
    r.cuivre = true;
    r.windKind = kind;
    return r;
}

struct Moteur : mesures::Banc
{
    explicit Moteur (int modele, bool mono = false, int bloc = 256) : Banc (modele, 48000.0, bloc)
    {
        e.params.set (playMono, mono ? 1.0f : 0.0f);
    }
};
} // namespace

TEST (Vent, FourLaneTanhFollowsTheOneByOneShaper)
{
    // The brass blare and the grit shape four samples at a time; the one-by-one shaper they
    // replaced is tanhRapide. Dense over the range the shapers reach, past the +-9 clamp, and the
    // values a runaway brings.
    using Quatre = float __attribute__ ((vector_size (16)));
    double pire = 0.0;
    for (int i = -60000; i < 60000; i += 4)
    {
        const Quatre x = { (float) i * 2e-4f, (float) (i + 1) * 2e-4f, (float) (i + 2) * 2e-4f, (float) (i + 3) * 2e-4f };
        const Quatre y = Physique::tanhQuatre (x);
        // The eight-lane shaper (the bell and the grit where AVX runs) gives each lane the same bits.
        const Physique::Floats8 huit = Physique::tanhVector<Physique::Floats8, Physique::Mask8> (
            Physique::Floats8 { x[0], x[1], x[2], x[3], x[3], x[2], x[1], x[0] });
        for (int l = 0; l < 4; ++l)
        {
            ASSERT_EQ (huit[l], y[l]) << x[l];
            ASSERT_EQ (huit[7 - l], y[l]) << x[l];
            ASSERT_NEAR (y[l], Physique::tanhRapide (x[l]), 3e-7) << x[l];
            pire = std::max (pire, std::abs ((double) y[l] - std::tanh ((double) x[l])));
        }
    }
    EXPECT_LT (pire, 2e-7);
    const Quatre extremes = { std::nanf (""), INFINITY, -INFINITY, 1e-30f };
    const Quatre y = Physique::tanhQuatre (extremes);
    EXPECT_TRUE (std::isnan (y[0]));
    EXPECT_EQ (y[1], 1.0f);
    EXPECT_EQ (y[2], -1.0f);
    EXPECT_NEAR (y[3], 0.0f, 1e-30f);
}

TEST (Vent, NamesOfKindsAndMutes)
{
    EXPECT_STREQ (Physique::nomFlute (0), "CONCERT");
    EXPECT_STREQ (Physique::nomFlute (3), "PAN");
    EXPECT_STREQ (Physique::nomFlute (4), "BAROQUE");
    EXPECT_STREQ (Physique::nomCuivre (0), "TRUMPET");
    EXPECT_STREQ (Physique::nomCuivre (2), "TROMBONE");
    EXPECT_STREQ (Physique::nomCuivre (4), "TUBA");
    EXPECT_STREQ (Physique::nomSourdine (0), "OPEN");
    EXPECT_STREQ (Physique::nomSourdine (4), "WAH");
    EXPECT_STREQ (Physique::nomSourdine (5), "");
    EXPECT_STREQ (Physique::nomFlute (-1), "CONCERT") << "kind names clamp to the five kinds";
    EXPECT_STREQ (Physique::nomCuivre (7), "TUBA");
}

TEST (Vent, PitchOfTheKindsThroughTheEngines)
{
    struct Cas { int modele, kind; std::vector<int> keys; };
    const Cas cas[] = {
        { ModelePhysique::flute, 0, { 60, 67, 72, 79, 84 } },   // CONCERT
        { ModelePhysique::flute, 3, { 60, 67, 72, 79 } },       // PAN, the stopped pipe
        { ModelePhysique::brass, 0, { 55, 60, 65, 70, 77 } },   // TRUMPET
        { ModelePhysique::brass, 2, { 40, 46, 53, 58, 65 } },   // TROMBONE
    };
    for (const auto& c : cas)
        for (const int key : c.keys)
        {
            Moteur m (c.modele);
            m.e.params.set (windKind, (float) c.kind);
            m.bloc ({ juce::MidiMessage::noteOn (2, key, (juce::uint8) 100) });
            m.rendre (0.25);
            const auto x = m.rendre (0.25);
            EXPECT_GT (rms (x, 0, x.size()), 1e-3) << c.modele << " kind " << c.kind << " key " << key;
            EXPECT_NEAR (cents (pic (x, hz (key), 48000.0, 80.0), hz (key)), 0.0, 25.0)
                << c.modele << " kind " << c.kind << " key " << key;
        }
}

TEST (Vent, PanIsAStoppedPipeOfAboutHalfThePeriod)
{
    Physique::ReglagesVent concert, pan;
    pan.windKind = 3;
    Modele a (concert), b (pan);
    a.rendre (320);
    b.rendre (320);
    const float periode = 48000.0f / 440.0f;
    EXPECT_FALSE (a.v.tuyauBouche);
    EXPECT_TRUE (b.v.tuyauBouche);
    EXPECT_NEAR (a.v.longueurCibleTube / periode, 1.0f, 0.12f);
    EXPECT_NEAR (b.v.longueurCibleTube / periode, 0.5f, 0.1f);
}

TEST (Vent, TrumpetBendMovesTheLipsAndTromboneTheTube)
{
    // Pitch bend on a member channel (48 semitones over the wheel): about +2 semitones.
    const int valeur = 8192 + 341;
    const double b = 341.0 / 8192.0 * 48.0;
    for (const int kind : { 0, 2 })
    {
        Moteur m (ModelePhysique::brass, false, 32);
        m.e.params.set (windKind, (float) kind);
        m.e.params.set (windBend, 0.0f);
        m.e.params.set (vibDepth, 0.0f);
        m.bloc ({ juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100) });
        m.rendre (0.1);
        const auto* v = m.active();
        ASSERT_NE (v, nullptr);
        const float tube = v->getVent().longueurCibleTube, levres = v->getVent().frequenceJouee;
        EXPECT_EQ (v->getVent().desaccord, 0.0f);
        m.bloc ({ juce::MidiMessage::pitchWheel (2, valeur) });
        m.rendre (0.01);
        const auto& w = v->getVent();
        EXPECT_NEAR (cents (w.frequenceJouee, levres), 100.0 * b, 1.0) << kind;
        if (kind == 0)
        {
            EXPECT_NEAR (w.longueurCibleTube, tube, 1e-3f);                 // the tube keeps the fingered pitch
            EXPECT_NEAR (w.desaccord, 0.5 * b, 0.01);                       // half a unit per semitone
        }
        else
        {
            EXPECT_NEAR (w.longueurCibleTube / tube, std::exp2 (-b / 12.0), 0.01);   // the slide moves the tube
            EXPECT_EQ (w.desaccord, 0.0f);                                 // and there is no mismatch noise
        }
    }
}

TEST (Vent, ValveChangeStretchesTheTubeAtOnceAndSmallChangesGlide)
{
    Modele m (cuivre (0), 440.0f);
    m.rendre (4800);
    // A fingered change of 20 cents ramps the delay over the next call.
    m.v.frequence = m.v.frequenceDoigtee = 440.0f * std::exp2 (0.2f / 12.0f);
    const float avant = m.v.longueurTube;
    m.v.accorder (m.r);
    EXPECT_EQ (m.v.longueurTube, avant);
    EXPECT_LT (m.v.longueurCibleTube, avant);
    float g[32] {};
    m.v.rendreBloc (m.r, g, nullptr, 32);
    // Two semitones: the newest samples are replaced by a copy stretched to the new length.
    const std::vector<float> ancien = m.v.bore.tube;
    const float ancienne = m.v.longueurTube;
    m.v.frequence = m.v.frequenceDoigtee = 440.0f * std::exp2 (2.2f / 12.0f);
    m.v.accorder (m.r);
    const float nouvelle = m.v.longueurCibleTube;
    EXPECT_EQ (m.v.longueurTube, nouvelle);
    EXPECT_LT (nouvelle, 0.9f * ancienne);
    const int w = m.v.bore.ecritureTube, masque = m.v.bore.masqueTube;
    for (const int k : { 1, 10, 50, (int) nouvelle })
        EXPECT_NEAR (m.v.bore.tube[(size_t) ((w - k) & masque)],
                     Physique::lireLagrange (ancien.data(), masque, w, (float) k * ancienne / nouvelle), 1e-5f)
            << k;
    EXPECT_EQ (m.v.bore.tube[(size_t) w], ancien[(size_t) w]);
    const auto x = m.rendre (4800);
    EXPECT_GT (rms (x, 2400, 2400), 1e-3);
}

TEST (Vent, WahFollowsTheSlideAtEveryCallAndOtherMutesAtTheNextCall)
{
    auto r = cuivre (0);
    r.windMute = 4;
    Modele m (r);
    for (const float t : { 0.0f, 0.5f, 1.0f, 0.2f })
    {
        m.v.timbre = t;
        m.appel();
        Biquad attendu;
        Physique::pic (attendu, 500.0f * std::pow (5.0f, t), 6.0f, std::pow (10.0f, 14.0f / 40.0f), 48000.0f);
        EXPECT_FLOAT_EQ (m.v.equalisers.muteFilter().b0, attendu.b0) << t;
        EXPECT_FLOAT_EQ (m.v.equalisers.muteFilter().a1, attendu.a1) << t;
    }
    m.r.windMute = 1;
    m.appel();
    Biquad droite;
    Physique::pic (droite, 1800.0f, 3.0f, std::pow (10.0f, 8.0f / 40.0f), 48000.0f);
    EXPECT_FLOAT_EQ (m.v.equalisers.muteFilter().b0, droite.b0);
    EXPECT_EQ (m.v.equalisers.muteDesigned(), 1);
    // A muted trumpet sounds different from the open one.
    Modele ouvert (cuivre (0)), sourd (r);
    EXPECT_NE (ouvert.rendre (3200), sourd.rendre (3200));
}

TEST (Vent, CracksAndWander)
{
    // Pressure swinging hard every call: the strongest random-crack trigger.
    const auto tenir = [] (float crack, int mode, bool& craque, float& erranceMax)
    {
        auto r = cuivre (0);
        r.windCrack = crack;
        r.windCrackMode = mode;
        Modele m (r);
        craque = false;
        erranceMax = 0.0f;
        for (int k = 0; k < 3000; ++k)
        {
            m.v.pression = (k & 1) ? 1.0f : 0.0f;
            m.appel();
            craque = craque || m.v.craques.cracking();
            erranceMax = std::max (erranceMax, std::abs (m.v.craques.errance()));
        }
    };
    bool craque = true;
    float errance = 1.0f;
    tenir (0.0f, 0, craque, errance);
    EXPECT_FALSE (craque);
    EXPECT_EQ (errance, 0.0f);
    tenir (1.0f, 1, craque, errance);
    EXPECT_FALSE (craque);        // mode 1: only a note start cracks
    EXPECT_GT (errance, 0.05f);   // the lips still wander
    tenir (1.0f, 0, craque, errance);
    EXPECT_TRUE (craque);
}

TEST (Vent, FallLowersAlongItsCurveAndHoldsItsLowestPoint)
{
    for (const bool brass : { false, true })
    {
        Physique::ReglagesVent r;
        r.cuivre = brass;
        r.windKind = brass ? 2 : 0;
        r.windFall = 1.0f;
        Modele m (r, 440.0f);
        m.rendre (4800);
        const float souffle = m.v.souffle;
        m.v.relacher (m.r, nullptr);
        const float max = brass ? 12.0f : 7.0f;
        EXPECT_FLOAT_EQ (m.v.fall.depth(), max);
        EXPECT_FLOAT_EQ (m.v.fall.time(), 0.8f);
        const float pas = 32.0f * max / (0.5f * 48000.0f);
        for (int k = 1; k <= 1000; ++k)
        {
            m.appel();
            const float chute = std::min ((float) k * pas, max);
            ASSERT_NEAR (cents (m.v.frequenceJouee, 440.0) / 100.0, -std::pow (chute / max, 1.4f) * max, 0.02) << k;
            if (k == 300)   // 0.2 s: the breath falls with the fall's long release, not windRelease's 0.1 s
                EXPECT_GT (m.v.souffle, 0.1f * souffle);
        }
        EXPECT_NEAR (cents (m.v.frequenceJouee, 440.0), -100.0 * max, 1.0);
    }
}

TEST (Vent, ScoopStartsFlatAndRisesInOneHundredFiftyMilliseconds)
{
    // Trumpet: 2 semitones; flute: 0.7 semitone; both over 50 + 100 x scoop ms.
    for (const int modele : { (int) ModelePhysique::brass, (int) ModelePhysique::flute })
    {
        Moteur m (modele, false, 32);
        m.e.params.set (windScoop, 1.0f);
        m.e.params.set (glide, 0.0f);
        m.e.params.set (vibDepth, 0.0f);
        m.bloc ({ juce::MidiMessage::noteOn (2, 69, (juce::uint8) 100) });
        const auto* v = m.active();
        ASSERT_NE (v, nullptr);
        const double profondeur = modele == ModelePhysique::brass ? 200.0 : 70.0;
        EXPECT_NEAR (cents (v->getVent().frequenceJouee, 440.0), -profondeur, 0.06 * profondeur) << modele;
        int blocs = 1;
        float avant = v->getVent().frequenceJouee;
        while (v->getVent().rapportGlisse != 1.0f && blocs < 1000)
        {
            m.bloc();
            ++blocs;
            EXPECT_GE (v->getVent().frequenceJouee, avant);
            avant = v->getVent().frequenceJouee;
        }
        EXPECT_NEAR (blocs * 32 / 48.0, 150.0, 1.0) << modele;
        EXPECT_NEAR (cents (v->getVent().frequenceJouee, 440.0), 0.0, 0.1);
    }
}

TEST (Vent, BrassLegatoOfThreeSemitonesStepsAndOfTwoGlidesSmoothly)
{
    // Distance (semitones) of the played pitch from the nearest semitone of the target, at its worst over the glide.
    const auto ecartMax = [] (int intervalle, bool& chromatique)
    {
        Moteur m (ModelePhysique::brass, true, 32);
        m.e.params.set (windSlur, 1.0f);
        m.e.params.set (glide, 0.0f);
        m.e.params.set (vibDepth, 0.0f);
        m.bloc ({ juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100) });
        m.rendre (0.2);
        m.bloc ({ juce::MidiMessage::noteOn (3, 60 + intervalle, (juce::uint8) 100) });
        const auto* v = m.active();
        chromatique = v != nullptr && v->getVent().slur.chromatique();
        double pire = 0.0;
        for (int k = 0; k < 200 && v != nullptr && v->getVent().rapportGlisse != 1.0f; ++k)
        {
            const double d = 12.0 * std::log2 (v->getVent().frequenceJouee / hz (60 + intervalle));
            pire = std::max (pire, std::abs (d - std::round (d)));
            m.bloc();
        }
        return pire;
    };
    bool chromatique = false;
    EXPECT_LT (ecartMax (3, chromatique), 0.1);
    EXPECT_TRUE (chromatique);
    EXPECT_GT (ecartMax (2, chromatique), 0.3);
    EXPECT_FALSE (chromatique);
}

TEST (Vent, BrassReleaseWithCrackModeOneAlwaysLeavesACrackForTheNextNote)
{
    Moteur m (ModelePhysique::brass, false, 64);
    m.e.params.set (windCrack, 1.0f);
    m.e.params.set (windCrackMode, 1.0f);
    for (int k = 0; k < 6; ++k)
    {
        m.bloc ({ juce::MidiMessage::noteOn (2, 62, (juce::uint8) 100) });
        if (k > 0)
        {
            // The request left by the last release is consumed by this note start, which cracks.
            EXPECT_EQ (m.e.craquementEnAttente, 0) << k;
            const PhysiqueVoice* v = nullptr;
            for (const auto* w : m.e.voix)
                if (w->isActive() && ! w->getVent().relache)
                    v = w;
            ASSERT_NE (v, nullptr);
            EXPECT_TRUE (v->getVent().craques.cracking()) << k;
            EXPECT_NE (v->getVent().craques.depth(), 0.0f) << k;
        }
        m.rendre (0.1);
        m.bloc ({ juce::MidiMessage::noteOff (2, 62) });
        EXPECT_EQ (m.e.craquementEnAttente, 1) << k;
        m.rendre (0.05);
    }
    // Crack mode 0 leaves no request.
    Moteur n (ModelePhysique::brass, false, 64);
    n.e.params.set (windCrack, 1.0f);
    n.bloc ({ juce::MidiMessage::noteOn (2, 62, (juce::uint8) 100) });
    n.rendre (0.1);
    n.bloc ({ juce::MidiMessage::noteOff (2, 62) });
    EXPECT_EQ (n.e.craquementEnAttente, 0);
}

TEST (Vent, ReleaseFreesTheVoiceAndARunawayResetsInPlace)
{
    for (const int modele : { (int) ModelePhysique::flute, (int) ModelePhysique::brass })
    {
        Moteur e (modele);
        e.bloc ({ juce::MidiMessage::noteOn (2, 67, (juce::uint8) 100) });
        e.rendre (0.2);
        ASSERT_EQ (e.nbActives(), 1);
        e.bloc ({ juce::MidiMessage::noteOff (2, 67) });
        e.rendre (1.5);
        EXPECT_EQ (e.nbActives(), 0) << modele;
    }
    for (const bool brass : { false, true })
    {
        Physique::ReglagesVent r;
        r.cuivre = brass;
        Modele m (r);
        m.rendre (3200);
        m.v.bore.tube[(size_t) m.v.bore.ecritureTube] = std::numeric_limits<float>::quiet_NaN();
        std::vector<float> x;
        for (int k = 0; k < 100; ++k)
            m.appel (&x);
        for (float v : x)
            ASSERT_TRUE (std::isfinite (v));
        EXPECT_TRUE (std::isfinite (m.v.perteEtat));
        EXPECT_GT (rms (x, x.size() - 1600, 1600), 1e-3) << brass;   // the held note sounds again from silence
    }
}

TEST (Vent, EveryWindRowAtItsExtremesStaysFinite)
{
    juce::Random alea (17);
    for (const int modele : { (int) ModelePhysique::flute, (int) ModelePhysique::brass })
        for (int i = 0; i < PhysiqueParams::nombre; ++i)
        {
            const auto& d = PhysiqueParams::desc (i);
            if (PhysiqueParams::famille (i) != PhysiqueParams::Famille::vent && i != gain && i != glide && i != vibDepth && i != vibRate
                && i != pressBright && i != playMono)
                continue;
            for (const float v : { d.minimum, d.maximum })
            {
                Moteur m (modele, false, 256);
                m.e.params.set (i, v);
                m.e.params.mods[(size_t) i].pressure.store (alea.nextFloat() * 2.0f - 1.0f);
                m.bloc ({ juce::MidiMessage::noteOn (2, 36, (juce::uint8) 127), juce::MidiMessage::noteOn (3, 96, (juce::uint8) 1),
                          juce::MidiMessage::channelPressureChange (2, 127), juce::MidiMessage::pitchWheel (3, 0) });
                for (int k = 0; k < 20; ++k)
                {
                    m.bloc();
                    ASSERT_TRUE (testsupport::allFinite (m.b)) << modele << " " << d.id << " = " << v;
                }
                m.bloc ({ juce::MidiMessage::noteOn (2, 48, (juce::uint8) 64), juce::MidiMessage::noteOff (2, 36),
                          juce::MidiMessage::noteOff (3, 96) });
                for (int k = 0; k < 10; ++k)
                {
                    m.bloc();
                    ASSERT_TRUE (testsupport::allFinite (m.b)) << modele << " " << d.id << " = " << v;
                }
            }
        }
}

TEST (Vent, NoAllocationWithSixteenVoices)
{
    for (const int modele : { (int) ModelePhysique::flute, (int) ModelePhysique::brass })
    {
        Moteur m (modele, false, 512);
        m.e.params.set (vibDepth, 20.0f);
        m.e.params.set (windClick, 1.0f);
        m.e.params.set (windFlutter, 0.5f);
        m.e.params.set (windGrit, 0.5f);
        m.e.params.set (windFall, 0.5f);
        m.e.params.set (windMute, 4.0f);
        m.e.params.set (windCrack, 1.0f);
        m.e.params.set (windCrackMode, 1.0f);
        m.e.params.mods[gain].pressure.store (0.2f);
        int actives = 0;
        const long allocations = mesures::allocationsAccordSeize (m, actives);
        EXPECT_EQ (actives, 16) << modele;
        EXPECT_EQ (allocations, 0) << modele;
        EXPECT_TRUE (testsupport::allFinite (m.b));
    }
}

// The values kept between calls follow their inputs: a model played at another rate, cutoff,
// kind and tuning, then prepared again, renders as a fresh one, and a cutoff moved mid-note
// takes hold at the next call.
TEST (Vent, KeptValuesFollowRateCutoffAndKind)
{
    for (const bool brass : { true, false })
    {
        SCOPED_TRACE (brass ? "brass" : "flute");
        Physique::ReglagesVent r = brass ? cuivre() : Physique::ReglagesVent {};
        r.coupure = 2000.0f;
        Modele frais (r, 330.0f);

        Physique::ReglagesVent autre = brass ? Physique::ReglagesVent {} : cuivre (3);
        autre.coupure = 2000.0f; // the same cutoff: only the rate tells the filter to change
        autre.windTune = 3.0f;
        autre.windGrit = 0.7f;
        Modele reutilise (autre, 500.0f);
        reutilise.v.preparer (44100.0);
        reutilise.v.demarrer (autre, 500.0f, 500.0f, 0.0f, 0.5f, 0.8f, 0.0f, nullptr);
        reutilise.rendre (2048);
        reutilise.r = r;
        reutilise.v.preparer (48000.0);
        reutilise.v.alea = frais.v.alea = 22222u; // the noise generators run on across notes
        reutilise.v.craques.semer (12345u);
        frais.v.craques.semer (12345u);
        reutilise.v.demarrer (r, 330.0f, 330.0f, 0.0f, 0.5f, 0.8f, 0.0f, nullptr);
        EXPECT_EQ (reutilise.rendre (4096), frais.rendre (4096));

        // Moving the cutoff mid-note changes the sound from the next call on.
        Modele bouge (r, 330.0f);
        bouge.rendre (2048);
        Modele reste (r, 330.0f);
        reste.rendre (2048);
        bouge.r.coupure = 600.0f;
        EXPECT_NE (bouge.rendre (64), reste.rendre (64));
    }
}

// Rendered before the block's noise draws ran as four generators side by side and before the
// open output filter stopped running: brass with every noise stage (grit, flutter, clicks, body,
// a mute), flute with chiff, flutter and grit, and brass through a closed filter; each held
// 0.3 s, then released for 0.3 s.
TEST (Vent, NoiseStagesAndOpenFilterSoundAsBefore)
{
    auto brass = cuivre (2);
    brass.windGrit = 0.6f;
    brass.windFlutter = 0.4f;
    brass.windClick = 0.8f;
    brass.windBody = 0.5f;
    brass.windNoise = 0.5f;
    brass.windMute = 2;
    Physique::ReglagesVent flute;
    flute.windFlutter = 0.5f;
    flute.windChiff = 0.8f;
    flute.windClick = 0.6f;
    flute.windGrit = 0.3f;
    auto ferme = cuivre();
    ferme.coupure = 1500.0f;
    ferme.resonance = 0.4f;
    struct Cas { const char* nom; Physique::ReglagesVent r; float f; uint64_t empreinte; };
    for (const auto& c : { Cas { "brass", brass, 233.08f, 0x9ece8f66d358f0c6ull }, Cas { "flute", flute, 587.33f, 0x83b4abec2da529cbull },
                           Cas { "closed filter", ferme, 349.23f, 0xa9c16d41205dbab1ull } })
    {
        Modele m (c.r, c.f);
        auto x = m.rendre (14400);
        m.v.relacher (m.r, nullptr);
        const auto y = m.rendre (14400);
        EXPECT_GT (rms (x, 4800, x.size()), 1e-3) << c.nom;
        x.insert (x.end(), y.begin(), y.end());
        EXPECT_EQ (testsupport::fingerprint (x), c.empreinte) << c.nom << ": 0x" << std::hex << testsupport::fingerprint (x);
    }
}

// Brass voices render four at a time, their loops side by side. Every case sounds to the bit as
// voice after voice: groups of four and a rest, blocks that are no multiple of 32, notes starting
// and ending mid-block, moving tube lengths, and the voices the lanes leave to run alone
// (flutter, clicks, a mute).
TEST (Vent, BrassVoicesSideBySideSoundAsVoiceByVoice)
{
    struct Cas
    {
        const char* nom;
        std::vector<std::pair<int, float>> reglages;
        int bloc;
    };
    const Cas cas[] = {
        { "plain", {}, 100 },
        { "no grit, a body", { { windGrit, 0.0f }, { windBody, 0.6f } }, 512 },
        { "flutter and clicks", { { windFlutter, 0.5f }, { windClick, 1.0f } }, 256 },
        { "wah mute, vibrato", { { windMute, 4.0f }, { vibDepth, 20.0f } }, 64 },
        { "cracks and falls", { { windCrack, 1.0f }, { windFall, 0.5f } }, 100 },
    };
    for (const Cas& c : cas)
    {
        Moteur alone ((int) ModelePhysique::brass, false, c.bloc), cote ((int) ModelePhysique::brass, false, c.bloc);
        alone.e.synth.sideBySide = false;
        for (Moteur* m : { &alone, &cote })
            for (const auto& [i, v] : c.reglages)
                m->e.params.set (i, v);
        const int accord[] = { 48, 55, 60, 64, 67, 71 };
        const int blocs = (int) (1.5 * 48000.0 / c.bloc);
        bool same = true;
        double energie = 0.0;
        for (int b = 0; b < blocs && same; ++b)
        {
            juce::MidiBuffer midi;
            if (b == 0)
                for (int k = 0; k < 6; ++k)
                    midi.addEvent (juce::MidiMessage::noteOn (1, accord[k], (juce::uint8) (40 + 15 * k)), (7 * k) % c.bloc);
            if (b == blocs / 3)
                for (int k = 0; k < 6; k += 2)
                    midi.addEvent (juce::MidiMessage::noteOff (1, accord[k]), (13 * k + 5) % c.bloc);
            // Fast repeated notes over the held ones.
            if (b % 4 == 1)
                midi.addEvent (juce::MidiMessage::noteOn (1, 74 + b % 3, (juce::uint8) 100), c.bloc / 3);
            if (b % 4 == 3)
                midi.addEvent (juce::MidiMessage::noteOff (1, 74 + (b - 2) % 3), c.bloc / 2);
            alone.e.processBlock (alone.b, midi);
            cote.e.processBlock (cote.b, midi);
            for (int ch = 0; ch < 2; ++ch)
                same = same && std::memcmp (alone.b.getReadPointer (ch), cote.b.getReadPointer (ch), sizeof (float) * (size_t) c.bloc) == 0;
            EXPECT_TRUE (same) << c.nom << ", block " << b;
            for (int i = 0; i < c.bloc; ++i)
                energie += (double) cote.b.getSample (0, i) * cote.b.getSample (0, i);
        }
        EXPECT_GT (energie, 1.0) << c.nom;
        EXPECT_GT (cote.e.synth.sideBySideGroups, 0) << c.nom;
        EXPECT_EQ (alone.e.synth.sideBySideGroups, 0) << c.nom;
    }
}

// The lanes run the output low-pass where a voice's cutoff closes it and leave it open where not,
// each voice to the bit as rendreBloc renders it, through a release into silence.
TEST (Vent, BrassLanesRunTheOutputFilterAsOneVoiceDoes)
{
    // No key click: a voice whose click sounds renders its output stages alone (the engine's case).
    Physique::ReglagesVent ouvert = cuivre(), ferme = cuivre (3);
    ouvert.windClick = ferme.windClick = 0.0f;
    ouvert.windGrit = 0.4f;
    ferme.coupure = 2500.0f;
    ferme.resonance = 0.6f;
    const Physique::ReglagesVent* r[3] = { &ferme, &ouvert, &ferme };
    const float f[3] = { 220.0f, 330.0f, 523.25f };
    Physique::Vent alone[3], cote[3];
    for (int k = 0; k < 3; ++k)
        for (Physique::Vent* v : { &alone[k], &cote[k] })
        {
            v->preparer (48000.0);
            v->demarrer (*r[k], f[k], f[k], 0.3f, 0.5f, 0.9f, 0.0f, nullptr);
        }
    bool same = true;
    for (int b = 0; b < 1500 && same; ++b)
    {
        const int n = b % 5 == 4 ? 17 : 32;
        if (b == 300)
            for (int k = 0; k < 3; ++k)
            {
                alone[k].relacher (*r[k], nullptr);
                cote[k].relacher (*r[k], nullptr);
            }
        float a[3][32] {}, c[3][32] {};
        Physique::Vent::TubeBlock blocs[3];
        Physique::Vent* modeles[3];
        Physique::Vent::TubeBlock* pointers[3];
        for (int k = 0; k < 3; ++k)
        {
            alone[k].accorder (*r[k]);
            alone[k].rendreBloc (*r[k], a[k], nullptr, n);
            cote[k].accorder (*r[k]);
            cote[k].startBlock (*r[k], blocs[k], n);
            modeles[k] = &cote[k];
            pointers[k] = &blocs[k];
            ASSERT_TRUE (! blocs[k].avecFlutter && cote[k].outputSideBySide (blocs[k]));
        }
        Physique::brassLoopsSideBySide (modeles, pointers, 3);
        for (int k = 0; k < 3; ++k)
            cote[k].shapeOutput (blocs[k]);
        Physique::outputsSideBySide (modeles, pointers, 3);
        for (int k = 0; k < 3; ++k)
        {
            cote[k].endBlock (blocs[k], c[k], nullptr);
            same = same && std::memcmp (a[k], c[k], sizeof (a[k])) == 0 && alone[k].crete == cote[k].crete
                   && alone[k].silence == cote[k].silence;
        }
        EXPECT_TRUE (same) << "block " << b;
        if (b == 100)
            EXPECT_GT (cote[0].crete, 1e-3f);
    }
    EXPECT_FALSE (cote[0].filtreContourne);
    EXPECT_TRUE (cote[1].filtreContourne);
    EXPECT_GT (cote[0].silence, 0);
}
