#pragma once
#include "library/DemoTakes.h"

/** What the takes panel shows and writes of a preset's five demo takes, apart from drawing:
    the LISTEN order after a move, the length and summary texts and each slot's state word.
    Thread: any (pure functions). */
namespace TakeSlots
{
/** The LISTEN order `players` (at most three slots) after putting `slot` at `position` (0..2):
    inside the list it swaps with the slot there (or takes its place when not listed); past the
    end it is appended when not listed, else the list is left as it is. */
juce::Array<int> placeListen (juce::Array<int> players, int slot, int position);

/** A take's length as minutes ":" two-digit seconds, rounded to the nearest second (halves
    away from zero); below one second reads "0:00". */
juce::String lengthText (double seconds);

/** The header's line: "N takes", the LISTEN order when there is one, then the default take. */
juce::String summary (const EtatPrises& takes, const juce::Array<int>& players);

/** What a slot shows, as one word: "playing", "rendering", "preview", "midi" or "none". */
juce::String stateWord (bool midiExists, bool wavPresent, bool wavPlaying, bool rendering);
} // namespace TakeSlots
