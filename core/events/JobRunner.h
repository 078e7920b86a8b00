#pragma once
#include <juce_core/juce_core.h>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

/** One worker thread that runs queued jobs in order, owned by a page and joined when the page
    goes: a job never outlives its owner. A job queued under a key replaces the job of that key
    still waiting (a newer request supersedes an older one). Each job gets the runner's stop flag,
    set when the owner is destroyed, so long work can return early.
    Thread: submit and the destructor on the owner's thread; the jobs on the worker. */
class JobRunner : private juce::Thread
{
public:
    using Work = std::function<void (const std::atomic<bool>& stop)>;

    /** What a job's result may do: land in the instrument's state (the edit counter moves once the
        job is done, so the edit history takes a look), or leave the state alone (a folder count,
        a preview's peaks: the counter stays, and a history at rest reads nothing). */
    enum class Result { mayChangeState, leavesStateAlone };

    explicit JobRunner (const juce::String& threadName);
    /** Sets the stop flag, drops waiting jobs and joins the worker (the running job finishes). */
    ~JobRunner() override;

    /** Queues a job; a waiting job with the same non-empty key is replaced in place. */
    void submit (const juce::String& key, Work job, Result result = Result::mayChangeState);
    /** True while a job waits or runs. */
    bool occupe() const;

private:
    void run() override;

    struct Entree
    {
        juce::String key;
        Work job;
        Result result;
    };
    mutable std::mutex lock;
    std::deque<Entree> queue;
    std::atomic<bool> stopFlag { false }, running { false };
    juce::WaitableEvent wake;
};
