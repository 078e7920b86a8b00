#pragma once
#include "engines/sampler/LoopSearch.h"
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

struct LoadedSample;

/** One AUTO FIND at a time on a worker thread of its own, over a private copy of a sample's first
    channel, so the engine may change or free its buffers meanwhile. The worker publishes
    `foundStart` and `foundEnd`, then raises `resultReady` and clears `searching`; a stopped search
    publishes `foundStart` = -1 (no loop to apply). The owner polls `takeResult` from its timer.
    Thread: message (start, stop, takeResult, destructor); the worker only writes the atomics. */
class LoopSearchJob
{
public:
    /** Starts a thread running `work`; may throw std::system_error like std::thread. A seam for
        tests that need a worker which cannot start. */
    using ThreadMaker = std::function<std::unique_ptr<std::thread> (std::function<void()>)>;

    LoopSearchJob();
    ~LoopSearchJob();

    /** Shortest sample AUTO FIND searches. */
    static constexpr int minFrames = 8192;

    /** Stops and joins a previous worker, then searches `sample` (its first unbaked channel) from
        `loopEnd` with `cycles` periods (0 = free). Returns false, with nothing running, when a
        search is still running, the sample is shorter than `minFrames` or the worker cannot start. */
    bool start (const LoadedSample& sample, int loopEnd, int cycles);

    /** Clears `searching` and joins the worker (it stops before its next candidate or lag). */
    void stop();

    /** True once, after the worker has published; `result` then holds the found loop, or
        foundStart = -1 for a stopped search. */
    bool takeResult (LoopSearch::Result& result);

    bool isSearching() const noexcept { return searching.load(); }

    std::atomic<bool> searching { false };
    std::atomic<bool> resultReady { false };
    std::atomic<int> foundStart { 0 };
    std::atomic<int> foundEnd { 0 };
    std::atomic<int> foundPeriod { 0 };
    /** How far the running search is, 0..100. */
    std::atomic<int> progress { 0 };

    ThreadMaker makeThread;

private:
    void run (std::vector<float> audio, double rate, int loopEnd, int cycles);

    std::unique_ptr<std::thread> searchThread;
};
