/*
 * Passes render jobs from the message thread to one worker and brings the outcomes back. rendre
 * appends a job and wakes the thread; run takes jobs from the front, renders with the lock
 * released and posts each reply. The lock guards jobs and current, which together tell enCours
 * what is pending.
 */
#include "ui/common/PreviewQueue.h"
#include "instrument/operations/PreviewRender.h"

PreviewQueue::PreviewQueue (Renderer r)
    : juce::Thread ("Preview renders"), renderer (std::move (r))
{
    if (! renderer)
        renderer = [] (const juce::File& preset, const juce::File& midi, const juce::File& wav, const std::atomic<bool>& halt)
        { return PresetPreviewRenderer::renderPreview (preset, midi, wav, 44100.0, 512, 2.5, 30.0, 0.3, &halt); };
}

PreviewQueue::~PreviewQueue()
{
    // The flag goes up first so that a running render can give up, and the signal ends an idle
    // wait; stopThread then allows the worker 10 seconds.
    stop = true;
    signalThreadShouldExit();
    wake.signal();
    stopThread (10000);
}

bool PreviewQueue::enCours (const juce::File& wav) const
{
    const juce::ScopedLock sl (lock);
    // current is an empty File while nothing renders, so an empty wav must not count as a match.
    if (current == wav && wav != juce::File())
        return true;
    for (const auto& j : jobs)
        if (j.wav == wav)
            return true;
    return false;
}

bool PreviewQueue::rendre (const juce::File& preset, const juce::File& midi, const juce::File& wav, Done done)
{
    if (enCours (wav))
        return false;
    juce::WeakReference<PreviewQueue> self (this);
    auto reply = [self, done = std::move (done)] (bool ok, const juce::File& out)
    {
        if (self != nullptr && done)
            done (ok, out);
    };
    {
        const juce::ScopedLock sl (lock);
        jobs.push_back ({ preset, midi, wav, std::move (reply) });
    }
    if (! isThreadRunning())
        startThread();
    wake.signal();
    return true;
}

void PreviewQueue::run()
{
    while (! threadShouldExit())
    {
        Job job;
        {
            const juce::ScopedLock sl (lock);
            if (! jobs.empty())
            {
                job = std::move (jobs.front());
                jobs.pop_front();
                // Set under the same lock as the pop, so enCours sees no gap between queued and
                // rendering.
                current = job.wav;
            }
        }
        // A job left untouched has an empty wav, which here means the queue was empty.
        if (job.wav == juce::File())
        {
            wake.wait (500);
            continue;
        }
        const bool ok = renderer (job.preset, job.midi, job.wav, stop);
        {
            const juce::ScopedLock sl (lock);
            // Cleared before the reply is posted, so the callback can queue the same WAV again.
            current = juce::File();
        }
        if (stop)
            return;
        // The weak reference inside `done` is read on the message thread only.
        juce::MessageManager::callAsync ([done = std::move (job.done), ok, wav = job.wav] { done (ok, wav); });
    }
}
