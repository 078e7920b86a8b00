#pragma once
#include "core/events/JobRunner.h"
#include "engines/dna/DNASampleImporter.h"
#include <atomic>
#include <functional>
#include <memory>

/** The queue of dropped recordings: each drop is imported after the one before it, on one worker
    kept beside the engine, so two quick drops never race on instrument.json and their zones land
    in drop order. The result goes back to the message thread; whoever asked decides there whether
    it still wants it. Destroying the queue lets the running import finish and drops those waiting.
    Thread: ajouter, occupe and the destructor on the message thread; the imports on the worker. */
class DNAImports
{
public:
    using Finished = std::function<void (const DNASampleImporter::Bilan&)>;

    /** Queues one drop of `files` into `instrument` (at `note` when it is 0..127, see
        DNASampleImporter::importer); `fin` runs on the message thread afterwards. */
    void ajouter (std::shared_ptr<const DNAInstrument> instrument, const juce::StringArray& files, Finished fin, int note = -1);
    /** True while an import waits, runs, or has its result on the way. */
    bool occupe() const { return jobs.occupe() || enVol->load() > 0; }

private:
    std::shared_ptr<std::atomic<int>> enVol = std::make_shared<std::atomic<int>> (0);
    /** Declared last: joined first. */
    JobRunner jobs { "DNA import" };
};
