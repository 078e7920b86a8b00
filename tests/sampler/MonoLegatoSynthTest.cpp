/*
 * Drives the mono, legato and voice-stealing logic of the synth with 64 silent probe voices that
 * count the calls they receive. Most tests send MIDI one short block at a time and then read the
 * probes: which voice took the key, and whether it was started, retargeted or stopped. Two tests
 * pass hand-made notes straight to the synth instead, to control their IDs. Amplitudes are set by
 * hand, so the test decides which voice counts as quietest. Modes and polyphony limits have to be
 * set before the notes they should govern.
 */
#include "engines/common/MonoLegatoSynth.h"
#include <gtest/gtest.h>

namespace
{
/** A voice that records what the allocator did to it; its level is set by the test. */
struct ProbeVoice : juce::MPESynthesiserVoice, LegatoVoice
{
    // Reported through getCurrentAmplitude. It stays 0 until a test changes it, so untouched
    // voices tie and age decides which one is taken.
    float level = 0.0f;
    float output = 0.0f;   ///< what the voice adds to every sample it renders
    int starts = 0, stops = 0, retargets = 0, pressures = 0;
    int lastKey = -1;

    // lastKey is not reset on a stop, so a test can still read which key a voice had after its
    // note is cleared.
    void noteStarted() override { ++starts; lastKey = currentlyPlayingNote.initialNote; }
    bool holdTail = false;   ///< stay active after a release with tail (a release tail)
    // Clearing the note is what makes isActive() false. A stop without tail clears it even when
    // holdTail is set.
    void noteStopped (bool tail) override { ++stops; if (! (tail && holdTail)) clearCurrentNote(); }
    void notePressureChanged() override { ++pressures; }
    void notePitchbendChanged() override {}
    void noteTimbreChanged() override {}
    void noteKeyStateChanged() override {}
    void renderNextBlock (juce::AudioBuffer<float>& b, int start, int n) override
    {
        for (int ch = 0; ch < b.getNumChannels(); ++ch)
            for (int i = 0; i < n; ++i) b.addSample (ch, start + i, output);
    }
    // Storing the new note matters: a later release is matched against the voice's current note.
    // starts stays unchanged, which is how the tests tell a retarget from a new attack.
    void retargetLegato (juce::MPENote n) override { ++retargets; currentlyPlayingNote = n; lastKey = n.initialNote; }
    float getCurrentAmplitude() const override { return level; }
};

// Makes the two note callbacks public, so a test can pass notes with chosen IDs without going
// through MIDI.
struct TestSynth : MonoLegatoSynth
{
    using MonoLegatoSynth::noteAdded;
    using MonoLegatoSynth::noteReleased;
};

struct MonoLegatoSynthTest : ::testing::Test
{
    TestSynth synth;
    // Borrowed pointers in the order the voices were added; the synth owns and deletes them. The
    // tests rely on this order when they name a voice by index.
    std::vector<ProbeVoice*> voices;
    juce::AudioBuffer<float> buf { 1, 16 };

    void SetUp() override
    {
        for (int i = 0; i < 64; ++i)
        {
            auto* v = new ProbeVoice();
            voices.push_back (v);
            synth.addVoice (v);
        }
        juce::MPEZoneLayout layout;
        // Channel 1 is the master and 2 to 16 are the member channels, so the tests put their
        // notes on channels 2 to 16.
        layout.setLowerZone (15, 48, 2);
        synth.setZoneLayout (layout);
        synth.setCurrentPlaybackSampleRate (44100.0);
    }

    // The event sits at frame 0 of a 16-frame block, so it has been handled when this returns.
    // Each call also moves a running fade on by up to 16 frames.
    void send (const juce::MidiMessage& m)
    {
        juce::MidiBuffer mb;
        mb.addEvent (m, 0);
        synth.renderNextBlock (buf, mb, 0, 16);
    }
    void on (int key, int ch = 2) { send (juce::MidiMessage::noteOn (ch, key, (juce::uint8) 100)); }
    // The channel has to be the one the key was started on, or the release does not find its note.
    void off (int key, int ch = 2) { send (juce::MidiMessage::noteOff (ch, key, (juce::uint8) 64)); }

    /** Sets the modes and forgets the stops that the mode change itself caused. */
    void modes (bool mono, bool legato)
    {
        synth.setModes (mono, legato);
        for (auto* v : voices) v->stops = 0;
    }

    // Counts release tails and fading voices too; tests that want sounding notes leave out the
    // fading ones themselves.
    int activeCount() const
    {
        int n = 0;
        for (auto* v : voices) n += v->isActive() ? 1 : 0;
        return n;
    }
    ProbeVoice* voicePlaying (int key) const
    {
        for (auto* v : voices)
            if (v->isActive() && v->getCurrentlyPlayingNote().initialNote == key) return v;
        return nullptr;
    }
};
} // namespace

TEST_F (MonoLegatoSynthTest, PolyLimitStealsQuietestThenOldest)
{
    synth.maxPolyphony = 4;
    for (int k = 0; k < 4; ++k) on (60 + k, 2 + k);
    ASSERT_EQ (activeCount(), 4);

    // All four report 0 (just started): the oldest (key 60) is taken.
    on (70, 7);
    EXPECT_EQ (activeCount(), 4);
    EXPECT_EQ (voices[0]->lastKey, 70);
    // Two starts on voice 0, first key 60 and then key 70, show that the voice was reused.
    EXPECT_EQ (voices[0]->starts, 2);

    // Levels set: the quietest above 1e-6 is taken, not the oldest.
    voices[0]->level = 0.5f; voices[1]->level = 0.2f; voices[2]->level = 0.05f; voices[3]->level = 0.9f;
    // Voice 1 is the oldest by now, since voice 0 was restarted with key 70, yet voice 2 at 0.05
    // is the one taken.
    on (71, 8);
    EXPECT_EQ (voices[2]->lastKey, 71);

    // Equal levels: the lower index wins.
    voices[0]->level = 0.3f; voices[1]->level = 0.3f; voices[2]->level = 0.3f; voices[3]->level = 0.3f;
    // Voice 1 is still the oldest here, so taking voice 0 shows that age does not break a tie
    // between audible levels.
    on (72, 9);
    EXPECT_EQ (voices[0]->lastKey, 72);
    EXPECT_EQ (activeCount(), 4);
}

TEST_F (MonoLegatoSynthTest, FullPolyphonyStealsWithoutFrameworkStealing)
{
    // 64 notes share 15 channels, for example keys 20 and 35 on channel 2, and leave no voice
    // free.
    for (int k = 0; k < 64; ++k) on (k + 20, 2 + k % 15);
    ASSERT_EQ (activeCount(), 64);
    for (auto* v : voices) v->level = 0.5f;
    voices[40]->level = 0.1f;
    on (100, 16);
    EXPECT_EQ (voices[40]->lastKey, 100);
}

TEST_F (MonoLegatoSynthTest, MonoRestartsFallBackNote)
{
    modes (true, false);
    on (60);
    on (64, 3);
    ASSERT_EQ (activeCount(), 1);
    EXPECT_EQ (voices[0]->lastKey, 64);
    EXPECT_EQ (voices[0]->starts, 2);

    off (64, 3);   // falls back to A, restarting it
    EXPECT_EQ (voices[0]->lastKey, 60);
    EXPECT_EQ (voices[0]->starts, 3);
    EXPECT_EQ (voices[0]->stops, 0);

    off (60);
    EXPECT_EQ (voices[0]->stops, 1);
    EXPECT_EQ (activeCount(), 0);
    EXPECT_TRUE (synth.getHeldNotes().empty());
}

TEST_F (MonoLegatoSynthTest, MonoReleasingLowerNoteRestartsTop)
{
    modes (true, false);
    on (60);
    on (64, 3);
    off (60);      // B sounding: B starts again
    EXPECT_EQ (voices[0]->lastKey, 64);
    // Starts are key 60, key 64, then key 64 again when the lower key is released.
    EXPECT_EQ (voices[0]->starts, 3);
    off (64, 3);
    EXPECT_EQ (activeCount(), 0);
}

TEST_F (MonoLegatoSynthTest, LegatoRetargetsWithoutNewAttack)
{
    modes (true, true);
    on (60);
    on (64, 3);
    EXPECT_EQ (voices[0]->starts, 1);
    EXPECT_EQ (voices[0]->retargets, 1);
    EXPECT_EQ (voices[0]->lastKey, 64);
    off (64, 3);
    EXPECT_EQ (voices[0]->retargets, 2);
    EXPECT_EQ (voices[0]->lastKey, 60);
    EXPECT_EQ (voices[0]->starts, 1);
    off (60);      // the current note is A again, so the release finds the voice
    EXPECT_EQ (voices[0]->stops, 1);
    EXPECT_EQ (activeCount(), 0);
}

TEST_F (MonoLegatoSynthTest, MonoNoteTakesOverReleasingVoice)
{
    synth.setModes (true, false);
    for (auto* v : voices) v->holdTail = true;
    // 0.01 is above the 1e-6 threshold and is picked by level; 0.0 is below it and is picked by
    // age.
    for (float level : { 0.01f, 0.0f })   // as the quietest, then as the oldest
    {
        on (60);
        off (60);
        ASSERT_EQ (activeCount(), 1);      // in its release tail
        auto* tail = voicePlaying (60);
        ASSERT_NE (tail, nullptr);
        tail->level = level;
        on (62, 3);
        EXPECT_EQ (activeCount(), 1);
        EXPECT_EQ (tail->lastKey, 62);
        off (62, 3);
        // Without tail the probe clears its note despite holdTail, so the second pass begins with
        // no active voice.
        synth.turnOffAllVoices (false);
    }
}

TEST_F (MonoLegatoSynthTest, DuplicateNoteIdReleasesMostRecentEntryOnly)
{
    synth.setModes (true, true);
    juce::MPENote a (2, 60, juce::MPEValue::from7BitInt (100), juce::MPEValue::centreValue(),
                     juce::MPEValue::centreValue(), juce::MPEValue::centreValue());
    juce::MPENote b (3, 64, juce::MPEValue::from7BitInt (100), juce::MPEValue::centreValue(),
                     juce::MPEValue::centreValue(), juce::MPEValue::centreValue());
    b.noteID = 7;
    a.noteID = 7;
    juce::MPENote c = b;
    c.noteID = 9;
    // The stack becomes IDs 7, 9, 7. Releasing ID 7 has to remove the last entry and leave key 60
    // with ID 7, then ID 9.
    synth.noteAdded (a);
    synth.noteAdded (c);
    synth.noteAdded (b);
    ASSERT_EQ (synth.getHeldNotes().size(), 3u);
    synth.noteReleased (b);
    ASSERT_EQ (synth.getHeldNotes().size(), 2u);
    EXPECT_EQ (synth.getHeldNotes()[0].initialNote, 60);
    EXPECT_EQ (synth.getHeldNotes()[1].noteID, 9);
}

TEST_F (MonoLegatoSynthTest, SwitchingMonoReleasesAllAndEmptiesStack)
{
    on (60); on (62, 3); on (64, 4);
    ASSERT_EQ (activeCount(), 3);
    synth.setModes (true, false);
    EXPECT_EQ (activeCount(), 0);
    on (65, 5);
    // One entry, not four: the three notes played in poly mode must not appear in the mono stack.
    EXPECT_EQ (synth.getHeldNotes().size(), 1u);
    synth.setModes (false, false);
    EXPECT_TRUE (synth.getHeldNotes().empty());
    EXPECT_EQ (activeCount(), 0);
}

TEST_F (MonoLegatoSynthTest, HeldStackNeverGrowsPastCapacity)
{
    synth.setModes (true, true);
    juce::MPENote n (2, 60, juce::MPEValue::from7BitInt (100), juce::MPEValue::centreValue(),
                     juce::MPEValue::centreValue(), juce::MPEValue::centreValue());
    for (int i = 0; i < 300; ++i)
    {
        n.noteID = (juce::uint16) i;
        synth.noteAdded (n);
    }
    EXPECT_EQ (synth.getHeldNotes().size(), MonoLegatoSynth::heldNoteCapacity);
    // The newest note is kept even when the stack is full, so the room has to come from an earlier
    // entry.
    EXPECT_EQ (synth.getHeldNotes().back().noteID, 299);
}

TEST_F (MonoLegatoSynthTest, StealFadeTakesAReleasedVoiceBeforeAHeldOneAndStartsTheNoteOnAFreeVoice)
{
    synth.setStealFade (true);
    synth.maxPolyphony = 4;
    for (auto* v : voices) v->holdTail = true;
    for (int k = 0; k < 4; ++k) on (60 + k, 2 + k);
    // Levels are 0.1, 0.2, 0.3 and 0.4, so voice 2 is louder than voices 0 and 1 when it is
    // released.
    for (int k = 0; k < 4; ++k) voices[(size_t) k]->level = 0.1f + 0.1f * (float) k;
    off (62, 4);          // released, and louder than the two held voices before it
    ASSERT_TRUE (voices[2]->isPlayingButReleased());

    on (70, 7);
    EXPECT_TRUE (synth.isStealFading (voices[2]));
    EXPECT_EQ (voices[2]->lastKey, 62) << "the taken voice fades out of its own note";
    EXPECT_EQ (voices[4]->lastKey, 70) << "the new note starts on a free voice";

    // Held voices only: the quietest is taken.
    on (71, 8);
    // Voice 4 still reports 0 but is not chosen; voice 0 at 0.1 is the quietest above the
    // threshold.
    EXPECT_TRUE (synth.isStealFading (voices[0]));
    EXPECT_EQ (voices[5]->lastKey, 71);
    int sounding = 0;
    for (auto* v : voices) sounding += v->isActive() && ! synth.isStealFading (v) ? 1 : 0;
    EXPECT_EQ (sounding, 4);
}

TEST_F (MonoLegatoSynthTest, StealFadeFallsSmoothlyToSilenceThenStopsTheVoice)
{
    synth.setStealFade (true);
    synth.maxPolyphony = 1;
    on (60);
    // With a constant output of 1, the rendered samples are the fade gain itself. Voice 1 adds 0
    // and does not disturb the reading.
    voices[0]->output = 1.0f;
    voices[0]->level = 0.5f;
    // This call already renders the first 16 frames of the fade into buf, so out begins partway
    // down.
    on (62, 3);
    ASSERT_TRUE (synth.isStealFading (voices[0]));
    const int stopsBefore = voices[0]->stops;

    juce::AudioBuffer<float> out (2, 512);
    out.clear();
    juce::MidiBuffer none;
    synth.renderNextBlock (out, none, 0, 512);
    const int length = (int) std::lround (44100.0 * StealFade::fadeSeconds);
    float largest = 0.0f;
    for (int i = 1; i < 512; ++i)
        largest = std::max (largest, std::abs (out.getSample (1, i) - out.getSample (1, i - 1)));
    EXPECT_GT (out.getSample (0, 0), 0.95f) << "a few samples into the fade";
    // A straight fall would step by 1/length per frame; twice that leaves room for a curve that is
    // steeper in the middle.
    EXPECT_LT (largest, 2.0f / (float) length) << "no step larger than a smooth fall over the fade";
    EXPECT_EQ (out.getSample (0, length + 1), 0.0f);
    EXPECT_FALSE (voices[0]->isActive());
    EXPECT_EQ (voices[0]->stops, stopsBefore + 1);
    EXPECT_EQ (voices[1]->lastKey, 62);
}

TEST_F (MonoLegatoSynthTest, PerNoteExpressionAfterAStealReachesTheNewNoteOnly)
{
    synth.setStealFade (true);
    synth.maxPolyphony = 2;
    on (60, 2);
    on (62, 3);
    // Both levels are 0, so age decides and voice 0 is taken.
    on (64, 4);           // takes the oldest (key 60, channel 2)
    ASSERT_TRUE (synth.isStealFading (voices[0]));
    ASSERT_EQ (voices[2]->lastKey, 64);

    send (juce::MidiMessage::channelPressureChange (4, 90));
    EXPECT_EQ (voices[2]->pressures, 1);
    EXPECT_EQ (voices[0]->pressures, 0);
    EXPECT_EQ (voices[2]->getCurrentlyPlayingNote().pressure.as7BitInt(), 90);
    send (juce::MidiMessage::channelPressureChange (2, 30));
    EXPECT_EQ (voices[2]->pressures, 1) << "the old note's channel does not move the new note";
    EXPECT_EQ (voices[2]->getCurrentlyPlayingNote().pressure.as7BitInt(), 90);
}

TEST_F (MonoLegatoSynthTest, NewNotesSoundWhenMoreAreTakenAtOnceThanVoicesAreFree)
{
    synth.setStealFade (true);
    synth.maxPolyphony = 60;
    // Uses channels 2 to 15 and keys 30 to 89, which keeps channel 16 and keys 100 to 109 for the
    // chord.
    for (int k = 0; k < 60; ++k) on (30 + k, 2 + k % 14);
    juce::MidiBuffer chord;
    for (int k = 0; k < 10; ++k)
        chord.addEvent (juce::MidiMessage::noteOn (16, 100 + k, (juce::uint8) 100), 0);
    // All ten notes arrive at frame 0 with four voices free. No audio is rendered between them, so
    // no fade can finish in time and six notes need a voice that was in use.
    synth.renderNextBlock (buf, chord, 0, 16);
    for (int k = 0; k < 10; ++k)
    {
        auto* v = voicePlaying (100 + k);
        ASSERT_NE (v, nullptr) << 100 + k;
        EXPECT_FALSE (synth.isStealFading (v));
    }
    int sounding = 0;
    for (auto* v : voices) sounding += v->isActive() && ! synth.isStealFading (v) ? 1 : 0;
    EXPECT_EQ (sounding, 60);

    // An immediate stop must also drop the fade state, or a voice reused later would still count
    // as fading.
    synth.turnOffAllVoices (false);
    EXPECT_EQ (activeCount(), 0);
    for (auto* v : voices) EXPECT_FALSE (synth.isStealFading (v));
}
