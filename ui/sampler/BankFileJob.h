#pragma once
#include <juce_events/juce_events.h>
#include <atomic>
#include <functional>
#include <memory>

/** One piece of bank file work (a SoundFont read, a merge prepared, a bank written, audio files
    decoded) run on a thread of its own, its result handed back on the message thread. The work
    reads and writes only what its own closure holds; `finish` installs the result. Destroying the
    job stops the thread (the work should look at `shouldStop`) and `finish` is not called then.
    Thread: constructed, read and destroyed on the message thread. */
class BankFileJob : private juce::Thread
{
public:
    /** `label`: what the page shows meanwhile ("Loading…"); `work` runs on the thread and answers
        whether it succeeded; `finish` gets that answer on the message thread. */
    BankFileJob (juce::String label, std::function<bool (BankFileJob&)> work, std::function<void (bool)> finish);
    ~BankFileJob() override;

    /** True until `finish` has run. */
    bool running() const noexcept { return ! handedBack; }
    /** The label, or "<label> n/m…" while the work counts its steps. */
    juce::String progressText() const;
    /** Counts the work's steps (from the work's thread). */
    void setProgress (int done, int total) noexcept;
    /** True once the job is being destroyed. */
    bool shouldStop() const { return threadShouldExit(); }

private:
    void run() override;

    const juce::String label;
    std::function<bool (BankFileJob&)> work;
    std::function<void (bool)> finish;
    std::atomic<int> stepsDone { 0 }, stepsTotal { 0 };
    bool handedBack = false;
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);

    JUCE_DECLARE_NON_COPYABLE (BankFileJob)
};
