// The job runner a page owns: jobs in order, a waiting job replaced by a newer one of its key, and
// the destructor that sets the stop flag and joins the running job, and the edit counter that only
// a job whose result may change the state moves.
#include "core/events/EditCounter.h"
#include "core/events/JobRunner.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <thread>

TEST (JobRunner, ANewerRequestReplacesTheWaitingOneAndTheOwnerJoins)
{
    std::vector<juce::String> ran;
    std::mutex lock;
    std::atomic<bool> release { false }, longStarted { false }, stopSeen { false };
    {
        JobRunner runner ("test");
        runner.submit ({}, [&] (const std::atomic<bool>&) { while (! release.load()) std::this_thread::yield(); });
        for (const char* name : { "first", "second", "third" })
            runner.submit ("build", [&, name] (const std::atomic<bool>&) { const std::lock_guard<std::mutex> g (lock); ran.push_back (name); });
        runner.submit ("score", [&] (const std::atomic<bool>&) { const std::lock_guard<std::mutex> g (lock); ran.push_back ("score"); });
        EXPECT_TRUE (runner.occupe());
        release.store (true);
        EXPECT_TRUE (testsupport::waitFor ("the queued jobs to finish", [&] { return ! runner.occupe(); }));
        // A long job still running when the owner goes sees the stop flag and is joined.
        runner.submit ({}, [&] (const std::atomic<bool>& stop)
        {
            longStarted.store (true);
            while (! stop.load())
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            stopSeen.store (true);
        });
        // A job still waiting when the owner goes is dropped, not run: wait until this one runs.
        ASSERT_TRUE (testsupport::waitFor ("the long job to start", [&] { return longStarted.load(); }));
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
        runner.submit ({}, [&ran] (const std::atomic<bool>&) { ran.store (true); }, c.result);
        ASSERT_TRUE (testsupport::waitFor ("the job to run and the runner to go idle", [&] { return ran.load() && ! runner.occupe(); }));
        EXPECT_EQ (EditCounter::value() != before, c.moves) << (int) c.result;
    }
}
