#include "ui/physical/capture/CaptureJob.h"
#include "engines/physical/LectureCapture.h"

CaptureJob::CaptureJob (juce::File f, std::function<void (const Physique::ResultatCapture&)> done)
    : juce::Thread ("Capture analysis"), source (std::move (f)), onDone (std::move (done))
{
    startThread();
}

CaptureJob::~CaptureJob()
{
    alive->store (false);
    stopThread (30000);
}

void CaptureJob::run()
{
    result = Physique::lireCapture (source, &progressShare);
    progressShare.store (1.0f);
    // The result stays with the job; the message thread reads it once this thread is done.
    juce::MessageManager::callAsync ([this, alive = alive]
    {
        if (! alive->load())
            return;
        handedBack = true;
        // Copies: the receiver may destroy this job while it runs.
        const auto rappel = onDone;
        const auto r = result;
        if (rappel)
            rappel (r);
    });
}
