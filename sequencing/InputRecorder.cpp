/*
 * Carries played MIDI from the audio thread to the message thread through a ring queue and turns
 * it into a note history and, while recording, into notes in the song. readInput hands each queued
 * event to take, which tracks an open note, the latest expression and the last stored note per
 * channel. A note-on opens a note, its note-off commits it, and expression that follows is added
 * to the stored note. Song edits are made under the song's lock.
 */
#include "sequencing/InputRecorder.h"
#include "sequencing/SeqEngine.h"

namespace Seq
{
InputRecorder::InputRecorder (Engine& owner) : engine (owner), inputQueue (new InEvent[(size_t) inputCapacity])
{
    for (auto& ch : lastExpr)
        for (auto& slot : ch)
            slot.kind = -1;
}

bool InputRecorder::pushInput (const InEvent& e) noexcept
{
    const int w = inputWrite.load (std::memory_order_relaxed);
    // Equal indices mean an empty queue, so one slot always stays free: read 0 and write 16383
    // leave a room of 1, and the event is refused.
    int room = inputRead.load (std::memory_order_acquire) - w;
    if (room <= 0)
        room += inputCapacity;
    if (room < 2)
        return false;
    inputQueue[(size_t) w] = e;
    // Release order makes the event's contents visible before the new index is.
    inputWrite.store ((w + 1) % inputCapacity, std::memory_order_release);
    return true;
}

void InputRecorder::readInput()
{
    int r = inputRead.load (std::memory_order_relaxed);
    const int w = inputWrite.load (std::memory_order_acquire);
    for (; r != w; r = (r + 1) % inputCapacity)
        take (inputQueue[(size_t) r]);
    // Slots are handed back only after their events have been taken, so the writer cannot
    // overwrite one still being read.
    inputRead.store (r, std::memory_order_release);
}

void InputRecorder::addPointToCommitted (int ch, double beat, int kind, int value)
{
    auto& c = committed[(size_t) ch];
    // Expression is accepted until 8 beats after the note's end.
    if (c.noteId <= 0 || ! (beat - c.end < 8.0))
        return;
    const juce::ScopedLock sl (engine.song->lock);
    if (auto* note = engine.song->findNote (c.clipId, c.noteId))
    {
        note->gestures.push_back ({ beat - c.start, kind, value });
        engine.songChanged = true;
    }
}

void InputRecorder::take (const InEvent& e)
{
    if (e.size < 1)
        return;
    const int status = e.bytes[0];
    const int type = status & 0xf0;
    // Messages without a channel give 0, which is raised to 1; channels index the 17-place arrays
    // directly.
    const int ch = juce::jlimit (1, 16, status >= 0x80 && status < 0xf0 ? (status & 0x0f) + 1 : 0);
    const int b1 = e.size > 1 ? e.bytes[1] : 0, b2 = e.size > 2 ? e.bytes[2] : 0;
    // A beat around -1e9 marks an event without a timeline position.
    const bool counts = engine.recording.load() && e.beat > -1e8 && (engine.followHost.load() || e.beat >= engine.position.load());
    auto& h = held[(size_t) ch];
    auto& slots = lastExpr[(size_t) ch];

    if (type == 0x90 && b2 > 0)
    {
        Played pl;
        pl.onMs = e.ms;
        pl.onBeat = e.beat;
        pl.pitch = b1;
        pl.velocity = b2;
        pl.channel = ch;
        // MPE controllers send a note's first expression just before its note-on, so the last 100
        // ms belong to this note.
        for (const auto& s : slots)
            if (s.kind >= 0 && s.ms >= e.ms - 100.0)
                pl.gestures.push_back (s);
        played.push_back (std::move (pl));
        if (played.size() > maxPlayed)
            played.erase (played.begin());

        if (counts)
        {
            // Each channel holds one open note; a second note-on ends the first at this beat.
            if (h.open)
                commit (ch, e.beat);
            h.open = true;
            h.start = e.beat;
            h.pitch = b1;
            h.velocity = b2;
            h.gestures.clear();
            for (const auto& s : slots)
                if (s.kind >= 0 && s.beat > -1e8 && s.beat >= e.beat - 0.1)
                    h.gestures.push_back ({ s.beat - e.beat, s.kind, s.value });
            committed[(size_t) ch] = {};
        }
        for (auto& s : slots)
            s = {};
        return;
    }
    if (type == 0x80 || type == 0x90)
    {
        // Searches from the newest, so a repeated pitch ends its latest unfinished note.
        for (auto it = played.rbegin(); it != played.rend(); ++it)
            if (it->pitch == b1 && it->channel == ch && it->offMs < 0.0)
            {
                it->offMs = e.ms;
                it->offBeat = e.beat;
                break;
            }
        if (h.open && h.pitch == b1 && engine.recording.load())
            commit (ch, e.beat > -1e8 ? e.beat : engine.blockPosition.load());
        return;
    }

    // Kind 0 is pressure, 1 is controller 74 and 2 is the 14-bit bend, whose centre (64, 0) gives
    // 8192.
    int kind = -1, value = 0;
    if (type == 0xa0) { kind = 0; value = b2; }
    else if (type == 0xb0 && b1 == 74) { kind = 1; value = b2; }
    else if (type == 0xd0) { kind = 0; value = b1; }
    else if (type == 0xe0) { kind = 2; value = b2 * 128 + b1; }

    if (kind >= 0)
    {
        slots[(size_t) kind] = { e.beat, e.ms, kind, value };
        for (auto it = played.rbegin(); it != played.rend(); ++it)
            if (it->channel == ch)
            {
                // The channel's newest note also collects expression for 3 seconds after its
                // release.
                if (it->offMs < 0.0 || e.ms - it->offMs < 3000.0)
                    it->gestures.push_back ({ e.beat, e.ms, kind, value });
                break;
            }
        if (counts)
        {
            if (h.open)
                h.gestures.push_back ({ e.beat - h.start, kind, value });
            else
                addPointToCommitted (ch, e.beat, kind, value);
        }
        return;
    }

    if (type == 0xb0 && ch == 1 && counts)
    {
        const juce::ScopedLock sl (engine.song->lock);
        const double t = engine.loop.load() ? Engine::wrapIntoLoop (e.beat, engine.song->loopStart.load(), engine.song->loopEnd.load()) : e.beat;
        auto& clip = engine.song->clipForPlayed (engine.recordTrack, t, 0.25, recordClipId);
        clip.ccs.push_back ({ clip.contentTimeOf (t), b1, b2 });
        engine.song->reindex();
        engine.songChanged = true;
    }
}

void InputRecorder::commit (int ch, double t)
{
    auto& h = held[(size_t) ch];
    if (! h.open)
        return;
    h.open = false;
    std::pair<int, int> ids;
    {
        const juce::ScopedLock sl (engine.song->lock);
        double s = h.start;
        if (engine.loop.load())
            s = Engine::wrapIntoLoop (s, engine.song->loopStart.load(), engine.song->loopEnd.load());
        // The length uses unwrapped times: in a loop from 0 to 4, a note from 3.5 to 4.5 keeps
        // length 1.
        const double length = std::max (t - h.start, 1.0 / 32.0);
        ids = engine.song->insertPlayed (engine.recordTrack, s, length, h.pitch, h.velocity, h.gestures, recordClipId);
    }
    h.gestures.clear();
    // Keeps the unwrapped start, because later expression is measured from it.
    committed[(size_t) ch] = { ids.first, ids.second, h.start, t };
    engine.songChanged = true;
}

void InputRecorder::finishRecording()
{
    // Must come before recording is cleared, since queued events are stored only while it is set.
    readInput();
    engine.recording = false;
    const double t = engine.blockPosition.load();
    for (int ch = 1; ch <= 16; ++ch)
        commit (ch, t);
    for (auto& c : committed)
        c = {};
}
} // namespace Seq
