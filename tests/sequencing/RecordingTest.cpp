// Recording and the played-note history, by pushing input events.
#include "sequencing/SeqTestRig.h"
#include <gtest/gtest.h>

using seqtest::Rig;
using seqtest::FakeHead;

namespace
{
// Builds the event the recorder takes, with its beat on the transport and its time in milliseconds
// given separately, so a test can move one without the other.
Seq::InputRecorder::InEvent ev (double beat, double ms, const juce::MidiMessage& m)
{
    Seq::InputRecorder::InEvent e;
    e.beat = beat;
    e.ms = ms;
    // An event holds at most three bytes, enough for any channel message; longer messages are cut.
    e.size = std::min (3, m.getRawDataSize());
    for (int i = 0; i < e.size; ++i)
        e.bytes[i] = m.getRawData()[i];
    return e;
}

/** An engine recording with its transport running from beat 0 (events carry their own beats). */
struct Recorder
{
    Seq::Song song;
    // The engine refers to the song, so the song must be declared first: it is then built before
    // the engine and destroyed after it.
    Seq::Engine engine { song };
    Recorder()
    {
        // Setting the flags directly leaves out record() and its count-in. Events then go straight
        // to recorder.take, past the input queue.
        engine.recording = true;
        engine.playing = true;
    }
    // Without a time given, a beat lasts 500 ms, as at 120 BPM: beat 4 is 2000 ms.
    void on (double beat, int ch, int key, double ms = -1) { engine.recorder.take (ev (beat, ms < 0 ? beat * 500 : ms, juce::MidiMessage::noteOn (ch, key, (juce::uint8) 100))); }
    void off (double beat, int ch, int key, double ms = -1) { engine.recorder.take (ev (beat, ms < 0 ? beat * 500 : ms, juce::MidiMessage::noteOff (ch, key))); }
    void pressure (double beat, int ch, int v, double ms = -1) { engine.recorder.take (ev (beat, ms < 0 ? beat * 500 : ms, juce::MidiMessage::channelPressureChange (ch, v))); }
    // Copies the notes of all clips in clip order. Their starts stay relative to their own clips.
    std::vector<Seq::Note> notes() const
    {
        std::vector<Seq::Note> out;
        for (const auto& c : song.track.clips)
            for (const auto& n : c.notes)
                out.push_back (n);
        return out;
    }
};
} // namespace

TEST (Recording, CountInThenRecordFromTheLocator)
{
    Rig r;
    // With one bar of count-in the transport starts at beat 4 and recording begins at beat 8.
    r.engine.position = 8.0;
    r.engine.countInBars = 1;
    r.engine.record();
    EXPECT_TRUE (r.engine.recording.load());
    EXPECT_EQ (r.engine.countIn.load(), 1);
    // Starting a recording makes one undo step.
    EXPECT_EQ (r.song.undo.size(), 1u);

    // Turns a song beat into a sample of the run, which starts at beat 4: beat 6 is two beats of
    // samples in.
    const auto s = [] (double beat) { return (juce::int64) ((beat - 4.0) * Rig::samplesPerBeat); };
    r.run (300, {
        { s (6.0), juce::MidiMessage::noteOn (2, 50, (juce::uint8) 90) },    // during the count-in
        { s (6.5), juce::MidiMessage::noteOff (2, 50) },
        { s (8.5), juce::MidiMessage::noteOn (3, 60, (juce::uint8) 100) },
        { s (9.0), juce::MidiMessage::channelPressureChange (3, 70) },
        { s (9.5), juce::MidiMessage::noteOff (3, 60) },
        { s (10.0), juce::MidiMessage::controllerEvent (1, 64, 127) },
        { s (10.0), juce::MidiMessage::controllerEvent (3, 64, 127) },
    });
    // This is the start of the last of 300 blocks, 299 blocks after beat 4. The position runs
    // through the end of the count-in without a jump.
    EXPECT_NEAR (r.engine.blockPosition.load(), 4.0 + 299 * r.block / Rig::samplesPerBeat, 1e-9);
    // The queued input has to be read before the recording is finished, or the notes still in the
    // queue would miss it.
    r.engine.recorder.readInput();
    r.engine.recorder.finishRecording();
    EXPECT_FALSE (r.engine.recording.load());
    EXPECT_TRUE (r.engine.songChanged.load());

    ASSERT_EQ (r.song.track.clips.size(), 1u);
    const auto& c = r.song.track.clips[0];
    EXPECT_EQ (c.start, 8.0);
    ASSERT_EQ (c.notes.size(), 1u);
    EXPECT_EQ (c.notes[0].pitch, 60);
    // The clip starts at the locator, beat 8, so the note-on at 8.5 is 0.5 in the clip and the
    // controller at 10 is 2.0.
    EXPECT_NEAR (c.notes[0].start, 0.5, 1e-6);
    EXPECT_NEAR (c.notes[0].length, 1.0, 1e-6);
    ASSERT_EQ (c.notes[0].gestures.size(), 1u);
    // Gestures count from the note-on: 9.0 - 8.5 = 0.5.
    EXPECT_NEAR (c.notes[0].gestures[0].time, 0.5, 1e-6);
    ASSERT_EQ (c.ccs.size(), 1u);   // channel 1 only
    EXPECT_EQ (c.ccs[0].cc, 64);
    EXPECT_NEAR (c.ccs[0].time, 2.0, 1e-6);
    // Both played notes are in the history, recorded or not.
    ASSERT_EQ (r.engine.recorder.played.size(), 2u);
    EXPECT_EQ (r.engine.recorder.played[0].pitch, 50);
    EXPECT_GT (r.engine.recorder.played[0].offMs, r.engine.recorder.played[0].onMs);
}

TEST (Recording, FollowingAStoppedHostRecordsOnceItPlays)
{
    Rig r;
    FakeHead host;
    host.playing = false;
    r.head = &host;
    r.engine.followHost = true;
    r.engine.record();
    EXPECT_TRUE (r.engine.recording.load());
    // Recording is armed but the transport waits for the host.
    EXPECT_FALSE (r.engine.playing.load());
    r.run (2, { { 100, juce::MidiMessage::noteOn (2, 40, (juce::uint8) 100) }, { 700, juce::MidiMessage::noteOff (2, 40) } });
    host.playing = true;
    host.bpm = 120.0;
    host.ppq = 16.0;
    r.run (1, { { r.pos + 0, juce::MidiMessage::noteOn (2, 62, (juce::uint8) 100) } });
    // The host's next block starts where the engine's last one ended, so the engine sees steady
    // playback and not a jump.
    host.ppq = r.engine.blockEnd;
    r.run (1, { { r.pos + 240, juce::MidiMessage::noteOff (2, 62) } });
    r.engine.recorder.readInput();
    r.engine.recorder.finishRecording();
    ASSERT_EQ (r.song.track.clips.size(), 1u);
    const auto& c = r.song.track.clips[0];
    ASSERT_EQ (c.notes.size(), 1u);   // the note played while the host stood still is not recorded
    EXPECT_EQ (c.notes[0].pitch, 62);
    EXPECT_EQ (c.start, 16.0);
    // The note starts on the first sample of one 512-sample block and ends 240 samples into the
    // next.
    EXPECT_NEAR (c.notes[0].length, (512 + 240) / Rig::samplesPerBeat, 1e-9);
}

TEST (Recording, ExpressionJustBeforeTheNoteOn)
{
    Recorder rec;
    // Beats and milliseconds are both given, because the window before a note-on is tested in
    // both. The note-on is at beat 4.0 and 1100 ms.
    rec.pressure (3.85, 2, 40, 990.0);    // 0.15 beat and 110 ms before: neither
    rec.engine.recorder.take (ev (3.95, 1020.0, juce::MidiMessage::pitchWheel (2, 9000)));   // 0.05 beat, 80 ms before
    rec.engine.recorder.take (ev (3.92, 1010.0, juce::MidiMessage::controllerEvent (2, 74, 33)));   // 0.08 beat, 90 ms
    rec.on (4.0, 2, 60, 1100.0);
    rec.off (5.0, 2, 60, 1600.0);
    const auto& history = rec.engine.recorder.played.back();
    ASSERT_EQ (history.gestures.size(), 2u);
    // The bend was sent first, yet the timbre comes first here.
    EXPECT_EQ (history.gestures[0].kind, 1);   // order: pressure, timbre, bend
    EXPECT_EQ (history.gestures[1].kind, 2);
    const auto notes = rec.notes();
    ASSERT_EQ (notes.size(), 1u);
    ASSERT_EQ (notes[0].gestures.size(), 2u);
    // Recorded points keep their distance from the note-on: 3.92 - 4.0 = -0.08.
    EXPECT_NEAR (notes[0].gestures[0].time, -0.08, 1e-9);
    EXPECT_EQ (notes[0].gestures[0].value, 33);
    EXPECT_NEAR (notes[0].gestures[1].time, -0.05, 1e-9);
    EXPECT_EQ (notes[0].gestures[1].value, 9000);
}

TEST (Recording, LatePointsAfterTheNoteOff)
{
    Recorder rec;
    rec.on (1.0, 3, 60);
    rec.off (2.0, 3, 60);
    rec.pressure (6.0, 3, 50);    // 4 beats after: kept
    rec.pressure (11.0, 3, 51);   // 9 beats after: dropped
    const auto notes = rec.notes();
    ASSERT_EQ (notes.size(), 1u);
    ASSERT_EQ (notes[0].gestures.size(), 1u);
    EXPECT_EQ (notes[0].gestures[0].value, 50);
    // Time counts from the note-on at 1.0 and not from the release: 6.0 - 1.0 = 5.0.
    EXPECT_DOUBLE_EQ (notes[0].gestures[0].time, 5.0);

    // A note deleted before its late points arrive: they are dropped.
    rec.on (12.0, 4, 62);
    rec.off (12.5, 4, 62);
    // The second note may be in the first clip or in a new last one, so both are emptied.
    rec.song.track.clips[0].notes.clear();
    rec.song.track.clips.back().notes.clear();
    rec.pressure (13.0, 4, 70);
    EXPECT_TRUE (rec.notes().empty());
}

TEST (Recording, LoopWrapAndShortNotes)
{
    Recorder rec;
    // Events carry beats that keep counting past the loop end; the recorder wraps them into the
    // loop of 0 to 8.
    rec.engine.loop = true;
    rec.song.loopStart = 0.0;
    rec.song.loopEnd = 8.0;
    rec.on (7.5, 2, 60);
    rec.off (9.0, 2, 60);        // held past the loop end: full length
    // 13 - 8 = 5, so the note lands at beat 5 of the loop.
    rec.on (13.0, 3, 62);        // a later pass: wrapped start 5
    rec.off (13.0 + 1e-4, 3, 62);   // very short: 1/32 beat
    const auto notes = rec.notes();
    ASSERT_EQ (notes.size(), 2u);
    ASSERT_EQ (rec.song.track.clips.size(), 1u);
    const double clipStart = rec.song.track.clips[0].start;
    EXPECT_DOUBLE_EQ (clipStart + notes[0].start, 7.5);
    // The length comes from the unwrapped beats: 9.0 - 7.5 = 1.5, although the release is past the
    // loop end.
    EXPECT_DOUBLE_EQ (notes[0].length, 1.5);
    EXPECT_DOUBLE_EQ (clipStart + notes[1].start, 5.0);
    EXPECT_DOUBLE_EQ (notes[1].length, 1.0 / 32.0);

    // A new note-on on a channel whose note is still open ends that note there.
    rec.on (20.0, 5, 70);
    rec.on (20.5, 5, 72);
    rec.engine.recorder.finishRecording();
    bool found = false;
    for (const auto& n : rec.notes())
        if (n.pitch == 70) { found = true; EXPECT_DOUBLE_EQ (n.length, 0.5); }
    // Without this the test would pass if the note of key 70 were lost.
    EXPECT_TRUE (found);
}

TEST (Recording, HistoryKeeps512Notes)
{
    Recorder rec;
    rec.engine.recording = false;   // the history grows with recording off too
    // One note more than the history holds, so the first, at beat 0, must be gone. The remainder
    // keeps the keys within 0 to 127.
    for (int i = 0; i < 513; ++i)
    {
        rec.on (i, 2, i % 128);
        rec.off (i + 0.5, 2, i % 128);
    }
    ASSERT_EQ (rec.engine.recorder.played.size(), 512u);
    EXPECT_EQ (rec.engine.recorder.played.front().onBeat, 1.0);
    EXPECT_EQ (rec.engine.recorder.played.back().onBeat, 512.0);
    EXPECT_TRUE (rec.song.track.clips.empty());

    // A point reaches the newest entry of its channel while held or within 3 s of its release.
    rec.pressure (600.0, 2, 9, rec.engine.recorder.played.back().offMs + 2000.0);
    rec.pressure (600.0, 2, 10, rec.engine.recorder.played.back().offMs + 4000.0);
    ASSERT_EQ (rec.engine.recorder.played.back().gestures.size(), 1u);
    EXPECT_EQ (rec.engine.recorder.played.back().gestures[0].value, 9);
}

TEST (Recording, QueueFeedsTheMessageThread)
{
    Rig r;
    // Stopped: events are queued with no beat; the input queue keeps one slot empty.
    std::vector<seqtest::Sent> in;
    // The notes are never released and share a key and a channel, yet each note-on makes a history
    // entry of its own. The program change makes none.
    for (int i = 0; i < 40; ++i)
        in.push_back ({ i, juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100) });
    in.push_back ({ 50, juce::MidiMessage::programChange (1, 5) });
    r.run (1, in);
    r.engine.recorder.readInput();
    ASSERT_EQ (r.engine.recorder.played.size(), 40u);
    // This value stands for "no beat", as the transport was stopped.
    EXPECT_EQ (r.engine.recorder.played[0].onBeat, -1e9);
    // An event's time comes from its sample: sample 10 is 10 * 1000 / rate milliseconds.
    EXPECT_NEAR (r.engine.recorder.played[10].onMs, 10 * 1000.0 / r.rate, 1e-9);

    Seq::InputRecorder::InEvent e;
    e.size = 1;
    // readInput has emptied the queue and nothing reads it during the loop, so the count is all it
    // can hold.
    int pushed = 0;
    while (r.engine.recorder.pushInput (e)) ++pushed;
    EXPECT_EQ (pushed, Seq::InputRecorder::inputCapacity - 1);
}
