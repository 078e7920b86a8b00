#pragma once
#include "engines/physical/AnalyseCapture.h"
#include <juce_events/juce_events.h>
#include <atomic>
#include <functional>
#include <memory>

/** One recording read and analysed on a thread of its own (a 20 s file at 96 kHz would freeze the
    window otherwise); back on the message thread the result goes to `onDone`,
    which may destroy the job. Destroying the job
    ends the thread and nothing is handed back then. Thread: constructed, read and destroyed on the
    message thread. */
class CaptureJob : private juce::Thread
{
public:
    CaptureJob (juce::File file, std::function<void (const Physique::ResultatCapture&)> onDone);
    ~CaptureJob() override;

    const juce::File& file() const noexcept { return source; }
    /** 0 to 1 while reading and analysing. */
    float progress() const noexcept { return progressShare.load(); }
    /** True until the result was handed back. */
    bool running() const noexcept { return ! handedBack; }

private:
    void run() override;

    const juce::File source;
    std::function<void (const Physique::ResultatCapture&)> onDone;
    std::atomic<float> progressShare { 0.0f };
    Physique::ResultatCapture result;
    bool handedBack = false;
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);
};
