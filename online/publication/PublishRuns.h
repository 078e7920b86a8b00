#pragma once
#include "online/publication/PublishRun.h"
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

/** The owner of every publishing run of the process: each run gets a thread of its own, which
    outlives the window that started it (a closed window only drops the result). At shutdown
    `shutdown` kills the scripts still running and joins every thread, so none runs on at exit.
    Thread: message (start, shutdown); `done` is called on the run's thread. */
class PublishRuns
{
public:
    /** The process-wide owner. */
    static PublishRuns& instance();

    PublishRuns() = default;
    ~PublishRuns() { shutdown(); }

    /** Starts a run; `done` is called with its result on the run's thread. */
    void start (PublishRun::Request request, std::function<void (const juce::String&)> progress,
                 std::function<void (PublishRun::Outcome)> done);

    /** Kills the running scripts and joins every run's thread. */
    void shutdown();

    /** True while a run has not ended. */
    bool running() const;

private:
    struct Job
    {
        std::thread thread;
        std::atomic<bool> stop { false };
        std::atomic<bool> finished { false };
    };

    void joinFinished();

    mutable std::mutex mutex;
    std::vector<std::unique_ptr<Job>> jobs;

    JUCE_DECLARE_NON_COPYABLE (PublishRuns)
};
