#pragma once
#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>
#include <atomic>
#include <deque>
#include <functional>

/** The preview render queue: one owned worker renders take previews (a preset's demo MIDI
    through the preset, written as a WAV), one job per WAV, in the order asked. Each result comes
    back on the message thread through a weak reference, so a result that arrives after the queue
    is gone is dropped. Destroying the queue raises the stop flag that the render reads between
    blocks and waits for the worker. Thread: message (the worker renders). */
class PreviewQueue : private juce::Thread
{
public:
    /** Renders preset + midi into wav; `stop` becomes true when the queue is closing. */
    using Renderer = std::function<bool (const juce::File& preset, const juce::File& midi, const juce::File& wav,
                                         const std::atomic<bool>& stop)>;
    /** Receives the result on the message thread. */
    using Done = std::function<void (bool ok, const juce::File& wav)>;

    /** The renderer is PresetPreviewRenderer::renderPreview unless one is given (tests). */
    explicit PreviewQueue (Renderer renderer = {});
    ~PreviewQueue() override;

    /** Queues one render; false (nothing queued) when that WAV is already queued or rendering. */
    bool rendre (const juce::File& preset, const juce::File& midi, const juce::File& wav, Done done);
    /** True while that WAV is queued or rendering. */
    bool enCours (const juce::File& wav) const;

private:
    struct Job
    {
        juce::File preset, midi, wav;
        Done done;
    };
    void run() override;

    Renderer renderer;
    mutable juce::CriticalSection lock;
    std::deque<Job> jobs;
    juce::File current;
    std::atomic<bool> stop { false };
    juce::WaitableEvent wake;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PreviewQueue)
    JUCE_DECLARE_NON_COPYABLE (PreviewQueue)
};
