// Capture from a played history built in memory: the phrase gap, held keys, stopped and
// playing placement, loop folding, the 1/32-beat minimum, one undo step, notes past the end.
#include "sequencing/SongCapture.h"
#include <gtest/gtest.h>

namespace
{
using namespace Seq;

struct Rig
{
    Song song;
    Engine engine { song };
    Rig() { engine.bpm = 120.0; }   // 500 ms a beat

    /** A note played from onMs to offMs (offMs < 0: still held), with beats when given. */
    void play (double onMs, double offMs, int pitch = 60, double onBeat = -1e9, double offBeat = -1e9)
    {
        InputRecorder::Played p;
        p.onMs = onMs;
        p.offMs = offMs;
        p.onBeat = onBeat;
        p.offBeat = offBeat;
        p.pitch = pitch;
        // The single gesture point sits half a beat into the note on both clocks: onBeat + 0.5, or
        // 250 ms at 500 ms a beat. So a test can expect 0.5 whichever clock places the note.
        p.gestures.push_back ({ onBeat > -1e8 ? onBeat + 0.5 : -1e9, onMs + 250.0, 0, 90 });
        engine.recorder.played.push_back (p);
    }
    std::vector<Note> notes()
    {
        std::vector<Note> out;
        for (const auto& c : song.track.clips)
            for (const auto& n : c.notes)
            {
                auto copy = n;
                // The offset is where in its content a clip begins to sound: a note at 3 in a clip
                // at 8 with offset 2 is heard at 8 + 3 - 2 = 9.
                copy.start += c.start - c.offset;   // song time
                out.push_back (copy);
            }
        std::sort (out.begin(), out.end(), [] (const Note& a, const Note& b) { return a.start < b.start; });
        return out;
    }
};
} // namespace

TEST (Capture, TakesTheLastPhraseOnly)
{
    // The pause runs from the release at 400 ms to the next press at 5400 or 2400 ms. Five seconds
    // ends a phrase, so only pitch 64 is taken; two seconds does not, so both are.
    for (auto [gapMs, expected] : { std::pair { 5000.0, 1 }, { 2000.0, 2 } })
    {
        Rig r;
        r.play (0.0, 400.0, 60);
        r.play (400.0 + gapMs, 800.0 + gapMs, 64);
        const auto result = Capture::capture (r.song, r.engine);
        EXPECT_EQ (result.taken, expected) << gapMs;
        EXPECT_EQ ((int) r.notes().size(), expected) << gapMs;
        EXPECT_EQ (r.notes().back().pitch, 64);
        // The history is emptied whole, even of the older note that was not taken.
        EXPECT_TRUE (r.engine.recorder.played.empty());
    }
}

TEST (Capture, HeldKeysAreForgottenAndASecondCaptureFindsNothing)
{
    Rig r;
    r.play (0.0, -1.0, 61);
    auto result = Capture::capture (r.song, r.engine);
    EXPECT_EQ (result.text(), "Nothing to capture yet: play something on your controller first.");
    EXPECT_TRUE (r.engine.recorder.played.empty());
    EXPECT_TRUE (r.song.track.clips.empty());
    EXPECT_TRUE (r.song.undo.empty()) << "nothing taken, no undo step";

    r.play (1000.0, 1500.0, 62);
    // Pitch 62 is released and gets captured; pitch 63 is still down and is dropped with the
    // history, which is why the third capture takes 0.
    r.play (1200.0, -1.0, 63);
    result = Capture::capture (r.song, r.engine);
    EXPECT_EQ (result.text(), "Captured 1 notes.");
    EXPECT_EQ (r.song.undo.size(), 1u) << "one checkpoint for the whole capture";
    EXPECT_TRUE (r.song.dirty);
    EXPECT_EQ (Capture::capture (r.song, r.engine).taken, 0);
}

TEST (Capture, StoppedItStartsAtThePositionAtTheTempo)
{
    Rig r;
    r.engine.position = 8.0;
    // The first press lands on the position and later ones keep their distance from it: 11000 is
    // 1000 ms on, 2 beats, so the second note starts at 10.
    r.play (10000.0, 10500.0, 60);
    r.play (11000.0, 11005.0, 62);   // 0.01 beat: held to 1/32
    Capture::capture (r.song, r.engine);
    const auto n = r.notes();
    ASSERT_EQ (n.size(), 2u);
    EXPECT_DOUBLE_EQ (n[0].start, 8.0);
    EXPECT_DOUBLE_EQ (n[0].length, 1.0);
    EXPECT_DOUBLE_EQ (n[1].start, 10.0);
    EXPECT_DOUBLE_EQ (n[1].length, 1.0 / 32.0);
    ASSERT_EQ (n[0].gestures.size(), 1u);
    EXPECT_DOUBLE_EQ (n[0].gestures[0].time, 0.5);
}

TEST (Capture, PlayingItKeepsTheBeatsFoldedIntoTheLoop)
{
    Rig r;
    r.engine.playing = true;
    r.engine.loop = true;
    r.song.loopStart = 4.0;
    r.song.loopEnd = 8.0;
    r.play (0.0, 500.0, 60, 5.0, 6.0);
    r.play (1000.0, 1500.0, 62, 9.0, 9.5);   // after the loop end: 9 folds to 5
    Capture::capture (r.song, r.engine);
    const auto n = r.notes();
    ASSERT_EQ (n.size(), 2u);
    EXPECT_DOUBLE_EQ (n[0].start, 5.0);
    EXPECT_DOUBLE_EQ (n[1].start, 5.0);
    // 9.5 - 9 = 0.5 beats. The 500 ms between press and release would have given 1, so this tells
    // the two clocks apart.
    EXPECT_DOUBLE_EQ (n[1].length, 0.5);
    EXPECT_DOUBLE_EQ (n[0].gestures[0].time, 0.5);
}

TEST (Capture, NotesPastTheSongsEndAreLeftOutAndSaidSo)
{
    Rig r;
    r.song.bars = 2;   // 8 beats
    // At 500 ms a beat the four presses land on beats 6, 7, 8 and 9. The song's end is exclusive,
    // so a note exactly on 8 is left out too.
    r.engine.position = 6.0;
    r.play (0.0, 100.0, 60);
    r.play (500.0, 600.0, 61);
    r.play (1000.0, 1100.0, 62);   // beat 8: past the end
    r.play (1500.0, 1600.0, 63);
    const auto result = Capture::capture (r.song, r.engine);
    EXPECT_EQ (result.stored, 2);
    EXPECT_EQ (result.text(), "Captured 2 notes (2 past the end of the song left out).");
    EXPECT_EQ (r.notes().size(), 2u);
}
