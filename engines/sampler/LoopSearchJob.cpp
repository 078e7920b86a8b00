/*
 * Hands a copied channel to a worker thread and passes the outcome back through atomics. `start`
 * raises `searching`, `run` stores the found values and lowers it again, and `takeResult` consumes
 * `resultReady`; the order of those stores lets the owner read without a lock.
 */
#include "engines/sampler/LoopSearchJob.h"
#include "engines/sampler/LoadedSample.h"
#include <system_error>

LoopSearchJob::LoopSearchJob()
    : makeThread ([] (std::function<void()> work) { return std::make_unique<std::thread> (std::move (work)); })
{
}

LoopSearchJob::~LoopSearchJob() { stop(); }

void LoopSearchJob::stop()
{
    // A worker that finished by itself is still joinable, and destroying its std::thread unjoined
    // would end the program.
    if (searchThread != nullptr && searchThread->joinable())
    {
        searching.exchange (false);
        searchThread->join();
    }
    searchThread.reset();
}

bool LoopSearchJob::start (const LoadedSample& sample, int loopEnd, int cycles)
{
    const int frames = sample.audio.getNumSamples();
    if (searching.load() || frames < minFrames || sample.audio.getNumChannels() < 1) return false;
    stop();

    std::vector<float> audio ((size_t) frames, 0.0f);
    if (! sample.audio.hasBeenCleared())
        std::copy (sample.audio.getReadPointer (0), sample.audio.getReadPointer (0) + frames, audio.begin());
    const double rate = sample.sampleRate > 0.0 ? sample.sampleRate : 44100.0;

    // Set before the thread exists: the worker writes these too, and a quick search could
    // otherwise have its result wiped.
    progress.store (0);
    searching.exchange (true);
    resultReady.exchange (false);
    try
    {
        searchThread = makeThread ([this, a = std::move (audio), rate, loopEnd, cycles]() mutable
                                   { run (std::move (a), rate, loopEnd, cycles); });
    }
    catch (const std::system_error&)
    {
        searchThread.reset();
    }
    // Covers a maker that threw and one that returned null; `searching` must drop again or later
    // starts would be refused.
    if (searchThread == nullptr)
    {
        searching.exchange (false);
        return false;
    }
    return true;
}

void LoopSearchJob::run (std::vector<float> audio, double rate, int loopEnd, int cycles)
{
    const auto r = LoopSearch::search (audio.data(), (int) audio.size(), rate, loopEnd, cycles, searching, &progress);
    std::vector<float>().swap (audio);
    // The values go first and `resultReady` after them, so a reader that sees the flag sees all
    // three.
    foundStart.exchange (r.stopped ? -1 : r.start);
    foundEnd.exchange (r.stopped ? -1 : r.end);
    foundPeriod.exchange (r.stopped ? 0 : r.period);
    resultReady.exchange (true);
    searching.exchange (false);
}

bool LoopSearchJob::takeResult (LoopSearch::Result& result)
{
    if (! resultReady.exchange (false)) return false;
    result.start = foundStart.load();
    result.end = foundEnd.load();
    result.period = foundPeriod.load();
    result.stopped = result.start < 0;
    return true;
}
