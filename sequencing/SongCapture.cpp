/*
 * Turns the tail of the recorder's played history into song notes. The input is read first so the
 * history is up to date, then the history is walked backwards to a long silence and the phrase put
 * back in playing order. One time base, beats or milliseconds, is chosen for all notes before the
 * first is inserted.
 */
#include "sequencing/SongCapture.h"
#include "sequencing/SongTransport.h"
#include <cmath>

namespace Seq::Capture
{
namespace
{
constexpr double absentBeat = -1e8;
}

juce::String Result::text() const
{
    if (taken == 0)
        return "Nothing to capture yet: play something on your controller first.";
    auto t = "Captured " + juce::String (stored) + " notes";
    if (pastTheEnd > 0)
        t << " (" << pastTheEnd << " past the end of the song left out)";
    return t + ".";
}

Result capture (Song& song, Engine& engine)
{
    engine.recorder.readInput();
    if (engine.recording.load() && ! engine.playing.load() && ! engine.followHost.load())
        engine.recorder.finishRecording();

    std::vector<InputRecorder::Played> taken;
    for (auto it = engine.recorder.played.rbegin(); it != engine.recorder.played.rend(); ++it)
    {
        if (it->offMs < 0.0)
            continue;
        // `taken.back()` is the later note picked just before: if it began at 10000 ms, a note
        // that ended at 6900 stops the walk, while one that ended at 7000 is kept.
        if (! taken.empty() && it->offMs < taken.back().onMs - phraseGapMs)
            break;
        taken.push_back (*it);
    }
    // Emptied even when nothing was taken, so the same phrase cannot be captured twice.
    engine.recorder.played.clear();

    Result r;
    r.taken = (int) taken.size();
    if (taken.empty())
        return r;
    std::reverse (taken.begin(), taken.end());

    const double msPerBeat = 60000.0 / std::max (1.0, engine.bpm.load());
    bool beatMode = Transport::runs (engine);
    // One note without beats switches the whole phrase to milliseconds, so the spacing between
    // notes stays consistent.
    for (const auto& p : taken)
        beatMode = beatMode && p.onBeat > absentBeat && p.offBeat > absentBeat;
    const bool loopOn = engine.loop.load();
    const double loopStart = song.loopStart.load(), loopEnd = song.loopEnd.load();
    const double firstMs = taken.front().onMs, position = engine.position.load();

    song.checkpoint();
    {
        const juce::ScopedLock sl (song.lock);
        const double songEnd = 4.0 * song.bars;
        int clipId = -1;
        for (const auto& p : taken)
        {
            double start = 0.0, length = 0.0;
            if (beatMode)
            {
                start = p.onBeat;
                if (loopOn)
                    start = Engine::wrapIntoLoop (start, loopStart, loopEnd);
                // Taken from the unfolded beats: a note from 15 to 17 in a loop of 0..16 keeps its
                // length of 2.
                length = std::max (p.offBeat - p.onBeat, shortestNote);
            }
            else
            {
                // At 120 BPM a beat is 500 ms, so with the cursor at 8 a note played 1000 ms after
                // the first starts at 10.
                start = (p.onMs - firstMs) / msPerBeat + position;
                length = std::max ((p.offMs - p.onMs) / msPerBeat, shortestNote);
            }
            std::vector<Expr> gestures;
            gestures.reserve (p.gestures.size());
            for (const auto& g : p.gestures)
            {
                // Gesture times count from the note's onset.
                const double t = beatMode && g.beat > absentBeat ? g.beat - p.onBeat : (g.ms - p.onMs) / msPerBeat;
                gestures.push_back ({ t, g.kind, g.value });
            }
            if (start < songEnd)
            {
                song.insertPlayed (engine.recordTrack, start, length, p.pitch, p.velocity, std::move (gestures), clipId);
                ++r.stored;
            }
            else
                ++r.pastTheEnd;
        }
        song.dirty = true;
    }
    song.notifyChanged();
    return r;
}
} // namespace Seq::Capture
