#pragma once
#include "core/events/JobRunner.h"
#include <juce_core/juce_core.h>
#include <memory>

class BibliothequeSons;
class NavigateurPresets;

/** The explorer's background read of a large library: the files are read into a copy of the
    library on a worker; back on the message thread the explorer takes the copy with the filters
    of that moment, unless a newer read (or a plain one) made it stale. Thread: message (the read
    itself on the worker). */
class LibraryScan
{
public:
    explicit LibraryScan (NavigateurPresets& explorer) : owner (explorer) {}

    /** Reads `files` on the worker into a copy of the explorer's library. */
    void start (const juce::Array<juce::File>& files);
    /** A read still on its way is stale from now on: its result is dropped. */
    void forget() noexcept;
    /** True while a read is on its way. */
    bool reading() const noexcept { return busy; }

private:
    /** Takes the library a read made, keeping the explorer's filters and callbacks in place. */
    void adopt (BibliothequeSons& read);

    NavigateurPresets& owner;
    std::unique_ptr<JobRunner> worker;
    bool busy = false;
    int generation = 0;
};
