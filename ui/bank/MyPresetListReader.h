#pragma once
#include "library/MyPresetList.h"
#include <juce_core/juce_core.h>
#include <functional>
#include <memory>

/** Reads the My presets list (the folder's presets and their sidecars) on a worker of its own,
    made at the first read: the newest read alone is handed back, on the message thread; a newer
    read or a cancel makes one still under way stale. The worker is waited for when the reader
    goes, and a list read after that is dropped. Thread: message. */
class MyPresetListReader
{
public:
    ~MyPresetListReader();

    /** Starts reading `folder` (only rated presets when `ratedOnly`); `done` receives the list
        when this read is still the newest. */
    void start (const juce::File& folder, bool ratedOnly, std::function<void (MyPresetList&&)> done);

    /** A read under way is now stale. */
    void cancel() noexcept;

    /** True while a read is under way and not stale. */
    bool isReading() const noexcept { return state->reading; }

    /** Waits for a job under way (the reader's owner is going). */
    void stop();

private:
    struct State
    {
        juce::uint32 generation = 0;
        bool reading = false;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    std::unique_ptr<juce::ThreadPool> worker;
};
