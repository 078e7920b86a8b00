/*
 * Decodes on the worker thread and changes the layer only in a callback on the message thread.
 * `results` passes from one to the other without a lock, because the worker posts the callback
 * after its last write. The layer is held by reference and must outlive the job.
 */
#include "ui/sampler/AudioImportJob.h"

AudioImportJob::AudioImportJob (SamplerEngine& l, juce::StringArray p, std::function<void (const AudioFileMapping::Result&)> done)
    : juce::Thread ("Audio import"), layer (l), paths (std::move (p)), onDone (std::move (done))
{
    formats.registerBasicFormats();
    // Started last, once the formats that run() decodes with are registered.
    startThread();
}

AudioImportJob::~AudioImportJob()
{
    // Cleared before the wait, so a callback already queued returns without touching the destroyed
    // job.
    alive->store (false);
    stopThread (10000);
}

juce::String AudioImportJob::progressText() const
{
    return "Importing " + juce::String (finished.load()) + "/" + juce::String (paths.size())
           + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
}

void AudioImportJob::run()
{
    for (const auto& path : paths)
    {
        if (threadShouldExit())
            return;
        results.push_back (AudioFileMapping::decode (formats, juce::File (path)));
        ++finished;
    }
    // The results stay with the job; the message thread reads them once this thread is done.
    juce::MessageManager::callAsync ([this, alive = alive]
    {
        if (! alive->load())
            return;
        const auto result = AudioFileMapping::addDecoded (layer, results);
        handedBack = true;
        if (onDone)
            onDone (result);
    });
}
