#pragma once
// A wait for a condition that always ends: shared by the tests and the benchmarks, so that a stalled
// worker, a lost message or a busy machine fails a run with a message instead of hanging it.
#include <juce_events/juce_events.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace testsupport
{
/** What the waiting thread does between two looks at the condition. */
enum class WhileWaiting
{
    sleep,         // sleeps a millisecond (a wait for another thread's work)
    runMessages    // runs the message loop for a few milliseconds (on the message thread only)
};

/** Waits until condition() holds or maxMs passed and returns whether it held. Thread: any (the
    message thread for runMessages). */
inline bool waitUntil (const std::function<bool()>& condition, int maxMs, WhileWaiting between = WhileWaiting::sleep)
{
    const auto start = juce::Time::getMillisecondCounter();
    while (! condition())
    {
        if ((int) (juce::Time::getMillisecondCounter() - start) >= maxMs)
            return condition();
        if (between == WhileWaiting::runMessages)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        else
            juce::Thread::sleep (1);
    }
    return true;
}

/** The message of a wait that ran out: "timed out after N ms waiting for WHAT". Thread: any. */
inline std::string timedOut (const char* what, int maxMs)
{
    return "timed out after " + std::to_string (maxMs) + " ms waiting for " + what;
}
/** Runs f() and ends the test program when it has not returned within `ms`: a hang fails at once,
    it never waits for the area's own time limit. Thread: any. */
inline void within (int ms, const char* what, const std::function<void()>& f)
{
    std::atomic<bool> done { false };
    std::thread guard ([&]
    {
        for (int waited = 0; waited < ms && ! done; waited += 50)
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        if (! done)
        {
            std::fprintf (stderr, "%s did not end within %d ms\n", what, ms);
            std::_Exit (1);
        }
    });
    f();
    done = true;
    guard.join();
}
} // namespace testsupport
