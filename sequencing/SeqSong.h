#pragma once
#include <juce_core/juce_core.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

/** The song: one track of clips holding MPE notes with their recorded expression and controller
    events, the undo history, and the placement of played notes into clips.
    Times are beats (quarter notes); a bar is always 4 beats. */
namespace Seq
{
/** One gesture point of a note. */
struct Expr
{
    double time = 0.0;   ///< beats from the note's start (slightly negative for points just before the note-on)
    int kind = 0;        ///< 0 pressure, 1 timbre (controller 74), 2 pitch bend
    int value = 0;       ///< 0..127, or 0..16383 for pitch bend (8192 centre)
    bool operator== (const Expr& o) const noexcept { return time == o.time && kind == o.kind && value == o.value; }
};

/** One controller event of a clip; it always plays on MIDI channel 1. */
struct Cc
{
    double time = 0.0;   ///< clip content time (song time in an export list)
    int cc = 0;
    int value = 0;
    bool operator== (const Cc& o) const noexcept { return time == o.time && cc == o.cc && value == o.value; }
};

/** One note of a clip. */
struct Note
{
    double start = 0.0;   ///< clip content time of the note-on
    double length = 0.0;
    int pitch = 60;
    int velocity = 100;
    bool selected = false;
    bool muted = false;
    int id = 0;           ///< unique within the song; 0 when none was given yet
    std::vector<Expr> gestures;
};

/** One clip of the track. Copying a clip copies all of it. */
struct Clip
{
    int id = 0;
    double start = 0.0;        ///< song time of the left edge
    double length = 4.0;       ///< covers song time [start, start + length)
    double offset = 0.0;       ///< content time shown at the left edge
    bool looping = false;
    double loopStart = 0.0;
    double loopLength = 4.0;
    std::vector<Note> notes;
    std::vector<Cc> ccs;
    bool selected = false;
    /** The clip's own name (an imported part's track or instrument name); empty: the clip shows
        the track's name. */
    juce::String name;

    double end() const noexcept { return start + length; }
    /** Content time of a note or controller played at song time t (looping clips wrap into the loop body). */
    double contentTimeOf (double t) const noexcept
    {
        if (! looping)
            return t - start + offset;
        return loopStart + positiveModulo ((t - start) + (offset - loopStart), loopLength);
    }
    /** True when content time c plays at all in this clip. */
    bool plays (double c) const noexcept
    {
        return looping ? (c >= loopStart && c < loopStart + loopLength) : (c >= offset && c < offset + length);
    }
    static double positiveModulo (double x, double m) noexcept
    {
        if (! (m > 0.0)) return 0.0;
        double r = std::fmod (x, m);
        if (r < 0.0) r += m;
        return r >= m ? 0.0 : r;
    }
};

/** A note as it sounds in song time after offsets and loops are unrolled. */
struct HeardNote
{
    double time = 0.0;
    double length = 0.0;
    int pitch = 60;
    int velocity = 100;
    std::vector<Expr> gestures;
};

/** The song's one track. */
struct Track
{
    juce::String name { "MPE" };
    std::vector<Clip> clips;
    bool mute = false;
    bool solo = false;
};

/** The song. Thread: message, under `lock`, unless said otherwise; the audio thread only
    try-locks `lock` (the song engine, once per block) and reads loopStart/loopEnd without it. */
class Song
{
public:
    Song() = default;
    Song (const Song&) = delete;
    Song& operator= (const Song&) = delete;

    /** A full copy of the clip list, kept flat: a few large arrays instead of one allocation per
        note, so that a checkpoint of a long recording stays cheap. */
    class State
    {
    public:
        State() = default;
        explicit State (const std::vector<Clip>& clips);
        /** The clip list as it was. */
        std::vector<Clip> restore() const;
        size_t clipCount() const noexcept { return clips.size(); }

    private:
        struct FlatClip
        {
            int id; double start, length, offset; bool looping; double loopStart, loopLength; bool selected;
            size_t firstNote, numNotes, firstCc, numCcs;
            juce::String name;
        };
        struct FlatNote
        {
            double start, length; int pitch, velocity; bool selected, muted; int id;
            size_t firstPoint, numPoints;
        };
        std::vector<FlatClip> clips;
        std::vector<FlatNote> notes;
        std::vector<Expr> points;
        std::vector<Cc> ccs;
    };

    /** Recursive, priority-inheriting; guards everything below except the two atomics. */
    juce::CriticalSection lock;
    Track track;
    double bpm = 120.0;
    int bars = 64;
    std::atomic<double> loopStart { 0.0 }, loopEnd { 16.0 };
    /** The song file last opened or saved; none after a MIDI import (saving then asks for a name). */
    juce::File file;
    /** The name shown in the MIDI page's title (the opened file's name, a MIDI file's included). */
    juce::String title;
    bool dirty = false;
    std::function<void()> onChanged;
    std::vector<State> undo, redo;
    int nextClipId = 1, nextNoteId = 1;
    /** Note and controller elements the last song-file load skipped as malformed (for the status line). */
    int skippedOnLoad = 0;

    static constexpr int maxUndo = 200;

    /** Pushes a snapshot for undo (at most 200 kept) and clears redo. */
    void checkpoint();
    /** One undo (swapWith (undo, redo)) or redo (swapWith (redo, undo)) step. */
    void swapWith (std::vector<State>& from, std::vector<State>& to);
    /** Appends a clip; the caller holds the lock. The reference lives until the clip list changes. */
    Clip& addClip (int trackIndex, double start, double length);
    /** The clip that receives a note played at song time t lasting len beats; clipId names the
        clip of the current recording pass (-1 for none) and is set to a new clip's id. Caller holds the lock. */
    Clip& clipForPlayed (int trackIndex, double t, double len, int& clipId);
    /** Stores a played note; returns {clip id, note id}. Caller holds the lock. */
    std::pair<int, int> insertPlayed (int trackIndex, double t, double length, int pitch, int velocity,
                                      std::vector<Expr> gestures, int& clipId);

    /** The notes heard in song time [from, to) of the clips that `accept` accepts, sorted by time.
        Caller holds the lock (or no other thread can change the song). */
    template <typename Accept>
    std::vector<HeardNote> heard (double from, double to, Accept&& accept) const
    {
        std::vector<HeardNote> out;
        if (track.mute)
            return out;
        for (const auto& clip : track.clips)
        {
            if (! accept (clip))
                continue;
            const double w0 = std::max (clip.start, from), w1 = std::min (clip.end(), to);
            if (! (w1 > w0))
                continue;
            for (const auto& note : clip.notes)
                if (! note.muted)
                    forEachOccurrence (clip, note.start, w0, w1, [&] (double t, double cut)
                    {
                        HeardNote h { t, std::min (note.length, cut), note.pitch, note.velocity, {} };
                        for (const auto& g : note.gestures)
                            if (g.time < cut)
                                h.gestures.push_back (g);
                        out.push_back (std::move (h));
                    });
        }
        std::stable_sort (out.begin(), out.end(), [] (const HeardNote& a, const HeardNote& b) { return a.time < b.time; });
        return out;
    }
    std::vector<HeardNote> heard (double from, double to) const { return heard (from, to, [] (const Clip&) { return true; }); }

    /** Calls fn (songTime, cut) for every occurrence of content time c of the clip inside the song
        window [w0, w1); cut is what the clip lets sound from there. No allocation. Thread: any. */
    template <typename Fn>
    static void forEachOccurrence (const Clip& clip, double c, double w0, double w1, Fn&& fn)
    {
        if (! clip.plays (c))
            return;
        if (! clip.looping)
        {
            const double t = clip.start + (c - clip.offset);
            if (t >= w0 && t < w1)
                fn (t, clip.end() - t);
            return;
        }
        const double L = clip.loopLength;
        if (! (L > 0.0))
            return;
        double t = clip.start + Clip::positiveModulo (c - clip.offset, L);
        if (t < w0)
            t += std::ceil ((w0 - t) / L - 1e-9) * L;
        const double bodyLeft = clip.loopStart + L - c;
        for (; t < w1; t += L)
            fn (t, std::min (clip.end() - t, bodyLeft));
    }

    /** Where a note lives: clip and note index. Found through the id index (rebuilt after each
        change by reindex()), checked, and by a scan of the clip when the index is stale.
        Caller holds the lock. Thread: any (no allocation). */
    Note* findNote (int clipId, int noteId) noexcept;
    Clip* findClip (int clipId) noexcept;
    /** Rebuilds the note-id index; every change of the clip list calls it. Caller holds the lock. */
    void reindex();

    // Files: thin calls into Seq::SongFile (the song file, MIDI import and export).
    /** Opens a song file, or imports a .mid/.midi file. On failure the song is unchanged and
        `error` (when not null) holds the reason. */
    bool load (const juce::File& f, juce::String* error = nullptr);
    /** The song file's JSON. Caller holds the lock. */
    juce::var toVar() const;
    /** The whole song as heard, as an MPE MIDI file, from beat 0 or from the first clip. */
    bool writeMidi (const juce::File& f, bool fromSongStart);
    /** Writes given heard notes and controller events (song times) starting at song time `from`. */
    bool exportMidi (const juce::File& f, const std::vector<HeardNote>& notes,
                     const std::vector<Cc>& controllers, double from) const;

    /** Calls onChanged when set (after the lock has been released). */
    void notifyChanged() { if (onChanged) onChanged(); }

private:
    struct Place { int clip = -1, note = -1; };
    std::vector<Place> noteIndex;   // by note id
};
} // namespace Seq
