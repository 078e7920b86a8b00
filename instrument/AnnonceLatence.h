#pragma once
#include <juce_events/juce_events.h>
#include <functional>

/** The processor's latency notifier: carries the latency from the audio thread to the message
    thread. The road triggers it; on the message thread it calls the callback that the processor
    installed, when one is set. Thread: triggered from any thread, runs on the message thread. */
class AnnonceLatence : public juce::AsyncUpdater
{
public:
    ~AnnonceLatence() override { cancelPendingUpdate(); callback = nullptr; }
    void handleAsyncUpdate() override { if (callback) callback(); }
    std::function<void()> callback;
};
