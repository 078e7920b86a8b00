// The job runner a page owns: jobs in order, a waiting job replaced by a newer one of its key, and
// the destructor that sets the stop flag and joins the running job, and the edit counter that only
// a job whose result may change the state moves.
#include "core/events/EditCounter.h"
#include "core/events/JobRunner.h"
#include <gtest/gtest.h>
#include <thread>

TEST (JobRunner, ANewerRequestReplacesTheWaitingOneAndTheOwnerJoins)
{
    std::vector<juce::String> ran;
    std::mutex lock;
    std::atomic<bool> release { false }, stopSeen { false };
    {
        JobRunner runner ("test");
        runner.soumettre ({}, [&] (const std::atomic<bool>&) { while (! release.load()) std::this_thread::yield(); });
        for (const char* name : { "first", "second", "third" })
            runner.soumettre ("build", [&, name] (const std::atomic<bool>&) { const std::lock_guard<std::mutex> g (lock); ran.push_back (name); });
        runner.soumettre ("score", [&] (const std::atomic<bool>&) { const std::lock_guard<std::mutex> g (lock); ran.push_back ("score"); });
        EXPECT_TRUE (runner.occupe());
        release.store (true);
        const auto start = juce::Time::getMillisecondCounter();
        while (runner.occupe() && juce::Time::getMillisecondCounter() - start < 5000)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        EXPECT_FALSE (runner.occupe());
        // A long job still running when the owner goes sees the stop flag and is joined.
        runner.soumettre ({}, [&] (const std::atomic<bool>& stop)
        {
            while (! stop.load())
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            stopSeen.store (true);
        });
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
    EXPECT_TRUE (stopSeen.load());
    ASSERT_EQ (ran.size(), 2u);
    EXPECT_EQ (ran[0], "third");
    EXPECT_EQ (ran[1], "score");
}

TEST (JobRunner, AJobMovesTheEditCounterOnlyWhenItsResultMayChangeTheState)
{
    const struct
    {
        JobRunner::Result result;
        bool moves;
    } cases[] = { { JobRunner::Result::mayChangeState, true }, { JobRunner::Result::leavesStateAlone, false } };
    JobRunner runner ("test");
    for (const auto& c : cases)
    {
        std::atomic<bool> ran { false };
        const auto before = EditCounter::value();
        runner.soumettre ({}, [&ran] (const std::atomic<bool>&) { ran.store (true); }, c.result);
        const auto start = juce::Time::getMillisecondCounter();
        while ((! ran.load() || runner.occupe()) && juce::Time::getMillisecondCounter() - start < 5000)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        ASSERT_TRUE (ran.load());
        EXPECT_EQ (EditCounter::value() != before, c.moves) << (int) c.result;
    }
}
