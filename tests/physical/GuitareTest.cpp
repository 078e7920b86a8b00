// The guitar string on its own (decay, fret slide, beat, buzz, pluck position, slide squeak, pan,
// the damped re-pluck) and through its engine (pitch of both string kinds, release, legato,
// every row at its extremes, no allocation).
#include "engines/physical/Guitare.h"
#include "engines/physical/PhysiqueEngine.h"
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

constexpr double pi = 3.141592653589793;
// Distance from ref to f in cents, positive when f is higher; an octave is 1200.
double cents (double f, double ref) { return 1200.0 * std::log2 (f / ref); }
// Note 69 is 440 Hz. Fractional notes are allowed, which the slide test uses to move smoothly
// between semitones.
float hz (double note) { return (float) (440.0 * std::exp2 ((note - 69.0) / 12.0)); }

/** One string at 48 kHz played in calls of 32 samples. */
struct Corde
{
    // The string is already plucked when the constructor returns, so a test's first rendre holds
    // the attack. The settings are copied into r: changing the caller's object afterwards has no
    // effect on rendre.
    explicit Corde (const Physique::ReglagesGuitare& reglages = {}, float f = 110.0f, float v = 0.8f) : r (reglages)
    {
        g.preparer (48000.0);
        g.demarrer (r, f, f, 0.0f, 0.5f, v, 1.0f, 0.0f);
    }
    /** Renders n samples (a multiple of 32); `avant` runs before each call. */
    template <typename F>
    std::vector<float> rendre (int n, F avant)
    {
        // Only the left channel is kept; the right one is rendered and dropped.
        std::vector<float> out;
        float gauche[32], droite[32];
        for (int fait = 0; fait < n; fait += 32)
        {
            std::fill (gauche, gauche + 32, 0.0f);
            std::fill (droite, droite + 32, 0.0f);
            // The callback gets the number of samples already rendered and runs before the tuning,
            // so a frequency it sets counts in this very call.
            avant (fait);
            g.accorder (r);
            g.rendreBloc (r, gauche, droite, 32);
            out.insert (out.end(), gauche, gauche + 32);
        }
        return out;
    }
    std::vector<float> rendre (int n) { return rendre (n, [] (int) {}); }
    Physique::ReglagesGuitare r;
    Physique::Guitare g;
};

/** Amplitude of frequency f in x[a .. a + n) (Hann window). */
double amplitude (const std::vector<float>& x, size_t a, size_t n, double f, double sr)
{
    // Correlates the windowed signal with a cosine and a sine at f, which gives a size that
    // doesn't depend on phase. The sum isn't divided by n, so only ratios between windows of equal
    // length mean anything.
    double re = 0, im = 0;
    for (size_t i = 0; i < n && a + i < x.size(); ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (2 * pi * (double) i / (double) (n - 1));
        re += w * x[a + i] * std::cos (2 * pi * f * (double) i / sr);
        im -= w * x[a + i] * std::sin (2 * pi * f * (double) i / sr);
    }
    return std::hypot (re, im);
}

struct Moteur : mesures::Banc
{
    explicit Moteur (double sr = 48000.0, int bloc = 256) : Banc (ModelePhysique::guitar, sr, bloc) {}
    // The first sounding voice, or nullptr when all are silent. Tests with a single note use it to
    // reach the string's inner state.
    PhysiqueVoice* active() const
    {
        for (auto* v : e.voix)
            if (v->isActive())
                return v;
        return nullptr;
    }
};
} // namespace

TEST (Guitare, NamesOfTheStringAndPluckKinds)
{
    EXPECT_STREQ (Physique::nomCordeGtr (0), "NYLON");
    EXPECT_STREQ (Physique::nomCordeGtr (1), "STEEL");
    const char* attaques[4] = { "FINGER", "NAIL", "PICK", "THUMB" };
    for (int k = 0; k < 4; ++k)
        EXPECT_STREQ (Physique::nomAttaqueGtr (k), attaques[k]);
}

TEST (Guitare, PitchOfNylonAndSteelFromE2Up)
{
    // Through the engine and its body at the start values: the two polarisations lie 2.4 cents
    // apart and the attack drift adds up to 1.8 cents, so the heard pitch stays within 5 cents.
    for (const int corde : { 0, 1 })
        for (const int note : { 40, 45, 52, 57, 64, 69, 76, 84 })
        {
            // A new engine for each note, so no earlier string rings into the measurement.
            Moteur m;
            m.e.params.set (gtrString, (float) corde);
            m.bloc ({ juce::MidiMessage::noteOn (2, note, (juce::uint8) 90) });
            // The first quarter second is thrown away to keep the attack out of the pitch reading.
            m.rendre (0.25);
            const auto x = m.rendre (0.5);
            const double f = pic (x, hz (note), 48000.0);
            EXPECT_NEAR (cents (f, hz (note)), 0.0, 5.0) << Physique::nomCordeGtr (corde) << " note " << note;
            EXPECT_GT (rms (x, 0, x.size()), 1e-4) << note;
        }
    // One tuning for both loops and no drift: the string itself is in tune to half a cent,
    // stiff or not, up to the top of the neck.
    for (const int corde : { 0, 1 })
        for (const float raideur : { 0.0f, 1.0f })
            for (const int note : { 40, 52, 64, 76, 88, 96 })
            {
                Physique::ReglagesGuitare r;
                r.gtrString = corde;
                r.gtrBeat = 0.0f;
                r.gtrDrift = 0.0f;
                r.gtrStiff = raideur;
                Corde c (r, hz (note), 0.7f);
                // 0.2 s are skipped and the next 0.5 s measured, here on the bare string without
                // the body.
                c.rendre (9600);
                const auto x = c.rendre (24000);
                EXPECT_NEAR (cents (pic (x, hz (note), 48000.0), hz (note)), 0.0, 0.5)
                    << Physique::nomCordeGtr (corde) << " stiffness " << raideur << " note " << note;
            }
}

TEST (Guitare, FirstPartialDecayFollowsTheDecayRow)
{
    // One polarisation only (angle 1, no beat, no fret loss): the fundamental dies in T0 = 0.3 x 100^decay.
    for (const float decay : { 0.2f, 0.4f })
    {
        Physique::ReglagesGuitare r;
        r.gtrDecay = decay;
        r.gtrAngle = 1.0f;
        r.gtrBeat = 0.0f;
        r.gtrFret = 0.0f;
        r.gtrDrift = 0.0f;
        Corde c (r, 110.0f);
        const auto x = c.rendre (48000 * 2);
        // Both windows last 0.2 s and start 0.2 s and 1.2 s into the note. They lie exactly one
        // second apart, so the level difference in dB is already the slope per second.
        const double a1 = amplitude (x, 9600, 9600, 110.0, 48000.0), a2 = amplitude (x, 57600, 9600, 110.0, 48000.0);
        const double pente = 20.0 * std::log10 (a1 / a2) / 1.0;   // dB per second
        const double t60 = 60.0 / pente;
        // Decay 0.2 should give 0.3 x 100^0.2 = 0.75 s and decay 0.4 about 1.89 s; the measured
        // time may be off by 20 %.
        EXPECT_NEAR (t60 / (0.3 * std::pow (100.0, decay)), 1.0, 0.2) << decay;
    }
}

TEST (Guitare, FretSlideIsContinuousAtZeroAndSteppedAtOne)
{
    struct Cas { float bend; float demiTons; float attendu; };
    // At bend 0 the offset passes unchanged. At bend 1 it snaps to the nearest semitone, 0.7 to 1
    // and 1.2 to 1, while 0.5 lies midway between two frets and stays 0.5.
    const Cas cas[] = {
        { 0.0f, 0.3f, 0.3f }, { 0.0f, 0.7f, 0.7f }, { 0.0f, 1.5f, 1.5f },
        { 1.0f, 0.3f, 0.0f }, { 1.0f, 0.7f, 1.0f }, { 1.0f, 1.2f, 1.0f }, { 1.0f, 1.8f, 2.0f }, { 1.0f, 0.5f, 0.5f },
    };
    for (const auto& k : cas)
    {
        Physique::ReglagesGuitare r;
        r.gtrBend = k.bend;
        r.gtrDrift = 0.0f;
        Corde c (r, 110.0f);
        // Sets the sounding target away from the fretted pitch by hand; accorder then works out
        // frequenceJouee from the two, without any rendering in between.
        c.g.frequence = 110.0f * std::exp2 (k.demiTons / 12.0f);
        c.g.frequenceDoigtee = 110.0f;
        c.g.accorder (r);
        EXPECT_NEAR (12.0 * std::log2 (c.g.frequenceJouee / 110.0), k.attendu, 1e-3) << k.bend << " " << k.demiTons;
    }
}

TEST (Guitare, NoBeatTunesBothPolarisationsAlike)
{
    for (const float beat : { 0.0f, 1.0f })
    {
        Physique::ReglagesGuitare r;
        r.gtrBeat = beat;
        Corde c (r, 220.0f);
        c.rendre (320);
        // Compares the frequencies the two loops were last tuned to, not the sound: at beat 1 loop
        // A lies 6 cents above loop B, at beat 0 they agree.
        const double ecart = cents (c.g.boucleA.derniereFrequence, c.g.boucleB.derniereFrequence);
        EXPECT_NEAR (ecart, 6.0 * beat, 0.05) << beat;
    }
}

TEST (Guitare, FretBuzzRattles)
{
    // Brightness (first difference against the signal) late in the note, with and without the fret.
    double clarte[2] {};
    for (const int avecBuzz : { 0, 1 })
    {
        Physique::ReglagesGuitare r;
        r.gtrBuzz = avecBuzz ? 0.95f : 0.0f;
        Corde c (r, 82.4f, 1.0f);
        const auto x = c.rendre (48000);
        double d = 0, s = 0;
        for (size_t i = 24000; i < x.size(); ++i)
        {
            // The difference of neighbouring samples grows with frequency. Its energy divided by
            // the signal's energy therefore rises with the share of highs and doesn't depend on
            // loudness.
            d += (double) (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
            s += (double) x[i] * x[i];
        }
        for (float v : x)
            ASSERT_TRUE (std::isfinite (v));
        // The floor keeps a string that has died out completely from dividing by zero.
        clarte[avecBuzz] = d / std::max (s, 1e-30);
    }
    EXPECT_GT (clarte[1], 1.5 * clarte[0]);
}

TEST (Guitare, PluckPositionBelowTheEdgePlucksAtTwoPercent)
{
    struct Cas { float position; float f; float attendu; };
    // The expected delay is half the position times the period, with the fraction held at 0.02 or
    // more: 0.5 at 110 Hz gives 0.25 x 436.4 = 109.1 samples, while 0.039 would give 0.0195 and is
    // raised to 0.02. At 2000 Hz that is only 0.48 sample, so the lower limit of 1.5 samples
    // applies.
    const Cas cas[] = { { 0.01f, 110.0f, 0.02f * 48000.0f / 110.0f }, { 0.039f, 220.0f, 0.02f * 48000.0f / 220.0f },
                        { 0.5f, 110.0f, 0.25f * 48000.0f / 110.0f }, { 0.01f, 2000.0f, 1.5f } };
    for (const auto& k : cas)
    {
        Physique::ReglagesGuitare r;
        r.gtrPosition = k.position;
        r.gtrDrift = 0.0f;
        Corde c (r, k.f);
        // With no played frequency set, the second pluck still has to find its delay from
        // frequence.
        c.g.frequenceJouee = 0.0f;
        c.g.frequence = k.f;
        c.g.pincer (r, 1.0f);
        EXPECT_NEAR (c.g.retardPosition, k.attendu, 1e-3f * k.attendu) << k.position << " " << k.f;
    }
}

TEST (Guitare, SlideSqueaksOnlyBelowMiddleC)
{
    // A fast slide of an octave with and without the squeak: from note 60 up the outputs match
    // once the contact noise is over; low on the neck they differ.
    const auto glisser = [] (float note, float slide)
    {
        Physique::ReglagesGuitare r;
        r.gtrSlide = slide;
        r.gtrDrift = 0.0f;
        Corde c (r, hz (note));
        // Target and fretted pitch move together, so this is a finger sliding along the neck and
        // not a bend away from a fret. The note climbs 12 semitones over the half second.
        return c.rendre (24000, [&] (int fait) { c.g.frequence = c.g.frequenceDoigtee = hz (note + 12.0f * (float) fait / 24000.0f); });
    };
    const auto haut1 = glisser (60, 1.0f), haut0 = glisser (60, 0.0f);
    const auto bas1 = glisser (40, 1.0f), bas0 = glisser (40, 0.0f);
    double ecartHaut = 0, ecartBas = 0;
    // The first 2400 samples, 50 ms, hold the contact noise and are left out.
    for (size_t i = 2400; i < haut1.size(); ++i)
    {
        ecartHaut = std::max (ecartHaut, (double) std::abs (haut1[i] - haut0[i]));
        ecartBas = std::max (ecartBas, (double) std::abs (bas1[i] - bas0[i]));
    }
    // Exact equality is meant: above the limit the slide row may not alter a single sample, and
    // two renderings of the same settings must be identical.
    EXPECT_EQ (ecartHaut, 0.0);
    EXPECT_GT (ecartBas, 1e-4);
}

TEST (Guitare, WidthZeroPutsEveryNoteInTheCentre)
{
    for (const float note : { 40.0f, 64.0f, 88.0f })
    {
        Physique::ReglagesGuitare r;
        r.width = 0.0f;
        Corde c (r, hz (note));
        // Equal gains of sqrt(0.5), about 0.707, keep the summed power at 1 in the centre.
        EXPECT_NEAR (c.g.gainGauche, std::sqrt (0.5f), 1e-6f);
        EXPECT_NEAR (c.g.gainDroite, std::sqrt (0.5f), 1e-6f);
        // The new width reaches the gains through accorder alone, with no new pluck. Low notes
        // then lean left and high ones right; note 64 falls between the two limits and isn't
        // checked.
        r.width = 1.0f;
        c.g.accorder (r);
        if (note < 55.0f)
            EXPECT_GT (c.g.gainGauche, c.g.gainDroite);
        else if (note > 70.0f)
            EXPECT_LT (c.g.gainGauche, c.g.gainDroite);
    }
}

TEST (Guitare, NewPluckOnARingingStringDampsItTo35Percent)
{
    Corde c;
    c.rendre (9600);
    // Copies, because the next demarrer rewrites the lines in place.
    const std::vector<float> avantA = c.g.boucleA.ligne, avantB = c.g.boucleB.ligne;
    const float perte = c.g.boucleB.perteEtat;
    // The damping applies only to a string that still sounds, so this has to hold before the
    // second pluck.
    ASSERT_TRUE (c.g.sonne());
    // Nothing is rendered after this pluck, so the lines still hold just the damped old wave,
    // sample for sample.
    c.g.demarrer (c.r, 110.0f, 110.0f, 0.0f, 0.5f, 0.8f, 1.0f, 0.0f);
    for (size_t i = 0; i < avantA.size(); ++i)
    {
        ASSERT_FLOAT_EQ (c.g.boucleA.ligne[i], 0.35f * avantA[i]);
        ASSERT_FLOAT_EQ (c.g.boucleB.ligne[i], 0.35f * avantB[i]);
    }
    // The loss filter's memory is scaled by the same factor as the line, which keeps the two in
    // step.
    EXPECT_FLOAT_EQ (c.g.boucleB.perteEtat, 0.35f * perte);
    // A released string starts from silence.
    c.g.relacher (c.r);
    // After relacher the same call takes the other path: the old wave is dropped, not scaled by
    // 0.35.
    c.g.demarrer (c.r, 110.0f, 110.0f, 0.0f, 0.5f, 0.8f, 1.0f, 0.0f);
    EXPECT_EQ (*std::max_element (c.g.boucleA.ligne.begin(), c.g.boucleA.ligne.end()), 0.0f);
}

TEST (Guitare, FingerReleaseStopsQuicklyAtZeroAndRingsOnAtOne)
{
    for (const float rel : { 0.0f, 1.0f })
    {
        Moteur m;
        m.e.params.set (gtrRelease, rel);
        m.bloc ({ juce::MidiMessage::noteOn (2, 52, (juce::uint8) 110) });
        m.rendre (0.3);
        auto* v = m.active();
        ASSERT_NE (v, nullptr);
        // Level just before the release, the reference for how much still rings 0.2 s later.
        const float crete = v->getGuitare().crete;
        m.bloc ({ juce::MidiMessage::noteOff (2, 52) });
        m.rendre (0.2);
        if (rel == 0.0f)
            EXPECT_FALSE (v->isActive()) << "the finger stops the string within about 50 ms";
        else
        {
            ASSERT_TRUE (v->isActive());
            // At release 1 more than half the level must be left after 0.2 s, and the voice must
            // still be in use a second after that.
            EXPECT_GT (v->getGuitare().crete, 0.5f * crete);
            m.rendre (1.0);
            EXPECT_TRUE (v->isActive());
        }
    }
}

TEST (Guitare, HardStopClearsTheString)
{
    Moteur m;
    m.bloc ({ juce::MidiMessage::noteOn (2, 52, (juce::uint8) 110) });
    m.rendre (0.1);
    auto* v = m.active();
    ASSERT_NE (v, nullptr);
    // False means no tail: the voice has to be free on return, without another block being
    // rendered. Called on the voice directly, so nothing else in the engine takes part.
    v->noteStopped (false);
    EXPECT_FALSE (v->isActive());
    EXPECT_TRUE (v->getGuitare().relache);
    EXPECT_EQ (v->getGuitare().crete, 0.0f);
}

TEST (Guitare, PluckFollowsVelocityOverThirtyDecibels)
{
    // The pluck's amplitude is 10^(-1.5 (1 - v)): full at velocity 1, -30 dB at 0.
    struct Cas { int velocite; float v; } cas[] = { { 1, 1.0f / 127.0f }, { 40, 40.0f / 127.0f }, { 64, 64.0f / 127.0f },
                                                    { 120, 120.0f / 127.0f }, { 127, 1.0f } };
    for (const auto& c : cas)
    {
        SCOPED_TRACE (c.velocite);
        Moteur m;
        m.bloc ({ juce::MidiMessage::noteOn (2, 52, (juce::uint8) c.velocite) });
        auto* v = m.active();
        ASSERT_NE (v, nullptr);
        const float vel = v->getGuitare().velocite;
        // The MIDI velocity may shift slightly on its way to the voice. The amplitude below is
        // therefore worked out from the velocity the voice holds, which allows a much tighter
        // check; at velocity 64 it is about 10^(-0.744) = 0.18.
        EXPECT_NEAR (vel, c.v, 0.005f);
        EXPECT_NEAR (v->getGuitare().amplitude, std::pow (10.0f, -1.5f * (1.0f - vel)), 1e-5f);
    }

    // Heard through the engine: E3 at velocity 40 and at 120 lie about 19 dB apart (the pluck's
    // brightness moves with velocity too, so the peaks differ a little from the amplitudes).
    const auto crete = [] (int velocite)
    {
        Moteur m;
        m.bloc ({ juce::MidiMessage::noteOn (2, 52, (juce::uint8) velocite) });
        const auto x = m.rendre (0.5);
        float p = 0.0f;
        for (float s : x)
            p = std::max (p, std::abs (s));
        return 20.0 * std::log10 ((double) p);
    };
    // By the formula the gap is 30 x 80 / 127 = 18.9 dB; the limits of 17 and 21 leave room for
    // the change in brightness.
    const double ecart = crete (120) - crete (40);
    EXPECT_GE (ecart, 17.0);
    EXPECT_LE (ecart, 21.0);
}

TEST (Guitare, LegatoReplucksAQuarterAtGlideZeroAndOnlyGlidesAtTen)
{
    for (const float g : { 0.0f, 10.0f })
    {
        // Blocks of 32 samples let the test look at the string right after the legato note, before
        // a short glide has ended.
        Moteur m (48000.0, 32);
        m.e.params.set (playMono, 1.0f);
        m.e.params.set (playLegato, 1.0f);
        m.e.params.set (glide, g);
        m.bloc ({ juce::MidiMessage::noteOn (2, 52, (juce::uint8) 100) });
        m.rendre (0.2);
        auto* v = m.active();
        ASSERT_NE (v, nullptr);
        const float premiere = v->getGuitare().amplitude;
        const float vel = v->getGuitare().velocite;
        EXPECT_NEAR (premiere, std::pow (10.0f, -1.5f * (1.0f - vel)), 1e-5f);
        m.bloc ({ juce::MidiMessage::noteOn (3, 55, (juce::uint8) 40) });
        // Legato must keep the same voice; a second one would have its own amplitude and no glide
        // to look at.
        ASSERT_EQ (m.active(), v);
        if (g == 0.0f)
        {
            // The quarter is taken from the first pluck and not from the new velocity: velocity
            // 100 gives 0.48 and so 0.12 here, where velocity 40 alone would give about 0.094.
            EXPECT_NEAR (v->getGuitare().amplitude, 0.25f * premiere, 1e-5f);
            EXPECT_EQ (v->getGuitare().rapportGlisse, 1.0f);
        }
        else
        {
            EXPECT_EQ (v->getGuitare().amplitude, premiere);
            // The ratio scales the new pitch, so going up from note 52 to 55 it begins below 1 and
            // climbs.
            EXPECT_LT (v->getGuitare().rapportGlisse, 1.0f);
            m.rendre (0.011);
            // After 11 ms the glide must have landed on exactly 1, or the note would stay out of
            // tune.
            EXPECT_EQ (v->getGuitare().rapportGlisse, 1.0f);
        }
        // Re-plucked or only glided, the string ends on the new note.
        const auto x = m.rendre (0.4);
        EXPECT_NEAR (cents (pic (x, hz (55), 48000.0), hz (55)), 0.0, 5.0);
    }
}

TEST (Guitare, EveryGuitarRowAtItsExtremesStaysFinite)
{
    // A fixed seed repeats the same modulation amounts on every run, so a failure can be
    // reproduced.
    juce::Random alea (18);
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
    {
        const auto& d = PhysiqueParams::desc (i);
        // Besides the guitar's own family, the shared rows named here are tested too; rows of the
        // other models are skipped.
        if (PhysiqueParams::famille (i) != PhysiqueParams::Famille::guitare && i != gain && i != glide && i != vibDepth && i != vibRate && i != width)
            continue;
        for (const float v : { d.minimum, d.maximum })
        {
            Moteur m (48000.0, 256);
            m.e.params.set (i, v);
            // Pressure and pitch bend each move the row by a random amount from -1 to 1, so the
            // extreme value is also pushed past its end or back from it.
            m.e.params.mods[(size_t) i].pressure.store (alea.nextFloat() * 2.0f - 1.0f);
            m.e.params.mods[(size_t) i].pitchbend.store (alea.nextFloat() * 2.0f - 1.0f);
            // A low note at full velocity and a high one at the softest, one with full pressure
            // and the other bent fully up, so the row meets opposite ends of the range at once.
            m.bloc ({ juce::MidiMessage::noteOn (2, 40, (juce::uint8) 127), juce::MidiMessage::noteOn (3, 96, (juce::uint8) 1),
                      juce::MidiMessage::channelPressureChange (2, 127), juce::MidiMessage::pitchWheel (3, 16383) });
            for (int k = 0; k < 20; ++k)
            {
                m.bloc();
                ASSERT_TRUE (testsupport::allFinite (m.b)) << d.id << " = " << v;
            }
            // The release runs through other code than the held note, so the finite check goes on
            // after it.
            m.bloc ({ juce::MidiMessage::noteOff (2, 40), juce::MidiMessage::noteOff (3, 96) });
            for (int k = 0; k < 8; ++k)
            {
                m.bloc();
                ASSERT_TRUE (testsupport::allFinite (m.b)) << d.id << " = " << v;
            }
        }
    }
}

TEST (Guitare, NoAllocationWithSixteenVoices)
{
    Moteur m (48000.0, 512);
    m.e.params.set (vibDepth, 20.0f);
    m.e.params.set (gtrBuzz, 0.5f);
    m.e.params.set (gtrSymp, 1.0f);
    m.e.params.mods[gain].pressure.store (0.2f);
    m.e.params.mods[gtrSize].pressure.store (0.5f);
    // The events are added before counting begins, because filling a MidiBuffer can allocate.
    juce::MidiBuffer on, off, vide;
    for (int v = 0; v < 16; ++v)
    {
        // Channels 2 to 16 make 15, so the sixteenth note goes back to channel 2 and shares it
        // with the first. The notes run from 40 to 70 in whole tones.
        on.addEvent (juce::MidiMessage::noteOn (2 + v % 15, 40 + 2 * v, (juce::uint8) 100), 0);
        on.addEvent (juce::MidiMessage::channelPressureChange (2 + v % 15, 20 + 6 * v), 1);
        off.addEvent (juce::MidiMessage::noteOff (2 + v % 15, 40 + 2 * v), 0);
    }
    // These two blocks aren't counted: whatever is set up once for the first notes happens here.
    m.e.processBlock (m.b, on);
    m.e.processBlock (m.b, vide);
    long allocations = 0;
    {
        testsupport::ScopedAllocationCount compte;
        for (int i = 0; i < 4; ++i)
            m.e.processBlock (m.b, vide);
        // Releasing all the notes and plucking them again is counted as well, not just steady
        // playing.
        m.e.processBlock (m.b, off);
        m.e.processBlock (m.b, on);
        m.e.processBlock (m.b, vide);
        // Read while the counter is still alive; the checks come after its scope, so they add
        // nothing to the count.
        allocations = compte.count();
    }
    EXPECT_EQ (allocations, 0);
    EXPECT_TRUE (testsupport::allFinite (m.b));
}

TEST (Guitare, NoOffsetWhileHeldOrAfterReleaseOnEveryKey)
{
    // Through the whole engine, body included: the mean of a held note is a small part of its
    // level, and the ringing tail after release has no offset left.
    for (int key = 0; key < 128; ++key)
    {
        // A new engine per key, so an offset left by one key can't be blamed on the next.
        Moteur m;
        m.bloc ({ juce::MidiMessage::noteOn (2, key, (juce::uint8) 100) });
        const auto tenue = m.rendre (0.7);
        m.bloc ({ juce::MidiMessage::noteOff (2, key) });
        const auto queue = m.rendre (1.0);
        double somme = 0.0, carres = 0.0;
        const size_t debut = 9600;   // 0.2 s in
        for (size_t i = debut; i < tenue.size(); ++i)
        {
            somme += tenue[i];
            carres += (double) tenue[i] * tenue[i];
        }
        const double n = (double) (tenue.size() - debut), moyenne = somme / n, niveau = std::sqrt (carres / n);
        // The mean may reach 2 % of the level. The floor of 1e-4 takes over below a level of
        // 0.005, where 2 % would be stricter than the limit used after release.
        EXPECT_LT (std::abs (moyenne), std::max (0.02 * niveau, 1e-4)) << "key " << key << " held, level " << niveau;
        double fin = 0.0;
        // Averages the last 12000 samples, 0.25 s, of the one-second tail; the string's swings
        // largely cancel and a constant offset remains.
        for (size_t i = queue.size() - 12000; i < queue.size(); ++i)
            fin += queue[i];
        EXPECT_LT (std::abs (fin / 12000.0), 0.0001) << "key " << key << " after release";
    }
}

TEST (Guitare, BothPolarisationsSoundAsBeforeWhenStepTogether)
{
    // Hashes of the left and right channels rendered by the string as it stepped its two loops one
    // after the other: buzzing against the fret, gliding (the loops' lengths move every sample) and
    // plain, over a pluck, a re-pluck on the ringing string and a release (recorded again once a
    // released string waited 50 ms of quiet before its fade, in place of 20).
    struct Cas
    {
        // Shown by SCOPED_TRACE, so a mismatch names the case it came from.
        const char* nom;
        float buzz, beat, stiff, vibrato, glisse;
        uint64_t attendu;
    };
    const Cas cas[] = {
        { "plain", 0.0f, 0.4f, 0.35f, 0.0f, 0.0f, 0xc4acc509ce167dfbull },
        { "buzz", 0.95f, 1.0f, 1.0f, 0.0f, 0.0f, 0x9562edb03e1790ccull },
        { "glide", 0.3f, 0.7f, 0.6f, 40.0f, 0.004f, 0x1dcf9a220f45c56aull },
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE (c.nom);
        Physique::ReglagesGuitare r;
        r.gtrBuzz = c.buzz;
        r.gtrBeat = c.beat;
        r.gtrStiff = c.stiff;
        r.vibDepth = c.vibrato;
        Physique::Guitare g;
        g.preparer (48000.0);
        // With a glide the string starts at 0.7 of its pitch and rises; the re-pluck further down
        // starts at 1.3 and falls, so the loops both shorten and lengthen. Without one the ratio
        // is 1.
        g.demarrer (r, 98.0f, 98.0f, 0.0f, 0.5f, 0.9f, c.glisse > 0.0f ? 0.7f : 1.0f, c.glisse);
        uint64_t h = 1469598103934665603ull;
        float crete = 0.0f;
        const auto melanger = [&h] (float v) {
            uint32_t bits;
            // Copies the float's bits without converting, so a difference in the last bit counts,
            // and so does the sign of a zero.
            std::memcpy (&bits, &v, sizeof (bits));
            // Xor first and then multiply, so the result depends on the order of the samples as
            // well as on their values. Left and right go in by turns, which also catches swapped
            // channels.
            h = (h ^ bits) * 1099511628211ull;
        };
        // 1500 calls of 32 samples make one second: the re-pluck falls at sample 16000 while the
        // string rings, the release at 32000.
        for (int bloc = 0; bloc < 1500; ++bloc)
        {
            if (bloc == 500)
                g.demarrer (r, 146.8f, 146.8f, 0.0f, 0.5f, 0.7f, c.glisse > 0.0f ? 1.3f : 1.0f, c.glisse);
            if (bloc == 1000)
                g.relacher (r);
            float gauche[32] {}, droite[32] {};
            g.accorder (r);
            g.rendreBloc (r, gauche, droite, 32);
            for (int i = 0; i < 32; ++i)
            {
                melanger (gauche[i]);
                melanger (droite[i]);
                crete = std::max (crete, std::abs (gauche[i]));
            }
        }
        // A silent string would hash to a steady value too; this makes sure there was sound to
        // compare.
        EXPECT_GT (crete, 0.01f);
        // The hash is printed in hex on failure, in the form the table uses. Any change to the
        // arithmetic or its order can alter it, even when the ear would hear no difference.
        EXPECT_EQ (h, c.attendu) << std::hex << h;
    }
}
