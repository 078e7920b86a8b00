#pragma once
#include "engines/synth/ImportTable.h"
#include <juce_events/juce_events.h>
#include <functional>

/** The one worker of the wavetable tree: scans of the tables tree and imports of recordings as
    tables run on it one after the other, so two imports never race on a free file name and the
    built-in tables are installed by the same worker. A scan is kept until the tree changes (a
    folder below the root added, removed or modified), so asking again costs a walk of the folders
    only. The callbacks run on the worker: the caller hands the result back to its own thread.
    Lives until shutdown, so a job outlives the page that asked for it. Thread: any. */
class TableJobs : public juce::DeletedAtShutdown
{
public:
    TableJobs();
    ~TableJobs() override;

    /** The process's worker. Thread: any. */
    static TableJobs& shared();

    using ScanDone = std::function<void (const juce::Array<juce::File>& tables)>;
    using ImportDone = std::function<void (const ImportTable::Resultat&, const juce::Array<juce::File>& tables)>;

    /** Queues a scan of `root` (the built-in tables installed first when `root` is the tables
        tree and missing): every "*.wav" below it in natural order (TableCatalogue::scan). */
    void scan (const juce::File& root, ScanDone done);
    /** Queues an import: the built-in tables installed, `source` converted into the imported
        tables folder under the first free name, then the tables tree scanned anew. */
    void importer (const juce::File& source, ImportDone done);

    /** Waits until every queued job has run; false after `timeoutMs`. For tests and shutdown. */
    bool waitUntilIdle (int timeoutMs);

    JUCE_DECLARE_SINGLETON (TableJobs, false)

private:
    juce::Array<juce::File> scanOnWorker (const juce::File& root);

    juce::ThreadPool pool { 1 };
    // Worker only: the last scan and the state of the tree it was made from.
    juce::File cachedRoot;
    juce::int64 cachedSignature = 0;
    juce::Array<juce::File> cachedTables;
};
