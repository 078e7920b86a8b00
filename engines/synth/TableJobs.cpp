/*
 * Queues work on a one-thread pool and passes the results to callbacks. Scans and imports both end
 * in scanOnWorker, which alone touches the cached list; running on that single thread is what
 * protects the cache, as it has no lock.
 */
#include "engines/synth/TableJobs.h"
#include "engines/synth/TableCatalogue.h"
#include "engines/synth/TablesMaison.h"

JUCE_IMPLEMENT_SINGLETON (TableJobs)

TableJobs::TableJobs() = default;

TableJobs::~TableJobs()
{
    // A running import finishes its file before the worker goes.
    pool.removeAllJobs (false, 60000);
    // JUCE's singleton macro needs this call, so that getInstance() does not keep a pointer to the
    // deleted object.
    clearSingletonInstance();
}

TableJobs& TableJobs::shared()
{
    return *getInstance();
}

juce::Array<juce::File> TableJobs::scanOnWorker (const juce::File& root)
{
    // A tree that is not there yet gets the built-in tables (an import installs them always).
    if (root == TablesMaison::racine() && ! root.isDirectory())
        TablesMaison::installer();
    // Taken before the scan: a change made during it then shows as a different signature at the
    // next request, and the tree is read again.
    const auto signature = TableCatalogue::signature (root);
    if (root != cachedRoot || signature != cachedSignature)
    {
        cachedTables = TableCatalogue::scan (root);
        cachedRoot = root;
        cachedSignature = signature;
    }
    return cachedTables;
}

void TableJobs::scan (const juce::File& root, ScanDone done)
{
    pool.addJob ([this, root, done = std::move (done)]
    {
        const auto tables = scanOnWorker (root);
        if (done)
            done (tables);
    });
}

void TableJobs::importer (const juce::File& source, ImportDone done)
{
    pool.addJob ([this, source, done = std::move (done)]
    {
        TablesMaison::installer();
        const auto result = ImportTable::convertirFichier (source, TablesMaison::dossierImportes());
        const auto tables = scanOnWorker (TablesMaison::racine());
        if (done)
            done (result, tables);
    });
}

// The running job is counted too, so a callback that waits here runs into its own timeout.
bool TableJobs::waitUntilIdle (int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (pool.getNumJobs() > 0)
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (5);
    }
    return true;
}
