// Song playback, block by block: transport, loop, count-in, song end, host, busy lock, channels, auditions.
#include "sequencing/SeqTestRig.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using seqtest::Rig;
using seqtest::FakeHead;
constexpr double spb = Rig::samplesPerBeat;

TEST (SongEngine, CountInClicksAndNothingBeforeTheLocator)
{
    Rig r;
    auto& c = r.clip (0.0, 16.0);
    r.note (c, 6.0, 0.5, 50);   // inside the count-in: silent
    r.note (c, 8.0, 0.5, 60);
    r.engine.position = 8.0;
    r.engine.countIn = 1;
    r.engine.restart = true;
    r.engine.playing = true;

    juce::AudioBuffer<float> audio (2, r.block);
    std::vector<std::pair<juce::int64, double>> clicks;   // onset sample, frequency
    for (int b = 0; b < 250; ++b)
    {
        const int before = r.engine.clickLeft;
        r.run (1);
        audio.clear();
        r.engine.renderClick (audio, r.block);
        if (r.engine.clickLeft > before || (before == 0 && r.engine.clickLeft > 0))
            for (int s = 0; s < r.block; ++s)
                if (audio.getSample (0, s) != 0.0f || audio.getSample (1, s) != 0.0f)
                {
                    clicks.push_back ({ r.pos - r.block + s, r.engine.clickFreq });
                    break;
                }
    }
    ASSERT_EQ (clicks.size(), 4u);   // beats 4, 5, 6, 7; the metronome is off
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR ((double) clicks[i].first, i * spb, 1.0);
        EXPECT_EQ (clicks[i].second, i == 0 ? 1600.0 : 1000.0);
    }
    EXPECT_EQ (r.firstNoteOn (50), nullptr);
    ASSERT_NE (r.firstNoteOn (60), nullptr);
    EXPECT_EQ (r.firstNoteOn (60)->sample, (juce::int64) (4 * spb));
    EXPECT_EQ (r.firstNoteOn (60)->message.getChannel(), 2);
}

TEST (SongEngine, LoopCrossingInsideOneBlock)
{
    Rig r;
    auto& c = r.clip (0.0, 16.0);
    r.note (c, 4.0, 0.5, 60);
    r.note (c, 7.5, 0.499, 67);   // ends at 7.999
    r.engine.loop = true;
    r.song.loopStart = 4.0;
    r.song.loopEnd = 8.0;
    r.play (7.4);
    r.run (40);
    const auto* off = r.firstNoteOff (67);
    const auto* on = r.firstNoteOn (60);
    ASSERT_NE (off, nullptr);
    ASSERT_NE (on, nullptr);
    EXPECT_EQ (off->sample, (juce::int64) std::floor (0.599 * spb));
    EXPECT_EQ (on->sample, (juce::int64) (0.6 * spb));
    EXPECT_EQ (off->sample / r.block, on->sample / r.block);   // the same block
    // The next pass plays the note at 7.5 again.
    int ons67 = 0;
    r.run (200);
    for (const auto& s : r.noteOns()) ons67 += s.message.getNoteNumber() == 67;
    EXPECT_EQ (ons67, 2);
}

TEST (SongEngine, SongEndStopsWithNotesOffAtTheLastSample)
{
    Rig r;
    auto& c = r.clip (0.0, 16.0);
    r.note (c, 3.0, 4.0, 60);
    {
        const juce::ScopedLock sl (r.song.lock);
        r.song.bars = 1;
    }
    r.play (0.0);
    r.run (300);
    EXPECT_FALSE (r.engine.playing.load());
    const auto* off = r.firstNoteOff (60);
    ASSERT_NE (off, nullptr);
    // The first block starting at or after beat 4 ends everything at its last sample.
    const juce::int64 endBlock = (juce::int64) std::ceil (4 * spb / r.block);
    EXPECT_EQ (off->sample, endBlock * r.block + r.block - 1);
    bool sustainOff = false;
    for (const auto& s : r.sent)
        sustainOff |= s.sample == off->sample && s.message.isControllerOfType (64) && s.message.getChannel() == 1;
    EXPECT_TRUE (sustainOff);
    EXPECT_EQ (r.engine.processBlock (r.midi, r.block, r.rate, nullptr), 0.0);   // stopped: the locator
}

TEST (SongEngine, NotesAreCutAtTheClipAndTheLoopBody)
{
    Rig r;
    auto& a = r.clip (0.0, 2.0);
    r.note (a, 1.0, 4.0, 60);                          // cut at the clip end (beat 2)
    auto& b = r.clip (4.0, 4.0);
    b.looping = true;
    b.loopLength = 1.0;
    r.note (b, 0.5, 2.0, 62, { { 0.25, 0, 50 }, { 0.75, 0, 60 } });   // each repeat cut at 1.0 of the body
    auto& g = r.clip (8.0, 4.0);
    r.note (g, 0.0, 1.0, 64, { { 2.0, 0, 99 } });       // a point after the note's end, inside its clip
    r.play (0.0);
    r.runTo ((juce::int64) (12.5 * spb));

    EXPECT_EQ (r.firstNoteOff (60)->sample, (juce::int64) (2 * spb));
    EXPECT_EQ (r.firstNoteOff (62)->sample - r.firstNoteOn (62)->sample, (juce::int64) (0.5 * spb));
    int pressure62 = 0;
    const int ch64 = r.firstNoteOn (64)->message.getChannel();
    bool late = false;
    for (const auto& s : r.sent)
    {
        if (s.message.isChannelPressure() && s.message.getChannelPressureValue() == 50) ++pressure62;
        EXPECT_FALSE (s.message.isChannelPressure() && s.message.getChannelPressureValue() == 60);
        if (s.message.isChannelPressure() && s.message.getChannelPressureValue() == 99)
        {
            late = true;
            EXPECT_EQ (s.sample, (juce::int64) (10 * spb));
            EXPECT_EQ (s.message.getChannel(), ch64);
        }
    }
    EXPECT_EQ (pressure62, 4);
    EXPECT_TRUE (late);
}

TEST (SongEngine, GestureTailsFollowEdits)
{
    Rig r;
    auto& c = r.clip (0.0, 8.0);
    r.note (c, 0.0, 4.0, 60, { { 2.0, 1, 20 } });
    r.play (0.0);
    r.run (10);
    {
        const juce::ScopedLock sl (r.song.lock);
        r.song.track.clips[0].notes[0].gestures = { { 2.0, 1, 21 }, { 3.0, 1, 22 } };
    }
    r.runTo ((juce::int64) (5 * spb));
    std::vector<int> values;
    for (const auto& s : r.sent)
        if (s.message.isControllerOfType (74)) values.push_back (s.message.getControllerValue());
    EXPECT_EQ (values, (std::vector<int> { 21, 22 }));
}

TEST (SongEngine, FollowsTheHostAndItsJumps)
{
    Rig r;
    FakeHead host;
    r.head = &host;
    r.engine.followHost = true;
    r.engine.bpm = 60.0;   // used while the host gives no tempo
    auto& c = r.clip (0.0, 64.0);
    r.note (c, 0.0, 16.0, 60);
    r.note (c, 20.0, 1.0, 62);

    // No position: the host's play starts at 0; no tempo: the own bpm.
    host.bpm = {};
    host.ppq = {};
    r.run (1);
    EXPECT_TRUE (r.engine.hostPlaying.load());
    ASSERT_NE (r.firstNoteOn (60), nullptr);
    EXPECT_NEAR (r.engine.blockEnd, r.block * 60.0 / (60.0 * r.rate), 1e-12);

    // Contiguous positions (and a step below 0.01 beat) keep the note.
    host.bpm = 120.0;
    host.ppq = r.engine.blockEnd;
    r.run (1);
    host.ppq = r.engine.blockEnd + 0.009;
    r.run (1);
    EXPECT_EQ (r.firstNoteOff (60), nullptr);

    // A jump ends everything at sample 0 and schedules from the new place.
    host.ppq = 19.99;
    const auto jumpAt = r.pos;
    r.run (1);
    ASSERT_NE (r.firstNoteOff (60), nullptr);
    EXPECT_EQ (r.firstNoteOff (60)->sample, jumpAt);
    for (int i = 0; i < 3; ++i)
    {
        host.ppq = r.engine.blockEnd;
        r.run (1);
    }
    ASSERT_NE (r.firstNoteOn (62), nullptr);
    EXPECT_EQ (r.firstNoteOn (62)->sample, jumpAt + (juce::int64) std::floor (0.01 * spb));

    // The host stops (or stops answering): everything ends, hostPlaying goes off.
    host.playing = false;
    r.run (1);
    EXPECT_FALSE (r.engine.hostPlaying.load());
    EXPECT_FALSE (r.engine.running);
    host.answers = false;
    r.run (1);
    EXPECT_FALSE (r.engine.hostPlaying.load());
}

TEST (SongEngine, BusyLockDefersToTheNextBlock)
{
    Rig r;
    auto& c = r.clip (0.0, 8.0);
    r.note (c, 0.01, 0.5, 60);   // sample 240 of the first block
    r.play (0.0);

    seqtest::LockHolder holder (r.song.lock);
    r.run (1);
    EXPECT_EQ (r.firstNoteOn (60), nullptr);
    holder.release();
    r.run (1);
    ASSERT_NE (r.firstNoteOn (60), nullptr);
    EXPECT_EQ (r.firstNoteOn (60)->sample, r.block);   // the next block's first sample
}

TEST (SongEngine, ChannelsActiveLimitAndOverlaps)
{
    {
        Rig r;
        auto& c = r.clip (0.0, 8.0);
        for (int i = 0; i < 300; ++i)
            r.note (c, 0.0, 4.0, i % 128);
        r.play (0.0);
        r.run (1);
        EXPECT_EQ (r.noteOns().size(), 256u);
        EXPECT_LE (r.engine.active.size(), 256u);
    }
    // Fifteen overlapping notes on channels 2..16, the seventh (key 46, channel 8) the shortest;
    // then a sixteenth at beat 2.
    for (const double seventhLength : { 1.0, 3.0 })
    {
        SCOPED_TRACE (seventhLength);
        Rig r;
        auto& c = r.clip (0.0, 8.0);
        for (int i = 0; i < 15; ++i)
            r.note (c, i * 0.01, i == 6 ? seventhLength : 4.0, 40 + i);
        r.note (c, 2.0, 1.0, 80);
        r.play (0.0);
        r.runTo ((juce::int64) (2.5 * spb));
        const auto ons = r.noteOns();
        ASSERT_EQ (ons.size(), 16u);
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ (ons[(size_t) i].message.getChannel(), 2 + i);
        // Free since beat 1.06, or (all busy) the one that frees first: channel 8 either way.
        EXPECT_EQ (ons[15].message.getChannel(), 8);
        const auto* off = r.firstNoteOff (46);
        ASSERT_NE (off, nullptr);
        if (seventhLength > 2.0)
        {
            // Taken over: its note ends at the new note's sample, before the new note-on.
            EXPECT_EQ (off->sample, ons[15].sample);
            EXPECT_LT (off, r.firstNoteOn (80));
        }
        else
        {
            EXPECT_LT (off->sample, ons[15].sample);
        }
    }
}

TEST (SongEngine, AuditionsAndSongNotesKeepApart)
{
    Rig r;
    auto& c = r.clip (0.0, 16.0);
    for (int i = 0; i < 14; ++i)
        r.note (c, 0.0, 8.0, 40 + i);   // channels 2..15 busy
    r.play (0.0);
    r.run (1);
    r.engine.preview (300, 500);        // limited to key 127, velocity 127
    r.run (1);
    const auto* audition = r.firstNoteOn (127);
    ASSERT_NE (audition, nullptr);
    EXPECT_EQ (audition->message.getChannel(), 16);
    EXPECT_EQ (audition->message.getVelocity(), 127);
    EXPECT_EQ (audition->sample, r.block);

    // A new song note while the audition sounds takes over a song channel, never channel 16.
    {
        const juce::ScopedLock sl (r.song.lock);
        Seq::Note n;
        n.start = 0.1; n.length = 1.0; n.pitch = 90; n.velocity = 100; n.id = r.song.nextNoteId++;
        r.song.track.clips[0].notes.push_back (n);
    }
    r.runTo ((juce::int64) (0.2 * spb));
    ASSERT_NE (r.firstNoteOn (90), nullptr);
    EXPECT_NE (r.firstNoteOn (90)->message.getChannel(), 16);

    // A quarter second counted in whole blocks from the block after the one that started it.
    r.runTo ((juce::int64) (0.6 * r.rate));
    const auto* end = r.firstNoteOff (127);
    ASSERT_NE (end, nullptr);
    EXPECT_EQ (end->sample, 2 * r.block + (juce::int64) (0.25 * r.rate) - 1);

    // Stopped: an audition takes any channel without one.
    Rig idle;
    for (int i = 0; i < 70; ++i)
        idle.engine.preview (60, 100);   // 63 fit in the queue
    idle.run (1);
    EXPECT_EQ (idle.noteOns().size(), 15u);   // one per member channel; the rest find none
}

TEST (SongEngine, NoAllocationWhilePlaying)
{
    Rig r;
    FakeHead host;
    auto& c = r.clip (0.0, 16.0);
    c.looping = true;
    c.loopLength = 4.0;
    for (int i = 0; i < 40; ++i)
        r.note (c, i * 0.1, 0.3, 40 + i, { { -0.01, 2, 9000 }, { 0.1, 0, 50 }, { 0.5, 1, 60 } });
    c.ccs.push_back ({ 1.0, 1, 64 });
    r.engine.loop = true;
    r.engine.metronome = true;
    r.song.loopStart = 0.0;
    r.song.loopEnd = 6.0;
    r.play (0.0);
    std::vector<seqtest::Sent> input;
    for (int i = 0; i < 100; ++i)
        input.push_back ({ (juce::int64) i * 700, juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100) });
    r.run (20, input);
    r.sent.clear();
    juce::AudioBuffer<float> audio (2, r.block);

    testsupport::ScopedAllocationCount count;
    for (int b = 0; b < 400; ++b)
    {
        if (b == 100) r.engine.preview (70, 100);
        if (b == 200) { r.engine.followHost = true; r.head = &host; host.ppq = 3.0; host.bpm = 140.0; }
        r.midi.clear();
        for (int i = 0; i < 8; ++i)
            r.midi.addEvent (juce::MidiMessage::channelPressureChange (3, i), i * 10);
        r.engine.processBlock (r.midi, r.block, r.rate, r.head);
        r.engine.renderClick (audio, r.block);
        if (r.head != nullptr) host.ppq = r.engine.blockEnd;
    }
    EXPECT_EQ (count.count(), 0);
    r.engine.recorder.readInput();   // the message side drains (and may allocate) outside the count
}
