#pragma once
// A wait for a condition that always ends: shared by the tests and the benchmarks, so that a stalled
// worker, a lost message or a busy machine fails a run with a message instead of hanging it.
#include <juce_events/juce_events.h>
#include <functional>
#include <string>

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
} // namespace testsupport
