#pragma once
#include "sequencing/SeqEngine.h"

/** Capture: the last phrase played on the controller (back to a silence of more than three
    seconds) becomes notes of the song, with their gestures, in one undo step. Thread: message. */
namespace Seq::Capture
{
/** What a capture took from the played history and what it stored. */
struct Result
{
    int taken = 0, stored = 0, pastTheEnd = 0;
    /** The status line's report. */
    juce::String text() const;
};

/** Silence that ends a phrase, in milliseconds. */
constexpr double phraseGapMs = 3000.0;
/** The shortest captured note, in beats. */
constexpr double shortestNote = 1.0 / 32.0;

/** Drains the input, takes the last phrase out of the played history (emptied all the same)
    and stores it: at the beats where it was played while the transport runs (folded into the
    loop), else from the engine's position at the current tempo. Notes past the song's end are
    left out. */
Result capture (Song&, Engine&);
} // namespace Seq::Capture
