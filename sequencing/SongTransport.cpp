/*
 * Starts, stops and places the song cursor through the engine's atomics, and turns positions,
 * tempo and count-in choices into values for the page. `runs` decides which transport counts, and
 * the commands branch on it or on `followHost`. While the host is followed, `playing` is never
 * written here.
 */
#include "sequencing/SongTransport.h"
#include <cmath>

namespace Seq::Transport
{
bool runs (const Engine& e) noexcept
{
    return e.followHost.load() ? e.hostPlaying.load() : e.playing.load();
}

void stop (Engine& e)
{
    if (e.followHost.load())
    {
        if (e.recording.load())
            e.recorder.finishRecording();
        return;
    }
    if (e.playing.load())
    {
        // Finished while `playing` is still set, so the recorder sees the transport running.
        if (e.recording.load())
            e.recorder.finishRecording();
        e.playing = false;
        return;
    }
    e.position = 0.0;
}

void playOrStop (Engine& e)
{
    if (runs (e))
    {
        if (! e.followHost.load())
            stop (e);
        else if (e.recording.load())
            e.recorder.finishRecording();
        return;
    }
    // A followed host cannot be started from here.
    if (e.followHost.load() || e.playing.load())
        return;
    // With a loop of 4..8, a cursor at 8 or later starts from 4, while a cursor at 2 stays and
    // plays into the loop.
    if (e.loop.load() && e.position.load() >= e.song->loopEnd.load())
        e.position = e.song->loopStart.load();
    // The playing flag goes last: the audio side sees the rest before it starts.
    e.countIn = 0;
    e.recording = false;
    e.restart = true;
    e.playing = true;
}

void toStart (Engine& e)
{
    stop (e);
    // One call is enough from a running own transport, where `stop` alone would leave the cursor
    // in place.
    if (! runs (e))
        e.position = 0.0;
}

double shownPosition (bool running, bool followHost, double cursor, double playPosition,
                      bool loopOn, double loopStart, double loopEnd) noexcept
{
    if (! running)
        return cursor;
    // During the count-in the play position is still behind the cursor: 5 against a cursor at 8
    // gives -3, three beats to go.
    if (! followHost && cursor > playPosition)
        return playPosition - cursor;
    // In a loop of 4..8, position 9.5 shows as 5.5. An empty loop is not folded, which keeps the
    // modulo's divisor above zero.
    if (loopOn && playPosition >= loopEnd && loopEnd > loopStart)
        return loopStart + Clip::positiveModulo (playPosition - loopStart, loopEnd - loopStart);
    return playPosition;
}

double shownPosition (const Engine& e) noexcept
{
    return shownPosition (runs (e), e.followHost.load(), e.position.load(), e.blockPosition.load(), e.loop.load(),
                          e.song->loopStart.load(), e.song->loopEnd.load());
}

juce::String positionText (double p)
{
    if (p < 0.0)
        return "Count-in " + juce::String ((int) std::ceil (-p));
    // Bars have four beats and both numbers are shown from one: 5.5 gives bar 1 and beat 1, shown
    // as "002.2".
    const auto bar = (long long) std::trunc (p / 4.0);
    const auto beat = (long long) std::trunc (p - 4.0 * (double) bar);
    return juce::String (bar + 1).paddedLeft ('0', 3) + "." + juce::String (beat + 1);
}

double limitTempo (double bpm) noexcept
{
    // The negated comparison also catches NaN, which becomes 20.
    if (! (bpm >= 20.0))
        return 20.0;
    return bpm > 300.0 ? 300.0 : bpm;
}

void alignTempo (Song& song, Engine& e)
{
    double t = 120.0;
    {
        const juce::ScopedLock sl (song.lock);
        t = song.bpm = limitTempo (song.bpm);
    }
    e.bpm = t;
}

int countInItem (int bars) noexcept
{
    // Other bar counts share the last item, so 3 bars comes back from `countInBars` as 4.
    return bars == 0 ? 1 : bars == 1 ? 2 : bars == 2 ? 3 : 4;
}

int countInBars (int item) noexcept
{
    return item == 1 ? 0 : item == 2 ? 1 : item == 3 ? 2 : 4;
}
} // namespace Seq::Transport
