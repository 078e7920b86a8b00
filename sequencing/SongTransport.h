#pragma once
#include "sequencing/SeqEngine.h"

/** The MIDI page's transport commands and readouts over the song engine's atomics: no lock, no
    allocation; the page's buttons and keys call these. Thread: message. */
namespace Seq::Transport
{
/** The active transport runs: the engine's own, or the host's while the engine follows it. */
bool runs (const Engine&) noexcept;
/** Ends a recording; with the own transport, a running one stops where it is and a stopped one
    goes back to beat 0. The host's transport is never touched. */
void stop (Engine&);
/** Play or stop (Space, the play button). */
void playOrStop (Engine&);
/** Stop, then back to beat 0 when the transport no longer runs. */
void toStart (Engine&);

/** The position to show: the cursor when stopped; while running the play position, negative
    during the count-in and folded into the loop while it is on. */
double shownPosition (const Engine&) noexcept;
double shownPosition (bool running, bool followHost, double cursor, double playPosition,
                      bool loopOn, double loopStart, double loopEnd) noexcept;
/** "Count-in N" (beats still to go, rounded up) below 0, else bar.beat as "002.2". */
juce::String positionText (double p);

/** A tempo held inside 20..300 BPM. */
double limitTempo (double bpm) noexcept;
/** Writes the song's tempo, held inside 20..300, back to the song and to the engine. */
void alignTempo (Song&, Engine&);

/** The count-in box's item ids 1..4 against bars 0, 1, 2, 4. */
int countInItem (int bars) noexcept;
int countInBars (int item) noexcept;
} // namespace Seq::Transport
