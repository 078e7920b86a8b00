/*
 * Drives the engine with hand-built MIDI blocks and checks what its sounding voice reports:
 * velocity curve, pitch, smoothed modulation, legato pressure and being freed. Each test sets
 * parameters, sends a note through the bench, then fetches the voice and reads it between blocks.
 * Time advances only by rendering, so the block length is the clock: 480 samples are 10 ms at the
 * bench's 48 kHz. The voice belongs to the engine and is fetched after the block that carries its
 * note-on.
 */
#include "engines/physical/PhysiqueEngine.h"
#include "core/midi/MicrotonalTuning.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace PhysIdx;

namespace
{
struct Banc
{
    explicit Banc (int modele, int bloc = 512) : e (modele), b (2, bloc)
    {
        e.prepare (48000.0, bloc);
        e.params.set (enabled, 1);
    }
    void bloc (juce::MidiBuffer m = {}) { e.processBlock (b, m); }
    void note (int n, int vel = 100, int canal = 2)
    {
        juce::MidiBuffer m;
        m.addEvent (juce::MidiMessage::noteOn (canal, n, (juce::uint8) vel), 0);
        bloc (m);
    }
    // First active voice in the engine's order, or null when all are free; it identifies the note
    // only while a single voice sounds.
    PhysiqueVoice* active()
    {
        for (auto* v : e.voix)
            if (v->isActive())
                return v;
        return nullptr;
    }
    /** Renders `secondes` into one long mono signal (left channel). */
    std::vector<float> rendre (double secondes)
    {
        std::vector<float> out;
        // Rounds down to whole blocks: 0.4 s at 512 samples is 37.5 blocks, so 37 are rendered and
        // 18944 samples returned.
        const int blocs = (int) (secondes * 48000.0 / b.getNumSamples());
        for (int i = 0; i < blocs; ++i)
        {
            bloc();
            out.insert (out.end(), b.getReadPointer (0), b.getReadPointer (0) + b.getNumSamples());
        }
        return out;
    }
    PhysiqueEngine e;
    juce::AudioBuffer<float> b;
};
} // namespace

TEST (PhysiqueVoice, ElectricPianoVelocityCurve)
{
    Banc t (ModelePhysique::epiano);
    t.note (60, 64);
    auto* v = t.active();
    ASSERT_NE (v, nullptr);
    EXPECT_FLOAT_EQ (v->velociteFrappe (0.5f), 0.5f);
    t.e.params.set (epVelCurve, 1);
    t.bloc();
    EXPECT_NEAR (v->velociteFrappe (0.5f), 0.7827f, 1e-4f);
}

TEST (PhysiqueVoice, ElectricPianoStretch)
{
    EXPECT_FLOAT_EQ (EPianoKeyCurve::etirementCents (108), 42.0f);
    EXPECT_FLOAT_EQ (EPianoKeyCurve::etirementCents (21), -14.0f);
    EXPECT_FLOAT_EQ (EPianoKeyCurve::etirementCents (60), 0.0f);

    // Note 108, stretch 1: the tine's fundamental 42 cents sharp (FFT of the render).
    Banc t (ModelePhysique::epiano);
    t.e.params.set (epStretch, 1);
    t.e.params.set (epBellLevel, 0);
    t.note (108);
    auto* v = t.active();
    ASSERT_NE (v, nullptr);
    const double attendu = 440.0 * std::exp2 ((108.0 - 69.0) / 12.0) * std::exp2 (42.0 / 1200.0);
    EXPECT_NEAR (v->frequence(), attendu, 0.01);
    const auto s = t.rendre (0.4);
    // The 0.4 % tolerance is about 7 cents, narrow enough to tell the 42 cent stretch from none.
    EXPECT_NEAR (testsupport::peakFrequency (s.data(), (int) s.size(), 48000.0) / attendu, 1.0, 0.004);

    Banc u (ModelePhysique::epiano);
    u.e.params.set (epStretch, 1);
    u.note (21);
    EXPECT_NEAR (u.active()->frequence(), 27.5 * std::exp2 (-14.0 / 1200.0), 0.001);
    Banc w (ModelePhysique::epiano);
    w.e.params.set (epStretch, 0.001f);
    w.note (21);
    EXPECT_NEAR (w.active()->frequence(), 27.5, 1e-4);
}

TEST (PhysiqueVoice, ScalaTuningDeviation)
{
    // Declared before the bench, so it outlives the engine that is given its address.
    MicrotonalTuning tuning;
    ASSERT_TRUE (tuning.setSclText (MicrotonalTuning::scaleTET (12)));
    tuning.setRoot (69, (float) (440.0 * std::exp2 (50.0 / 1200.0)));
    Banc t (ModelePhysique::objects);
    t.e.setAccordage (&tuning);
    t.note (69);
    auto* v = t.active();
    ASSERT_NE (v, nullptr);
    EXPECT_NEAR (v->frequence(), 440.0f, 0.01f);   // present but off: equal temperament
    tuning.enabled = true;
    // No block is rendered after the switch, so frequence() itself has to consult the tuning: 440
    // Hz raised by 50 cents is about 452.9 Hz.
    EXPECT_NEAR (v->frequence(), 440.0 * std::exp2 (50.0 / 1200.0), 0.05);
}

TEST (PhysiqueVoice, SlewReachesSixtyThreePercentAfterItsTimeAndNotAtNoteStart)
{
    Banc t (ModelePhysique::objects, 480);
    auto& m = t.e.params.mods[balance];
    m.cc74.store (0.5f);
    m.slewRise.store (100.0f);
    m.slewFall.store (100.0f);
    t.e.params.set (balance, 0);
    juce::MidiBuffer avant;
    avant.addEvent (juce::MidiMessage::controllerEvent (2, 74, 0), 0);
    t.bloc (avant);
    juce::MidiBuffer on;
    on.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    // Added after the note-on at the same sample; the buffer keeps that order, so the note starts
    // from the earlier controller value 0.
    on.addEvent (juce::MidiMessage::controllerEvent (2, 74, 127), 0);
    t.bloc (on);
    auto* v = t.active();
    ASSERT_NE (v, nullptr);
    // The note started with timbre 0 and the controller then stepped it to 1: the slew smooths
    // the step, 63 % of it after 100 ms of rendering (10 blocks of 480 samples).
    for (int i = 0; i < 9; ++i)
        t.bloc();
    EXPECT_NEAR (v->valeur (balance) / 0.5f, 1.0f - std::exp (-1.0f), 0.02f);

    // At note start the value jumps at once.
    Banc u (ModelePhysique::objects, 480);
    u.e.params.mods[balance] = m;
    u.e.params.set (balance, 0);
    juce::MidiBuffer d;
    d.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    u.e.params.mods[balance].velocity.store (0.5f);
    u.e.params.mods[balance].cc74.store (0.0f);
    u.bloc (d);
    // Velocity 100 at depth 0.5 gives about 0.39. A slew from 0 would have covered only a tenth of
    // that after this 10 ms block, far below 0.3.
    EXPECT_GT (u.active()->valeur (balance), 0.3f);
}

TEST (PhysiqueVoice, LegatoFloorsFallOverOneHundredFiftyMilliseconds)
{
    Banc t (ModelePhysique::objects, 480);
    t.e.params.set (playMono, 1);
    t.e.params.set (playLegato, 1);
    t.e.params.set (aDecay, 20);
    juce::MidiBuffer a;
    a.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    a.addEvent (juce::MidiMessage::channelPressureChange (2, 127), 0);
    t.bloc (a);
    t.bloc();
    juce::MidiBuffer b;
    // Channel 3 has sent no pressure, so what the voice reports after the legato move is the floor
    // left by the first note's full pressure.
    b.addEvent (juce::MidiMessage::noteOn (3, 64, (juce::uint8) 100), 0);
    t.bloc (b);
    auto* v = t.active();
    ASSERT_NE (v, nullptr);
    EXPECT_GT (v->pressionDonnee(), 0.9f);
    for (int i = 0; i < 7; ++i)   // 70 ms more: the floor has fallen linearly to 8/15
        t.bloc();
    // 150 ms are 7200 samples. The block with the second note does not count, so seven more give 1
    // - 3360 / 7200 = 0.533, and the next eight bring the total to exactly 7200 and the floor to
    // 0.
    EXPECT_NEAR (v->pressionDonnee(), 1.0f - 7.0f * 480.0f / 7200.0f, 0.01f);
    for (int i = 0; i < 8; ++i)
        t.bloc();
    EXPECT_EQ (v->pressionDonnee(), 0.0f);
}

TEST (PhysiqueVoice, ReleasedVoiceIsFreedAfterFiftyMillisecondsOfSilence)
{
    Banc t (ModelePhysique::objects, 240);
    t.e.params.set (aDecay, 0.05f);
    t.e.params.set (bDecay, 0.05f);
    t.e.params.set (release, 0.02f);
    t.note (72);
    juce::MidiBuffer off;
    off.addEvent (juce::MidiMessage::noteOff (2, 72), 0);
    t.bloc (off);
    int blocs = 0;
    // The cap of 400 blocks of 5 ms, 2 s in all, ends the loop if the voice stays active; the
    // checks below then fail.
    while (t.active() != nullptr && blocs < 400)
    {
        t.bloc();
        ++blocs;
    }
    EXPECT_EQ (t.active(), nullptr);
    EXPECT_LT (blocs, 400);
}
