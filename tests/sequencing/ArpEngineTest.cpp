// The arpeggiator, MIDI in to MIDI out, at 44.1 and 48 kHz.
#include "ArpTestRig.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

using arptest::Rig;
using arptest::on;
using arptest::off;

namespace
{
class ArpAtRate : public ::testing::TestWithParam<double> {};

/** Runs until `steps` note-ons were played (at most a minute of audio). */
void playSteps (Rig& r, size_t steps)
{
    while (r.noteOns().size() < steps && r.pos < (juce::int64) (60 * r.rate))
        r.run (1);
}
} // namespace

TEST_P (ArpAtRate, PatternOrders)
{
    struct Case { const char* what; int pattern, octaves; std::vector<int> held, expected; };
    const std::vector<Case> cases {
        { "UP/DOWN", arpUpDown, 1, { 67, 60, 64 }, { 60, 64, 67, 64, 60, 64, 67 } },
        { "DOWN/UP", arpDownUp, 1, { 60, 64, 67 }, { 67, 64, 60, 64, 67, 64 } },
        { "UP/DOWN of two keys alternates", arpUpDown, 1, { 60, 64 }, { 60, 64, 60, 64 } },
        { "DOWN/UP of two keys alternates", arpDownUp, 1, { 60, 64 }, { 64, 60, 64, 60 } },
        { "UP over two octaves sorts each octave on its own", arpUp, 2, { 76, 60 }, { 60, 76, 72, 88, 60 } },
        { "DOWN", arpDown, 2, { 60, 76 }, { 88, 72, 76, 60 } },
        { "AS PLAYED", arpAsPlayed, 1, { 67, 60, 64 }, { 67, 60, 64, 67 } },
    };
    for (const auto& c : cases)
    {
        Rig r (GetParam());
        r.data.syncDiv = 1;
        r.data.pattern = c.pattern;
        r.data.octaves = c.octaves;
        for (int k : c.held) r.input.push_back (on (0, k));
        playSteps (r, c.expected.size());
        EXPECT_EQ (r.onKeys (c.expected.size()), c.expected) << c.what;
    }
}

TEST_P (ArpAtRate, SyncedSixteenthsAtOneHundredAndTwenty)
{
    // 8 steps a second; the first one step after the start, rounded half away from zero.
    Rig r (GetParam());
    r.data.syncDiv = 1;
    r.data.gate = 0.5f;
    r.hold ({ 60 });
    playSteps (r, 4);
    const double step = r.rate / 8.0;
    const auto t = r.onTimes();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (t[i], (juce::int64) std::llround ((double) (i + 1) * step)) << i;
    // Gate 0.5: each note ends half a step after it began.
    for (const auto& e : r.out)
        if (e.message.isNoteOff())
        {
            EXPECT_EQ (e.sample, t[0] + (juce::int64) std::llround (step / 2.0));
            break;
        }
}

TEST_P (ArpAtRate, RestsTiesAndGate)
{
    {
        // A rest keeps the pattern position: the note not played is the next one played.
        Rig r (GetParam());
        r.data.syncDiv = 1;
        r.data.notesSeqOn = true;
        r.data.stepOn[1] = false;
        r.hold ({ 60, 64, 67 });
        playSteps (r, 3);
        EXPECT_EQ (r.onKeys (3), (std::vector<int> { 60, 64, 67 }));
        const auto t = r.onTimes();
        EXPECT_NEAR ((double) (t[1] - t[0]), 2 * r.rate / 8.0, 1.0);   // step 2 was silent
    }
    {
        // Gate 1: each note ends at the next step, before the next note-on at the same sample.
        Rig r (GetParam());
        r.data.syncDiv = 1;
        r.data.gate = 1.0f;
        r.hold ({ 60, 64 });
        playSteps (r, 3);
        std::vector<std::pair<juce::int64, bool>> seq;
        for (const auto& e : r.out)
            seq.push_back ({ e.sample, e.message.isNoteOn() });
        ASSERT_GE (seq.size(), 4u);
        EXPECT_TRUE (seq[0].second);
        EXPECT_FALSE (seq[1].second);
        EXPECT_TRUE (seq[2].second);
        EXPECT_EQ (seq[1].first, seq[2].first);
    }
    {
        // A tie into the same key continues the note: no second note-on, no note-off between.
        Rig r (GetParam());
        r.data.syncDiv = 1;
        r.data.notesSeqOn = true;
        r.data.stepGlide[0] = true;
        r.hold ({ 60 });
        playSteps (r, 2);
        const auto t = r.onTimes();
        EXPECT_NEAR ((double) (t[1] - t[0]), 2 * r.rate / 8.0, 1.0);   // step 2 continued step 1's note
        int offsBetween = 0;
        for (const auto& e : r.out)
            offsBetween += e.message.isNoteOff() && e.sample < t[1];
        EXPECT_EQ (offsBetween, 1);   // step 2's note ends (gate 0.7) before step 3
    }
    {
        // A tie into another key: the new note-on first, then the old note-off, at one sample.
        Rig r (GetParam());
        r.data.syncDiv = 1;
        r.data.notesSeqOn = true;
        r.data.stepGlide[0] = true;
        r.hold ({ 60, 64 });
        playSteps (r, 2);
        ASSERT_GE (r.out.size(), 3u);
        EXPECT_TRUE (r.out[0].message.isNoteOn());
        EXPECT_EQ (r.out[1].message.getNoteNumber(), 64);
        EXPECT_TRUE (r.out[1].message.isNoteOn());
        EXPECT_TRUE (r.out[2].message.isNoteOff());
        EXPECT_EQ (r.out[2].message.getNoteNumber(), 60);
        EXPECT_EQ (r.out[1].sample, r.out[2].sample);
    }
}

TEST_P (ArpAtRate, OffsetsAndScaleSnapping)
{
    struct Case { const char* what; int scale; std::vector<int> held; std::vector<int> offsets; std::vector<int> expected; };
    const std::vector<Case> cases {
        { "+24 on key 120 is clamped to 127", 0, { 120 }, { 24 }, { 127 } },
        { "127 snapped down into Minor on root 1", 2, { 61, 120 }, { 24, 24 }, { 85, 126 } },
        { "Minor on root 9: 46 -> 45, 49 -> 48", 2, { 45 }, { 1, 4 }, { 45, 48 } },
        { "Major on root 0: 61 -> 60 (lower first), 66 -> 65", 1, { 60 }, { 1, 6 }, { 60, 65 } },
        { "offsets below 0 and beyond 24 are clamped", 0, { 60 }, { -30, 30 }, { 36, 84 } },
    };
    for (const auto& c : cases)
    {
        Rig r (GetParam());
        r.data.syncDiv = 1;
        r.data.notesSeqOn = true;
        r.data.scaleIndex = c.scale;
        for (size_t i = 0; i < c.offsets.size(); ++i)
            r.data.stepPitch[i] = c.offsets[i];
        r.data.modSeqSteps = (int) c.offsets.size();
        for (int k : c.held) r.input.push_back (on (0, k));
        playSteps (r, c.expected.size());
        EXPECT_EQ (r.onKeys (c.expected.size()), c.expected) << c.what;
    }
}

TEST_P (ArpAtRate, AccentAndChannels)
{
    Rig r (GetParam());
    r.data.syncDiv = 1;
    r.data.notesSeqOn = true;
    r.data.stepAccent[0] = true;
    r.data.accentAmt = 0.5f;
    r.input.push_back (on (0, 60, 7, 27));
    playSteps (r, 2);
    const auto ons = r.noteOns();
    EXPECT_EQ (ons[0].message.getVelocity(), 77);   // 27 + trunc(100 x 0.5)
    EXPECT_EQ (ons[1].message.getVelocity(), 27);
    EXPECT_EQ (ons[0].message.getChannel(), 7);
}

TEST_P (ArpAtRate, SwingAlternatesLongAndShortSteps)
{
    // Free rate of 16 steps a second; swing 1 makes the steps 1.6 and 0.4 times as long in turn.
    Rig r (GetParam());
    r.data.synced = false;
    r.data.rateHz = 16.0f;
    r.data.swing = 1.0f;
    r.hold ({ 60 });
    playSteps (r, 5);
    const double step = r.rate / 16.0;
    const auto t = r.onTimes();
    EXPECT_EQ (t[0], (juce::int64) std::llround (step));
    for (size_t i = 1; i < 5; ++i)
        EXPECT_NEAR ((double) (t[i] - t[i - 1]), step * (i % 2 == 1 ? 1.6 : 0.4), 1.0) << i;
}

TEST (Arpeggiator, SwingOfAThousandSampleStep)
{
    Rig r (16000.0);
    r.data.synced = false;
    r.data.rateHz = 16.0f;   // 1,000 samples a step
    r.data.swing = 1.0f;
    r.hold ({ 60 });
    playSteps (r, 5);
    const auto t = r.onTimes();
    EXPECT_EQ (t[0], 1000);
    EXPECT_EQ (t[1] - t[0], 1600);
    EXPECT_EQ (t[2] - t[1], 400);
    EXPECT_EQ (t[3] - t[2], 1600);
    EXPECT_EQ (t[4] - t[3], 400);
}

TEST (Arpeggiator, SequenceDirections)
{
    struct Case { int direction, steps; std::vector<int> expected; };
    // Step i transposes by i semitones, so the keys show the visited steps.
    const std::vector<Case> cases {
        { 0, 4, { 60, 61, 62, 63, 60 } },
        { 1, 4, { 60, 63, 62, 61, 60 } },
        { 2, 4, { 60, 61, 62, 63, 62, 61, 60, 61 } },
        { 2, 1, { 60, 60, 60 } },
    };
    for (const auto& c : cases)
    {
        Rig r;
        r.data.syncDiv = 0;
        r.data.notesSeqOn = true;
        r.data.direction = c.direction;
        r.data.modSeqSteps = c.steps;
        for (int i = 0; i < 32; ++i) r.data.stepPitch[(size_t) i] = i;
        r.hold ({ 60 });
        playSteps (r, c.expected.size());
        EXPECT_EQ (r.onKeys (c.expected.size()), c.expected) << "direction " << c.direction;
    }
    // Random direction: every step of the sequence is visited, from the engine's own generator.
    Rig r;
    r.data.syncDiv = 0;
    r.data.notesSeqOn = true;
    r.data.direction = 3;
    r.data.modSeqSteps = 8;
    for (int i = 0; i < 32; ++i) r.data.stepPitch[(size_t) i] = i;
    r.hold ({ 60 });
    playSteps (r, 200);
    std::set<int> seen;
    for (int k : r.onKeys()) seen.insert (k);
    EXPECT_EQ (seen.size(), 8u);
    EXPECT_EQ (*seen.rbegin(), 67);
}

TEST_P (ArpAtRate, SwitchingOffEndsItsNotesAtSampleZero)
{
    Rig r (GetParam());
    r.engine.publishesLiveState = true;
    r.data.pattern = arpChord;
    r.data.syncDiv = 1;
    r.data.gate = 1.0f;
    r.hold ({ 60, 64 });
    playSteps (r, 2);
    EXPECT_EQ (ArpLiveState::numHeld.load(), 2);
    const auto before = r.out.size();
    r.data.enabled = false;
    r.input.push_back (on (r.pos + 10, 72));   // passes untouched
    r.run (1);
    ASSERT_EQ (r.out.size() - before, 3u);
    for (size_t i = before; i < before + 2; ++i)
    {
        EXPECT_TRUE (r.out[i].message.isNoteOff());
        EXPECT_EQ (r.out[i].sample, r.pos - r.block);
    }
    EXPECT_TRUE (r.out[before + 2].message.isNoteOn());
    EXPECT_EQ (ArpLiveState::numHeld.load(), 0);
    EXPECT_EQ (ArpLiveState::seqCell.load(), 0);
    EXPECT_EQ (r.engine.heldCount(), 0);
    EXPECT_EQ (r.engine.keysDown(), 0);
    // Nothing more: the off engine passes the block through.
    r.run (20);
    EXPECT_EQ (r.count (false), 2);
}

TEST_P (ArpAtRate, PassThroughAndNoteOffsFromBefore)
{
    Rig r (GetParam());
    r.data.syncDiv = 1;
    r.input.push_back (off (100, 50, 3));   // a key held before the arpeggiator was switched on
    r.input.push_back ({ 200, juce::MidiMessage::controllerEvent (2, 74, 90) });
    r.hold ({ 60 }, 300);
    r.input.push_back (off (7000, 60));     // the engine's sounding note: dropped, the engine ends it
    r.run (20);
    ASSERT_GE (r.out.size(), 4u);
    EXPECT_TRUE (r.out[0].message.isNoteOff());
    EXPECT_EQ (r.out[0].sample, 100);
    EXPECT_EQ (r.out[0].message.getChannel(), 3);
    EXPECT_TRUE (r.out[1].message.isController());
    EXPECT_EQ (r.out[1].sample, 200);
    EXPECT_EQ (r.count (true), 1);     // the note-on of key 60 never passes; one step played it
    EXPECT_EQ (r.count (false), 2);    // the passed note-off and the engine's own
}

TEST_P (ArpAtRate, LatchAndRetrigger)
{
    Rig r (GetParam());
    r.data.syncDiv = 1;
    r.data.latch = true;
    r.hold ({ 60, 64 });
    r.input.push_back (off (600, 60));
    r.input.push_back (off (600, 64));
    r.run (40);
    EXPECT_EQ (r.engine.heldCount(), 2);
    EXPECT_EQ (r.engine.keysDown(), 0);
    // A new key after all were up replaces the latched chord.
    r.input.push_back (on (r.pos, 67));
    r.run (60);
    EXPECT_EQ (r.engine.heldCount(), 1);
    EXPECT_EQ (r.onKeys().back(), 67);
    // Latch off: entries whose keys are up leave at once.
    r.input.push_back (off (r.pos, 67));
    r.run (1);
    r.data.latch = false;
    r.run (1);
    EXPECT_EQ (r.engine.heldCount(), 0);

    // Retrigger: the first key after all were up plays at sample 0 of its block.
    Rig t (GetParam());
    t.data.syncDiv = 1;
    t.data.retrig = true;
    t.run (3);
    t.hold ({ 60 }, 3 * t.block + 100);
    t.run (2);
    ASSERT_EQ (t.noteOns().size(), 1u);
    EXPECT_EQ (t.onTimes()[0], 3 * t.block);
}

TEST_P (ArpAtRate, ChordOfOneHundredAndTwentyEightNotes)
{
    Rig r (GetParam());
    r.data.pattern = arpChord;
    r.data.octaves = 4;
    r.data.syncDiv = 0;
    for (int i = 0; i < 32; ++i)
        r.input.push_back (on (0, 20 + i, 2 + i % 15));
    playSteps (r, 128);
    EXPECT_EQ (r.engine.chordSize(), 128);
    const auto t = r.onTimes();
    ASSERT_GE (t.size(), 128u);
    EXPECT_EQ (t[0], t[127]);
    EXPECT_EQ (r.noteOns()[127].message.getNoteNumber(), 51 + 36);
}

TEST (Arpeggiator, UpDownOverThirtyTwoKeysAndFourOctavesPlaysAll254Entries)
{
    Rig r;
    r.block = 4096;
    r.data.pattern = arpUpDown;
    r.data.octaves = 4;
    r.data.syncDiv = 0;
    r.data.gate = 0.2f;
    for (int i = 0; i < 32; ++i)
        r.input.push_back (on (0, 30 + i));
    playSteps (r, 254 + 2);
    EXPECT_EQ (r.engine.patternLength(), 254);
    std::vector<int> expected;
    for (int i = 0; i < 128; ++i) expected.push_back (30 + i % 32 + 12 * (i / 32));
    for (int i = 126; i >= 1; --i) expected.push_back (expected[(size_t) i]);
    expected.push_back (30);
    expected.push_back (31);
    for (auto& k : expected) k = std::min (k, 127);
    EXPECT_EQ (r.onKeys (expected.size()), expected);
}

TEST (Arpeggiator, KeysBeyondTheHeldListAreCounted)
{
    // 33 keys down, then all up: the count returns to 0, so latch renewal and retrigger work again.
    Rig r;
    r.data.syncDiv = 1;
    r.data.latch = true;
    r.data.retrig = true;
    for (int i = 0; i < 33; ++i)
        r.input.push_back (on (0, 40 + i));
    r.run (2);
    EXPECT_EQ (r.engine.heldCount(), 32);
    EXPECT_EQ (r.engine.keysDown(), 33);
    for (int i = 0; i < 33; ++i)
        r.input.push_back (off (2 * r.block, 40 + i));
    r.run (2);
    EXPECT_EQ (r.engine.keysDown(), 0);
    EXPECT_EQ (r.engine.heldCount(), 32);   // latched

    const auto at = r.pos + 37;
    r.input.push_back (on (at, 90));
    r.run (2);
    EXPECT_EQ (r.engine.heldCount(), 1);     // the new key replaced the latched chord
    ASSERT_FALSE (r.noteOns().empty());
    EXPECT_EQ (r.noteOns().back().message.getNoteNumber(), 90);
    EXPECT_EQ (r.noteOns().back().sample, at - 37);   // retriggered at the block's first sample
}

TEST (Arpeggiator, ExtremeSettingsStayInRange)
{
    // Out-of-range and non-finite settings and sources: the engine clamps, keeps time and ends.
    Rig r;
    r.data.pattern = 99; r.data.octaves = -3; r.data.syncDiv = 42; r.data.modSeqSteps = 0;
    r.data.direction = 7; r.data.scaleIndex = -1; r.data.gate = std::nanf (""); r.data.swing = 5.0f;
    r.data.notesSeqOn = true;
    r.data.swingMod.cc74 = 1e30f;
    r.mods[0] = std::numeric_limits<float>::infinity();
    r.hold ({ 0, 127 });
    r.run (400);
    r.data.synced = false;
    r.data.rateHz = std::nanf ("");
    r.run (50);
    r.bpm = 0.0f;
    r.data.synced = true;
    r.run (5);
    for (const auto& e : r.out)
        if (e.message.isNoteOn())
        {
            EXPECT_GE (e.message.getNoteNumber(), 0);
            EXPECT_LE (e.message.getNoteNumber(), 127);
        }
    EXPECT_GT (r.count (true), 0);
}

INSTANTIATE_TEST_SUITE_P (Rates, ArpAtRate, ::testing::Values (44100.0, 48000.0));
