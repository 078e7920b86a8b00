#pragma once
// The benchmarks' wait for a condition: bounded, so a busy machine or a stalled worker ends the
// benchmark with an error naming what it waited for instead of hanging the run.
#include "tests/support/BoundedWait.h"
#include <benchmark/benchmark.h>

namespace benchwait
{
/** Waits until condition() holds, at most maxMs (see testsupport::waitUntil). When the time runs
    out the benchmark is ended with an error that names what it waited for and false is returned:
    the caller leaves its loop. Thread: the benchmark's. */
inline bool waitFor (benchmark::State& state, const char* what, const std::function<bool()>& condition, int maxMs,
                     testsupport::WhileWaiting between = testsupport::WhileWaiting::sleep)
{
    if (testsupport::waitUntil (condition, maxMs, between))
        return true;
    state.SkipWithError (testsupport::timedOut (what, maxMs).c_str());
    return false;
}
} // namespace benchwait
