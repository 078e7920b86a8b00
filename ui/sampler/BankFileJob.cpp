/*
 * Runs a given function on a worker thread and posts its answer to the message thread. A failed
 * work still reaches `finish`, with false; only a job being destroyed skips it.
 */
#include "ui/sampler/BankFileJob.h"

BankFileJob::BankFileJob (juce::String l, std::function<bool (BankFileJob&)> w, std::function<void (bool)> f)
    : juce::Thread ("Bank file work"), label (std::move (l)), work (std::move (w)), finish (std::move (f))
{
    startThread();
}

BankFileJob::~BankFileJob()
{
    // A callback may already be queued, so the flag falls before the thread is stopped.
    alive->store (false);
    stopThread (20000);
}

juce::String BankFileJob::progressText() const
{
    const int total = stepsTotal.load();
    // Until the work reports a total, the label stands alone.
    if (total <= 0)
        return label + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    return label + " " + juce::String (stepsDone.load()) + "/" + juce::String (total)
           + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
}

void BankFileJob::setProgress (int done, int total) noexcept
{
    stepsDone.store (done);
    stepsTotal.store (total);
}

void BankFileJob::run()
{
    const bool ok = work (*this);
    if (threadShouldExit())
        return;
    juce::MessageManager::callAsync ([this, ok, alive = alive]
    {
        if (! alive->load())
            return;
        // Set before `finish`, so running() already answers false inside it.
        handedBack = true;
        if (finish)
            finish (ok);
    });
}
