/*
 * Runs submitted jobs one at a time on a single background thread, started by the first submit.
 * submit adds to a queue under the lock and signals an event; run takes the front job, executes it
 * with the lock released, and sleeps when the queue is empty. The destructor drops waiting jobs
 * but waits for the running one.
 */
#include "core/events/JobRunner.h"
#include "core/events/EditCounter.h"

JobRunner::JobRunner (const juce::String& threadName) : juce::Thread (threadName) {}

JobRunner::~JobRunner()
{
    stopFlag.store (true);
    {
        const std::lock_guard<std::mutex> guard (lock);
        queue.clear();
    }
    signalThreadShouldExit();
    wake.signal();
    // Waits without a limit, so a long job has to watch the stop flag it was given.
    stopThread (-1);
}

void JobRunner::submit (const juce::String& key, Work job, Result result)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        bool replaced = false;
        // A waiting job with the same key is replaced in place: with A, B queued, a new A still
        // runs before B. A job already running has left the queue and is not affected, and empty
        // keys never match.
        if (key.isNotEmpty())
            for (auto& e : queue)
                if (e.key == key)
                {
                    e.job = std::move (job);
                    e.result = result;
                    replaced = true;
                    break;
                }
        if (! replaced)
            queue.push_back ({ key, std::move (job), result });
    }
    if (! isThreadRunning())
        startThread();
    wake.signal();
}

bool JobRunner::occupe() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return running.load() || ! queue.empty();
}

void JobRunner::run()
{
    while (! threadShouldExit())
    {
        Work job;
        auto result = Result::mayChangeState;
        {
            const std::lock_guard<std::mutex> guard (lock);
            if (! queue.empty())
            {
                job = std::move (queue.front().job);
                result = queue.front().result;
                queue.pop_front();
                // Set under the same lock as the removal, so occupe cannot see an empty queue
                // while this job is about to start.
                running.store (true);
            }
        }
        if (job)
        {
            // The lock is free here, so a job may itself call submit.
            job (stopFlag);
            // What a job hands back may land in the state now or on a later message.
            if (result == Result::mayChangeState)
                EditCounter::bump();
            // Cleared after the counter has moved, so whoever sees the runner go idle also sees
            // the new count.
            running.store (false);
            continue;
        }
        // Every submit and the destructor signal the event: nothing to look at until then.
        wake.wait (-1);
    }
}
