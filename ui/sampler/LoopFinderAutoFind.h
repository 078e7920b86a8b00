#pragma once
#include "engines/sampler/LoopSearchJob.h"
#include <juce_gui_basics/juce_gui_basics.h>

class LoopFinderView;

/** The loop finder's AUTO FIND: a search for seamless loop points on a worker, run on a private
    copy of the shown sample, free or locked to a number of cycles of the detected period. A found
    loop that would click at every pass is not applied: the note says why. Thread: message. */
class LoopFinderAutoFind
{
public:
    explicit LoopFinderAutoFind (LoopFinderView& owner) : finder (owner) {}

    /** Starts a search; false when none started (one runs, no sample or too short, no worker). */
    bool start();
    /** Applies a finished search's loop and shows a running one's progress on the button; true when
        the window is to be drawn again. */
    bool collect();

    LoopSearchJob search;
    /** Says why the last search changed no loop (its best loop joined too badly); empty else. */
    juce::String refusedNote;
    /** The cycles the loop is locked to (0: free). */
    int cycleCount = 0;

private:
    void restoreButton();

    LoopFinderView& finder;

    JUCE_DECLARE_NON_COPYABLE (LoopFinderAutoFind)
};
