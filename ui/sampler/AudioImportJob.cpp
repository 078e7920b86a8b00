#include "ui/sampler/AudioImportJob.h"

AudioImportJob::AudioImportJob (juce::StringArray p, std::function<void (std::vector<AudioFileMapping::Decoded>&)> done)
    : juce::Thread ("Audio import"), paths (std::move (p)), onDone (std::move (done))
{
    formats.registerBasicFormats();
    startThread();
}

AudioImportJob::~AudioImportJob()
{
    alive->store (false);
    stopThread (10000);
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
        handedBack = true;
        if (onDone)
            onDone (results);
    });
}
