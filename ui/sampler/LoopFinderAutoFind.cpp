#include "ui/sampler/LoopFinderAutoFind.h"
#include "engines/sampler/LoopSearch.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/sampler/LoopFinderView.h"

bool LoopFinderAutoFind::start()
{
    const auto* s = finder.shownSample();
    if (s == nullptr || search.isSearching() || s->audio.getNumSamples() < LoopSearchJob::minFrames)
        return false;
    if (! search.start (*s, finder.loopEnd, cycleCount))
    {
        restoreButton();   // the worker could not start: the window stays idle and usable
        return false;
    }
    refusedNote.clear();
    finder.autoFindButton.setButtonText ("Searching...");
    finder.autoFindButton.setEnabled (false);
    finder.getProperties().set ("occupe", true);   // a batch run waits for the result
    return true;
}

void LoopFinderAutoFind::restoreButton()
{
    finder.autoFindButton.setButtonText ("AUTO FIND");
    finder.autoFindButton.setEnabled (true);
    finder.getProperties().remove ("occupe");
}

bool LoopFinderAutoFind::collect()
{
    bool drew = false;
    LoopSearch::Result found;
    if (search.takeResult (found))
    {
        if (! found.stopped)
        {
            int frames = 0;
            const float* x = finder.shownFrames (frames);
            const float foundQuality = LoopSearch::loopQuality (x, frames, found.start, found.end);
            if (foundQuality < LoopSearch::minQuality)
            {
                // A loop that would click at every pass is not applied: the previous one stays,
                // and the MATCH bar beside this note keeps the one figure, the kept loop's.
                refusedNote = "No seamless loop found (none reaches " + juce::String (juce::roundToInt (LoopSearch::minQuality * 100.0f))
                              + " %): the loop is kept";
            }
            else
            {
                refusedNote.clear();
                finder.loopStart = found.start;
                finder.loopEnd = found.end;
                finder.commitLoop();
            }
        }
        restoreButton();
        finder.repaint();
        drew = true;
    }
    if (search.isSearching())
    {
        finder.autoFindButton.setButtonText ("Searching... " + juce::String (search.progress.load()) + " %");
        finder.repaint();
        drew = true;
    }
    return drew;
}
