#include "core/realtime/DeferredRelease.h"
#include "core/events/JobRunner.h"
#include <juce_core/juce_core.h>

namespace
{
DeferredRelease::Bin*& openBin()
{
    static DeferredRelease::Bin* bin = nullptr;
    return bin;
}

// One worker thread, jobs in order; it sleeps while there is nothing to free.
JobRunner& worker()
{
    static JobRunner runner ("Deferred release");
    return runner;
}
} // namespace

DeferredRelease::Hold::Hold() : outer (openBin())
{
    openBin() = &bin;
}

DeferredRelease::Hold::~Hold()
{
    openBin() = outer;
    bin.clear();
}

DeferredRelease::Bin DeferredRelease::Hold::take()
{
    Bin out;
    out.swap (bin);
    return out;
}

void DeferredRelease::keep (std::shared_ptr<void> object)
{
    if (object == nullptr)
        return;
    if (auto* bin = openBin())
        bin->push_back (std::move (object));
}

bool DeferredRelease::holding() noexcept
{
    return openBin() != nullptr;
}

void DeferredRelease::freeOnWorker (Bin bin, std::function<bool()> ready, int maxWaitMs)
{
    if (bin.empty())
        return;
    auto owned = std::make_shared<Bin> (std::move (bin));
    worker().submit ({}, [owned, ready = std::move (ready), maxWaitMs] (const std::atomic<bool>&)
    {
        const auto start = juce::Time::getMillisecondCounter();
        while (ready != nullptr && ! ready() && (int) (juce::Time::getMillisecondCounter() - start) < maxWaitMs)
            juce::Thread::sleep (2);
        owned->clear();
    });
}

void DeferredRelease::waitForWorker()
{
    // A job queued after every earlier one: when it has run, they have too (one worker thread).
    juce::WaitableEvent done;
    worker().submit ({}, [&done] (const std::atomic<bool>&) { done.signal(); });
    done.wait (10000);
}
