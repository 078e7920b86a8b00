/*
 * Each run is a heap-allocated job in a mutex-guarded list, and its thread keeps a raw pointer to
 * that job's flags. Ended jobs stay listed until the next start joins and erases them or shutdown
 * takes the whole list.
 */
#include "online/publication/PublishRuns.h"

PublishRuns& PublishRuns::instance()
{
    static PublishRuns owner;
    return owner;
}

void PublishRuns::joinFinished()
{
    for (auto it = jobs.begin(); it != jobs.end();)
    {
        if ((*it)->finished.load())
        {
            if ((*it)->thread.joinable())
                (*it)->thread.join();
            it = jobs.erase (it);
        }
        else
            ++it;
    }
}

void PublishRuns::start (PublishRun::Request request, std::function<void (const juce::String&)> progress,
                                 std::function<void (PublishRun::Outcome)> done)
{
    std::lock_guard<std::mutex> lock (mutex);
    joinFinished();
    auto job = std::make_unique<Job>();
    auto* c = job.get();
    c->thread = std::thread ([c, request = std::move (request), progress = std::move (progress), done = std::move (done)]
    {
        auto outcome = PublishRun::run (request, &c->stop, progress);
        if (done)
            done (std::move (outcome));
        // Set last, after done returns, so joinFinished waits only for a thread about to exit, and
        // a done that calls start cannot join itself.
        c->finished = true;
    });
    jobs.push_back (std::move (job));
}

void PublishRuns::shutdown()
{
    std::vector<std::unique_ptr<Job>> all;
    {
        std::lock_guard<std::mutex> lock (mutex);
        // Joining happens outside the lock, so a done that calls running can still get the mutex.
        all.swap (jobs);
    }
    for (auto& c : all)
        c->stop = true;
    for (auto& c : all)
        if (c->thread.joinable())
            c->thread.join();
}

bool PublishRuns::running() const
{
    std::lock_guard<std::mutex> lock (mutex);
    for (const auto& c : jobs)
        if (! c->finished.load())
            return true;
    return false;
}
