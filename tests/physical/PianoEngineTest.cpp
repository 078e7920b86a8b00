// The acoustic piano through its engine: MIDI pedals, key counts, the per-key tune column,
// repeatable renders, the resonance send without allocation, every piano row at its extremes,
// and a pitch check against recorded piano notes.
#include "engines/physical/PhysiqueEngine.h"
#include "support/TestSupport.h"
#include "physical/MesuresSon.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_dsp/juce_dsp.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace PhysIdx;

namespace
{
using mesures::pic;
using mesures::rms;
constexpr double pi = 3.141592653589793;

struct Piano : mesures::Banc
{
    explicit Piano (double sr = 48000.0, int bloc = 512) : Banc (ModelePhysique::piano, sr, bloc) {}
};

/** The pitch as the median over partials 1..4 of (partial frequency / m): a single partial can be
    pulled off by the beating of unison strings. */
double hauteurNote (const std::vector<float>& x, double f, double sr)
{
    std::vector<double> v;
    for (int m = 1; m <= 4; ++m)
        v.push_back (pic (x, m * f, sr) / m);
    std::sort (v.begin(), v.end());
    // Mean of the two middle values of four, so one stray partial on either side has no effect:
    // 261.6, 261.7, 261.8 and 270 give 261.75.
    return 0.5 * (v[1] + v[2]);
}

// Mean frequency of the first 8192 samples weighted by spectral magnitude, a measure of
// brightness. Shorter input is padded with zeros, and silence returns 0 instead of dividing by
// zero.
double centroide (const std::vector<float>& x, double sr)
{
    const int n = 8192;
    juce::dsp::FFT fft (13);
    std::vector<float> buf ((size_t) (2 * n), 0.0f);
    for (int i = 0; i < n && i < (int) x.size(); ++i)
        buf[(size_t) i] = x[(size_t) i] * (float) (0.5 - 0.5 * std::cos (2 * pi * i / (n - 1)));
    fft.performFrequencyOnlyForwardTransform (buf.data());
    double s = 0, w = 0;
    // Starts at 1 because a constant offset would add weight at 0 Hz and pull the mean down. Bin k
    // lies at k * sr / n, so bins are 5.86 Hz apart at 48 kHz.
    for (int k = 1; k < n / 2; ++k)
    {
        s += (double) buf[(size_t) k] * k * sr / n;
        w += buf[(size_t) k];
    }
    return w > 0 ? s / w : 0;
}
} // namespace

TEST (PianoEngine, PlaysAndTheSustainPedalKeepsAReleasedNoteRinging)
{
    const auto apres = [] (bool pedale)
    {
        Piano p;
        if (pedale)
            p.bloc ({ juce::MidiMessage::controllerEvent (1, 64, 127) });
        p.bloc ({ juce::MidiMessage::noteOn (2, 48, (juce::uint8) 100) });
        const auto tenu = p.rendre (0.3);
        EXPECT_GT (rms (tenu, 0, tenu.size()), 1e-3);
        p.bloc ({ juce::MidiMessage::noteOff (2, 48, (juce::uint8) 64) });
        const auto x = p.rendre (1.1);
        for (float v : x)
            EXPECT_TRUE (std::isfinite (v));
        // Level over 100 ms, starting 0.95 s after the release, when a damped note should have
        // died away.
        return rms (x, (size_t) (0.95 * 48000), 4800);
    };
    const double avec = apres (true), sans = apres (false);
    // 20 dB is a factor of ten in amplitude. The floor of 1e-12 keeps the ratio finite if the
    // damped note has faded to exact zeros.
    EXPECT_GT (20 * std::log10 (avec / std::max (sans, 1e-12)), 20.0);
}

TEST (PianoEngine, ControllerClearsKeyCountsAndVoicesEnd)
{
    Piano p;
    p.bloc ({ juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), juce::MidiMessage::noteOn (3, 64, (juce::uint8) 100) });
    EXPECT_EQ (p.e.pianoStages.notesTenues[60], 1);
    // Sent on channel 1 yet clears the keys held on channels 2 and 3, so the note-offs that follow
    // arrive with their counts already at zero.
    p.bloc ({ juce::MidiMessage::controllerEvent (1, 120, 0) });
    EXPECT_EQ (p.e.pianoStages.notesTenues[60], 0);
    EXPECT_EQ (p.e.pianoStages.notesTenues[64], 0);
    // Released notes end: every voice is free within a few seconds.
    p.bloc ({ juce::MidiMessage::noteOff (2, 60), juce::MidiMessage::noteOff (3, 64) });
    p.rendre (3.0);
    for (auto* v : p.e.voix)
        EXPECT_FALSE (v->isActive());
}

TEST (PianoEngine, DamperMapOfTheSympatheticStrings)
{
    Piano p;
    p.e.params.set (pianoPedal, 0.5f);
    p.bloc();
    // A reference to the engine's own table, so the checks after later blocks see its new state.
    // Strings are indexed from the lowest key: key 21 is 0 and key 108 is 87.
    const auto& t = *p.e.pianoStages.table;
    // Pedal up, no keys: only the undamped treble (92..108) is free.
    EXPECT_FALSE (t.corde (91 - 21).libre);
    for (int key = 92; key <= 108; ++key)
        EXPECT_TRUE (t.corde (key - 21).libre) << key;
    // A held key's string is its voice's own: not free while the voice sounds; the pedal frees
    // the others.
    p.bloc ({ juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), juce::MidiMessage::noteOn (3, 96, (juce::uint8) 100) });
    p.bloc ({ juce::MidiMessage::controllerEvent (1, 64, 127) });
    EXPECT_FALSE (t.corde (60 - 21).libre);
    // Key 96 is in the undamped range, but its string is still withheld while its own voice
    // sounds.
    EXPECT_FALSE (t.corde (96 - 21).libre);
    EXPECT_TRUE (t.corde (59 - 21).libre);
    EXPECT_TRUE (t.corde (21 - 21).libre);
    p.bloc ({ juce::MidiMessage::controllerEvent (1, 64, 0) });
    EXPECT_FALSE (t.corde (59 - 21).libre);
}

TEST (PianoEngine, TuneColumnMovesOneKeyOnly)
{
    Piano p;
    p.e.parNote.ecrire (12, 61, 50.0f);
    float f[3] {};
    for (int k = 0; k < 3; ++k)
    {
        p.bloc ({ juce::MidiMessage::noteOn (2, 60 + k, (juce::uint8) 100) });
        p.rendre (0.05);
        // Earlier notes may still be ringing after their note-off, so the voice is chosen by its
        // initial note and not just by being active. If none matches, f[k] stays 0 and its
        // logarithm fails the check below.
        for (auto* v : p.e.voix)
            if (v->isActive() && v->getCurrentlyPlayingNote().initialNote == 60 + k)
                f[k] = v->getPiano().frequenceEffective;
        p.bloc ({ juce::MidiMessage::noteOff (2, 60 + k) });
    }
    // Equal temperament without stretch, so the half-cent tolerance needs keys where the stretch
    // curve is practically zero, as it is around key 60.
    const auto etire = [] (int key) { return 440.0 * std::exp2 ((key - 69) / 12.0); };
    EXPECT_NEAR (1200 * std::log2 (f[0] / etire (60)), 0.0, 0.5);
    EXPECT_NEAR (1200 * std::log2 (f[1] / etire (61)), 50.0, 0.5);
    EXPECT_NEAR (1200 * std::log2 (f[2] / etire (62)), 0.0, 0.5);
}

TEST (PianoEngine, TwoRendersAreIdentical)
{
    const auto rendu = []
    {
        // Each render builds its own engine, so exact equality demands that anything random or
        // modulated starts from the same state each time.
        Piano p;
        p.e.params.set (pianoReso, 0.7f);   // the send and the board modes' own path
        p.bloc ({ juce::MidiMessage::noteOn (2, 40, (juce::uint8) 90), juce::MidiMessage::noteOn (3, 67, (juce::uint8) 50),
                  juce::MidiMessage::controllerEvent (1, 64, 100) });
        auto x = p.rendre (0.5);
        p.bloc ({ juce::MidiMessage::noteOff (2, 40), juce::MidiMessage::controllerEvent (1, 64, 0) });
        // In this second half key 40 is released and the pedal lifted while key 67 is still held,
        // so the damper's path is compared too.
        const auto y = p.rendre (0.5);
        x.insert (x.end(), y.begin(), y.end());
        return x;
    };
    EXPECT_EQ (rendu(), rendu());
}

TEST (PianoEngine, NoAllocationWithThirtyTwoVoicesAndTheSendOpen)
{
    Piano p;
    p.e.params.set (pianoReso, 1.5f);
    p.e.params.set (vibDepth, 20.0f);
    p.e.params.mods[gain].pressure.store (0.2f);   // per-note evaluation as well
    juce::MidiBuffer on, off, vide;
    // Keys 30 to 92 in steps of two over channels 2 to 16; the channel repeats after 15 notes. The
    // buffers are filled here because adding events may allocate.
    for (int v = 0; v < 32; ++v)
    {
        on.addEvent (juce::MidiMessage::noteOn (2 + v % 15, 30 + 2 * v, (juce::uint8) 100), 0);
        off.addEvent (juce::MidiMessage::noteOff (2 + v % 15, 30 + 2 * v), 0);
    }
    juce::MidiBuffer pedale;
    pedale.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 0);
    p.e.processBlock (p.b, pedale);
    p.e.processBlock (p.b, on);
    p.e.processBlock (p.b, vide);
    ASSERT_NE (p.e.getContexte().envoiG, nullptr);
    int actives = 0;
    for (auto* v : p.e.voix)
        actives += v->isActive() ? 1 : 0;
    EXPECT_EQ (actives, 32);
    long allocations = 0;
    {
        testsupport::ScopedAllocationCount compte;
        for (int i = 0; i < 4; ++i)
            p.e.processBlock (p.b, vide);
        p.e.processBlock (p.b, off);
        p.e.processBlock (p.b, on);
        p.e.processBlock (p.b, vide);
        // Read inside the scope and checked outside it, so that the test macros' own allocations
        // are not counted.
        allocations = compte.count();
    }
    EXPECT_EQ (allocations, 0);
    EXPECT_TRUE (testsupport::allFinite (p.b));
}

TEST (PianoEngine, EveryPianoRowAtItsExtremesStaysFinite)
{
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
    {
        const auto& d = PhysiqueParams::desc (i);
        if (PhysiqueParams::famille (i) != PhysiqueParams::Famille::piano && i != gain && i != width && i != glide && i != vibDepth)
            continue;
        for (const float v : { d.minimum, d.maximum })
        {
            Piano p (48000.0, 256);
            p.e.params.set (i, v);
            // The keyboard's two ends at full velocity, and key 60 at 1 / 127 = 0.008, too soft to
            // strike. Key 108 gets no note-off below, so held and released keys run side by side
            // during the checks.
            p.bloc ({ juce::MidiMessage::controllerEvent (1, 64, 127), juce::MidiMessage::noteOn (2, 21, (juce::uint8) 127),
                      juce::MidiMessage::noteOn (3, 60, (juce::uint8) 1), juce::MidiMessage::noteOn (4, 108, (juce::uint8) 127) });
            for (int k = 0; k < 40; ++k)
                p.bloc();
            p.bloc ({ juce::MidiMessage::noteOff (2, 21), juce::MidiMessage::noteOff (3, 60),
                      juce::MidiMessage::controllerEvent (1, 64, 0) });
            for (int k = 0; k < 20; ++k)
            {
                p.bloc();
                ASSERT_TRUE (testsupport::allFinite (p.b)) << d.id << " = " << v;
                ASSERT_LE (testsupport::peakAbs (p.b), 1.0f) << d.id << " = " << v;
            }
        }
    }
}

TEST (PianoEngine, OneChannelBufferAndOtherRates)
{
    for (const double sr : { 44100.0, 96000.0, 22050.0 })
    {
        PhysiqueEngine e (ModelePhysique::piano);
        // 300 samples do not divide evenly into the 32-sample steps that PianoTest renders in: 9
        // steps and 12 samples left over.
        e.prepare (sr, 300);
        e.params.set (enabled, 1);
        juce::AudioBuffer<float> b (1, 300);
        juce::MidiBuffer m;
        m.addEvent (juce::MidiMessage::noteOn (2, 72, (juce::uint8) 100), 0);
        e.processBlock (b, m);
        double e2 = 0;
        for (int k = 0; k < 20; ++k)
        {
            juce::MidiBuffer vide;
            e.processBlock (b, vide);
            ASSERT_TRUE (testsupport::allFinite (b));
            for (int i = 0; i < b.getNumSamples(); ++i)
                e2 += (double) b.getSample (0, i) * b.getSample (0, i);
        }
        EXPECT_GT (e2, 0.0) << sr;
    }
}

TEST (PianoEngine, PitchAgreesWithRecordedPianoNotes)
{
    const juce::File dossier ("/usr/share/lmms/samples/instruments");
    if (! dossier.getChildFile ("piano01.ogg").existsAsFile())
        GTEST_SKIP() << "lmms-common is not installed";
    juce::AudioFormatManager fm;
    fm.registerBasicFormats();
    struct Cas { const char* fichier; int key; };
    for (const Cas c : { Cas { "piano02.ogg", 48 }, Cas { "piano01.ogg", 60 } })
    {
        // The caller owns the reader, which is null for a missing or unreadable file; only
        // piano01.ogg was looked for above.
        std::unique_ptr<juce::AudioFormatReader> r (fm.createReaderFor (dossier.getChildFile (c.fichier)));
        ASSERT_NE (r, nullptr);
        const double sr = r->sampleRate;
        // At most 0.9 s is read; the first 50 ms are then cut from both signals so that the attack
        // does not disturb the partials' peaks.
        const int n = (int) std::min<juce::int64> (r->lengthInSamples, (juce::int64) (sr * 0.9));
        juce::AudioBuffer<float> enr ((int) r->numChannels, n);
        r->read (&enr, 0, n, 0, true, true);
        const int debut = (int) (0.05 * sr);
        std::vector<float> reel (enr.getReadPointer (0) + debut, enr.getReadPointer (0) + n);

        Piano p (sr, 512);
        p.bloc ({ juce::MidiMessage::noteOn (2, c.key, (juce::uint8) 100) });
        auto nous = p.rendre (1.0);
        nous.erase (nous.begin(), nous.begin() + debut);
        // After the cut about 0.95 s remain and the recording has at most 0.85 s, so this shortens
        // the render; both are then measured over the same length.
        nous.resize (reel.size());

        const double f = 440.0 * std::exp2 ((c.key - 69) / 12.0);
        const double a = hauteurNote (reel, f, sr), b = hauteurNote (nous, f, sr);
        EXPECT_NEAR (1200 * std::log2 (a / b), 0.0, 10.0) << c.fichier;
        std::printf ("[ piano ] key %d: recorded %.2f Hz, ours %.2f Hz; spectral centroid recorded %.0f Hz, ours %.0f Hz\n",
                     c.key, a, b, centroide (reel, sr), centroide (nous, sr));
    }
}

TEST (PianoEngine, SilentStartAndAKeyReleasedUnderTheSostenuto)
{
    // A velocity below 0.025 never strikes: the voice frees itself and nothing sounds.
    {
        Piano p;
        // 2 / 127 = 0.016 is under the threshold; 4 / 127 = 0.031 would be the first velocity
        // above it.
        p.bloc ({ juce::MidiMessage::noteOn (2, 60, (juce::uint8) 2) });
        const auto x = p.rendre (0.2);
        EXPECT_LT (rms (x, 0, x.size()), 1e-7);
        for (auto* v : p.e.voix)
            EXPECT_FALSE (v->isActive());
    }
    // The piano swallows CC64, so the synthesiser's own hold is the sostenuto (CC66 on the master
    // channel): a key that comes up while held is released later with velocity 0.5, whatever its
    // note-off velocity; a key released directly uses its own.
    const auto chute = [] (bool sostenuto)
    {
        Piano p;
        p.bloc ({ juce::MidiMessage::noteOn (2, 48, (juce::uint8) 100) });
        p.rendre (0.1);
        // The sostenuto catches only keys already down, so it has to be pressed between the
        // note-on and the note-off.
        if (sostenuto)
            p.bloc ({ juce::MidiMessage::controllerEvent (1, 66, 127) });
        p.bloc ({ juce::MidiMessage::noteOff (2, 48, (juce::uint8) 127) });
        p.rendre (0.1);
        const PhysiqueVoice* voix = nullptr;
        for (auto* v : p.e.voix)
            if (v->isActive())
                voix = v;
        EXPECT_NE (voix, nullptr);
        // EXPECT_NE does not leave the lambda, and ASSERT_NE cannot be used in one that returns a
        // value, so the null case returns a number that fails the comparisons below.
        if (voix == nullptr)
            return -1.0f;
        EXPECT_EQ (voix->getPiano().relache, ! sostenuto);
        if (sostenuto)
            p.bloc ({ juce::MidiMessage::controllerEvent (1, 66, 0) });
        EXPECT_TRUE (voix->getPiano().relache);
        return voix->getPiano().getChuteEtouffoir();
    };
    EXPECT_FLOAT_EQ (chute (true), 0.08f);
    // The fall time follows 0.08 * 2^(-3 (v - 0.5)). Velocity 1 gives 0.0283, while the 0.5 used
    // for the key held by the pedal makes the exponent 0 and leaves 0.08.
    EXPECT_NEAR (chute (false), 0.08f * std::exp2 (-3.0f * 0.5f), 1e-4f);
}
