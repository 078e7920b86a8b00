// The note-source stretch of the road with the arpeggiator, through the processor.
#include "instrument/PluginProcessor.h"
#include "instrument/NoteSources.h"
#include "engines/fm/FmEngine.h"
#include "sequencing/ArpData.h"
#include "sequencing/ArpeggiatorEngine.h"
#include "sequencing/MidiFilePlayer.h"
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSong.h"
#include "SeqTestRig.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <set>

// Runs a whole processor block by block and checks the MIDI that remains once the song, the file
// players and live input have passed through the arpeggiator. Road feeds events to processBlock()
// in blocks of 512 samples at 48 kHz, collects what the processor puts in the tap and logs it at
// its absolute sample, so tests can compare exact positions across blocks. Settings are changed
// between blocks and show in the next one. The allocation test goes round this rig and calls the
// note sources directly through RoadAccess, which keeps the rest of the processor out of the
// count.
struct RoadAccess
{
    static void noteSources (OndavellProcessor& p, juce::MidiBuffer& midi, int n, double sr)
    {
        p.noteSources().run (midi, n, sr);
    }
};

namespace
{
struct Logged
{
    juce::int64 sample;
    juce::MidiMessage message;
};

/** A prepared processor with no part sounding, whose block MIDI after the note sources is logged. */
struct Road
{
    std::unique_ptr<OndavellProcessor> pOwned = std::make_unique<OndavellProcessor>();
    // Bound to what pOwned holds, so it must stay declared after it: members are initialised in
    // the order of declaration.
    OndavellProcessor& p = *pOwned;
    juce::AudioBuffer<float> audio { 2, 512 };
    juce::MidiBuffer midi, tap;
    std::vector<Logged> log;
    juce::int64 pos = 0;

    Road()
    {
        p.setRateAndBufferSizeDetails (48000.0, 512);
        p.prepareToPlay (48000.0, 512);
        for (size_t i = 0; i < 4; ++i)
        {
            p.moogActive[i] = false;
            p.layerActive[i] = false;
        }
        p.fmEngine.params.set (FmIdx::enabled, 0.0f);
        midi.ensureSize (32768);
        p.noteSourcesTap = &tap;
    }
    // tap is destroyed before the processor, which is declared earlier, so the processor must not
    // keep a pointer to it.
    ~Road() { p.noteSourcesTap = nullptr; }

    void block (std::initializer_list<std::pair<int, juce::MidiMessage>> events = {})
    {
        midi.clear();
        for (const auto& e : events)
            midi.addEvent (e.second, e.first);
        tap.clear();
        p.processBlock (audio, midi);
        for (const auto meta : tap)
            log.push_back ({ pos + meta.samplePosition, meta.getMessage() });
        pos += 512;
    }
    std::vector<Logged> since (size_t from) const { return { log.begin() + (long) from, log.end() }; }
};

juce::File writeMidi (const juce::String& name, int key)
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (5, key, (juce::uint8) 100), 0);
    // 16 quarter notes, or 8 seconds at the MIDI default of 120 BPM. The test runs 32 blocks,
    // about a third of a second, so the note is still held at its end.
    track.addEvent (juce::MidiMessage::noteOff (5, key), 480 * 16);
    juce::MidiFile mf;
    mf.setTicksPerQuarterNote (480);
    mf.addTrack (track);
    auto dir = testsupport::testHome().getChildFile ("arp-road");
    dir.createDirectory();
    auto f = dir.getChildFile (name);
    // An output stream appends to an existing file, so an old one has to go first.
    f.deleteFile();
    juce::FileOutputStream out (f);
    mf.writeTo (out);
    return f;
}
} // namespace

TEST (ArpRoad, TheArpeggiatorHearsTheSongAndThePlayers)
{
    Road r;
    {
        const juce::ScopedLock sl (r.p.song.lock);
        auto& c = r.p.song.addClip (0, 0.0, 8.0);
        Seq::Note n;
        n.start = 0.0; n.length = 8.0; n.pitch = 60; n.velocity = 100; n.id = r.p.song.nextNoteId++;
        c.notes.push_back (n);
        r.p.song.reindex();
    }
    ASSERT_TRUE (r.p.jouerDemo (writeMidi ("demo.mid", 40)));
    ASSERT_TRUE (r.p.takePlayer.loadFile (writeMidi ("take.mid", 64)));
    r.block();   // the demo's start is taken
    ASSERT_TRUE (r.p.demoPlayer.playing.load());
    r.p.takePlayer.requestStart (0.0);
    r.p.songEngine.countIn = 0;
    r.p.songEngine.restart = true;
    r.p.songEngine.playing = true;
    r.p.arpData.enabled = true;
    r.p.arpData.pattern = arpChord;
    const auto from = r.log.size();
    r.block();
    // The song's note-on stopped the demo in that same block; the arpeggiator holds the song's
    // and the take player's notes, and nothing of the demo.
    EXPECT_FALSE (r.p.demoPlayer.playing.load());
    EXPECT_EQ (r.p.arpEngine.heldCount(), 2);
    for (int i = 0; i < 30; ++i) r.block();
    std::set<int> keys;
    for (const auto& e : r.since (from))
        if (e.message.isNoteOn()) keys.insert (e.message.getNoteNumber());
    EXPECT_EQ (keys, (std::set<int> { 60, 64 }));
}

TEST (ArpRoad, MpeTableIgnoresOtherKeysAndMemberControllers)
{
    Road r;
    r.block ({ { 0, juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100) },
               { 5, juce::MidiMessage::controllerEvent (2, 74, 64) } });
    // Channel 2 is entry 1, as the table counts from 0. This is a copy, so the comparisons below
    // see the state from before the stray messages.
    const auto before = r.p.mpeChannels[1];
    r.block ({ { 0, juce::MidiMessage::aftertouchChange (2, 61, 100) },
               { 1, juce::MidiMessage::controllerEvent (2, 1, 100) } });
    const auto& c = r.p.mpeChannels[1];
    EXPECT_EQ (c.note, 60);
    EXPECT_EQ (c.pressure, before.pressure);
    EXPECT_EQ (c.cc74, before.cc74);
    EXPECT_EQ (c.pitchbend, before.pitchbend);
    EXPECT_EQ (r.p.modWheelValue, 0.0f);
    r.block ({ { 0, juce::MidiMessage::aftertouchChange (2, 60, 127) } });
    EXPECT_EQ (r.p.mpeChannels[1].pressure, 1.0f);
}

TEST (ArpRoad, ArpeggiatedNotesCarryTheirChannelsExpression)
{
    Road r;
    r.p.arpData.enabled = true;
    r.p.arpData.syncDiv = 0;   // 1/32: 3,000 samples at 120 BPM without a play head
    r.block ({ { 0, juce::MidiMessage::noteOn (3, 60, (juce::uint8) 100) } });
    r.block ({ { 0, juce::MidiMessage::channelPressureChange (3, 64) },
               { 0, juce::MidiMessage::controllerEvent (3, 74, 127) },
               { 0, juce::MidiMessage::pitchWheel (3, 0) } });
    EXPECT_NEAR (r.p.mpeChannels[2].pressure, 0.5f, 0.01f);
    EXPECT_EQ (r.p.mpeChannels[2].cc74, 1.0f);
    EXPECT_EQ (r.p.mpeChannels[2].pitchbend, -1.0f);
    const auto from = r.log.size();
    for (int i = 0; i < 8; ++i) r.block();
    const auto ev = r.since (from);
    ASSERT_GE (ev.size(), 4u);
    ASSERT_TRUE (ev[0].message.isNoteOn());
    // The first step falls 3,000 samples after the key went down at sample 0: five full blocks and
    // 440 samples into the sixth.
    EXPECT_EQ (ev[0].sample, 3000);
    auto bytes = [] (const juce::MidiMessage& m)
    {
        juce::String s;
        for (int i = 0; i < m.getRawDataSize(); ++i)
            s << juce::String::toHexString ((int) m.getRawData()[i]).paddedLeft ('0', 2).toUpperCase() << (i + 1 < m.getRawDataSize() ? " " : "");
        return s;
    };
    // The low digit of the status byte is the channel less one, so D2 is pressure on channel 3,
    // with 64 as hex 40; 4A is controller 74. All three must follow the note-on at its own sample.
    EXPECT_EQ (bytes (ev[1].message), "D2 40");
    EXPECT_EQ (bytes (ev[2].message), "B2 4A 7F");
    EXPECT_EQ (bytes (ev[3].message), "E2 00 00");
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ (ev[(size_t) i].sample, ev[0].sample);
}

TEST (ArpRoad, TempoFromThePlayHeadOrOneHundredAndTwenty)
{
    for (const bool withHead : { false, true })
    {
        Road r;
        seqtest::FakeHead head;
        head.bpm = 60.0;
        head.ppq = 0.0;
        if (withHead)
            r.p.setPlayHead (&head);   // the song engine is not host-synced: the arpeggiator asks anyway
        r.p.arpData.enabled = true;
        r.p.arpData.syncDiv = 1;     // a quarter beat
        r.block ({ { 0, juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100) } });
        while (r.pos < 48000) r.block();
        int ons = 0;
        juce::int64 first = -1;
        for (const auto& e : r.log)
            if (e.message.isNoteOn()) { ++ons; if (first < 0) first = e.sample; }
        // A beat is 24,000 samples at 120 BPM and 48,000 at 60, so a quarter beat is 6,000 or
        // 12,000. The loop stops after 94 blocks, at 48,128, so the step at 48,000 is still in: 8
        // or 4 notes.
        EXPECT_EQ (first, withHead ? 12000 : 6000);
        EXPECT_EQ (ons, withHead ? 4 : 8);
        // head is destroyed before r, so the processor is detached from it first.
        r.p.setPlayHead (nullptr);
    }
}

TEST (ArpRoad, SwitchingOffSendsExactlyTheSoundingNotesOffAtSampleZero)
{
    Road r;
    r.p.arpData.enabled = true;
    r.p.arpData.pattern = arpChord;
    // With the full gate, the chord of sample 3,000 sounds until the next step at 6,000. The nine
    // blocks end at 4,608, so both notes are still on when the arpeggiator is switched off.
    r.p.arpData.gate = 1.0f;
    r.p.arpData.syncDiv = 0;
    r.block ({ { 0, juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100) },
               { 0, juce::MidiMessage::noteOn (3, 67, (juce::uint8) 100) } });
    for (int i = 0; i < 8; ++i) r.block();
    ASSERT_EQ (r.p.arpEngine.soundingCount(), 2);
    r.p.arpData.enabled = false;
    const auto from = r.log.size();
    r.block();
    const auto ev = r.since (from);
    ASSERT_EQ (ev.size(), 2u);
    for (const auto& e : ev)
    {
        EXPECT_TRUE (e.message.isNoteOff());
        EXPECT_EQ (e.sample, r.pos - 512);
    }
    r.block();
    EXPECT_EQ (r.log.size(), from + 2);
}

TEST (ArpRoad, NoAllocationInTheStretchWithAFullChord)
{
    Road r;
    r.p.noteSourcesTap = nullptr;
    r.p.arpData.enabled = true;
    r.p.arpData.pattern = arpChord;
    r.p.arpData.octaves = 4;
    r.p.arpData.syncDiv = 0;
    r.p.arpData.notesSeqOn = true;
    r.p.arpData.stepGlide[3] = true;
    juce::MidiBuffer midi;
    midi.ensureSize (32768);
    // 32 keys over 4 octaves make the 128 notes expected at the end. Keys 30 to 61 raised by up to
    // three octaves reach 97, so none leaves the MIDI range.
    for (int i = 0; i < 32; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (2 + i % 15, 30 + i, (juce::uint8) 100), i);
    RoadAccess::noteSources (r.p, midi, 512, 48000.0);
    // Lets several steps pass before the count starts, so that only steady running is measured.
    for (int i = 0; i < 20; ++i)
    {
        midi.clear();
        RoadAccess::noteSources (r.p, midi, 512, 48000.0);
    }
    int ons = 0;
    testsupport::ScopedAllocationCount count;
    for (int i = 0; i < 60; ++i)
    {
        midi.clear();
        midi.addEvent (juce::MidiMessage::channelPressureChange (2 + i % 15, i), 7);
        RoadAccess::noteSources (r.p, midi, 512, 48000.0);
        for (const auto meta : midi)
            ons += (meta.data[0] & 0xf0) == 0x90;
    }
    EXPECT_EQ (count.count(), 0);
    // Guards against passing because nothing played: at 3,000 samples a step, the 60 blocks cover
    // 30,720 samples and about 10 chords, of which 5 are demanded.
    EXPECT_GE (ons, 128 * 5);
    EXPECT_EQ (r.p.arpEngine.chordSize(), 128);
}
