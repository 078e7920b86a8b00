#pragma once
#include "sequencing/SeqSong.h"

namespace Seq
{
/** One mouse stroke that draws an MPE gesture of one kind onto notes: 64 points per beat along
    the mouse path, straight lines between events, each segment replacing the points of that kind
    it covers. The target notes are chosen at the first event that finds some (the selected notes,
    else the notes under the beat) and stay fixed for the stroke. Thread: message; the caller
    holds the song's lock. */
class GestureStroke
{
public:
    /** Starts a new stroke (no targets, no previous point). */
    void begin() noexcept { targets.clear(); started = false; }

    /** Draws from the previous point to (beat, value) on the clip's notes; kind is 0 pressure,
        1 slide, 2 bend. Returns false while no target note was found. */
    bool drawTo (Song&, std::vector<Note>& notes, double beat, int value, int kind);

    /** Points drawn left of a note's start get this time at the earliest. */
    static constexpr double earliest = -0.1;
    static constexpr int pointsPerBeat = 64;

private:
    std::vector<size_t> targets;
    bool started = false;
    double previousBeat = 0.0;
    int previousValue = 0;
};
} // namespace Seq
