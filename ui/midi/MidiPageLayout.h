#pragma once
#include <juce_graphics/juce_graphics.h>

/** Where the MIDI page puts its children for a page of w by h pixels: the tool row along the
    top, the status line along the bottom, the left column (or the folded rail) and the
    arrangement over the piano roll. Thread: any. */
struct MidiPageLayout
{
    using Box = juce::Rectangle<int>;
    Box title, toStart, play, stop, record, capture, position, tempo, click, countIn, loop, sync;
    Box undo, redo, file, save;
    Box status, takes, library, rail, arrangement, pianoRoll;
    /** The title shows only from 31 pixels on. */
    bool titleShown = false;

    static constexpr int rowHeight = 48, statusHeight = 26, columnWidth = 252, railWidth = 22;
    /** The share of the content height the open piano roll takes (at least 300 pixels). */
    static constexpr int pianoRollPercent = 60;

    static MidiPageLayout compute (int w, int h, bool folded, bool pianoRollShown);
};
