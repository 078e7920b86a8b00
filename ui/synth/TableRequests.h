#pragma once
#include "engines/synth/TableJobs.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** A page's requests to the tables worker (TableJobs): the job runs on the worker, and its result
    comes back on the message thread only while the page still exists; a page gone meanwhile
    hears nothing (an import still writes its file). While a request is pending the page carries
    the `occupe` property, so a batch run waits for it. Thread: message. */
namespace TableRequests
{
/** Scans the tables tree below `root`; done(tables) on the message thread. */
void scan (juce::Component& page, const juce::File& root, std::function<void (const juce::Array<juce::File>&)> done);

/** Imports `source` as a table; done(result, tables of the tree after the import). */
void importer (juce::Component& page, const juce::File& source,
               std::function<void (const ImportTable::Resultat&, const juce::Array<juce::File>&)> done);
} // namespace TableRequests
