#pragma once
#include "engines/sampler/AudioFileMapping.h"
#include <juce_events/juce_events.h>
#include <atomic>
#include <functional>
#include <vector>

/** Dropped audio files decoded, and their roots found, on a thread of its own; back on the message
    thread the job lays them out on `layer` (AudioFileMapping::addDecoded) and hands the result to
    `onDone`. Destroying the job ends the thread after the file being read, and nothing is added
    then. Thread: constructed, read and destroyed on the message thread. */
class AudioImportJob : private juce::Thread
{
public:
    AudioImportJob (SamplerEngine& layer, juce::StringArray paths, std::function<void (const AudioFileMapping::Result&)> onDone);
    ~AudioImportJob() override;

    /** True until the files were added to the layer. */
    bool running() const noexcept { return ! handedBack; }
    /** "Importing n/m…": the files read so far of all. */
    juce::String progressText() const;

private:
    void run() override;

    SamplerEngine& layer;
    const juce::StringArray paths;
    std::function<void (const AudioFileMapping::Result&)> onDone;
    juce::AudioFormatManager formats;
    std::vector<AudioFileMapping::Decoded> results;
    std::atomic<int> finished { 0 };
    bool handedBack = false;
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);
};
