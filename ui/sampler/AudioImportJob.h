#pragma once
#include "engines/sampler/AudioFileMapping.h"
#include <juce_events/juce_events.h>
#include <atomic>
#include <functional>
#include <vector>

/** Dropped audio files decoded, and their roots found, on a thread of its own; the results are
    handed to `onDone` on the message thread, which adds them to the layer. Stopping (destroying)
    the job ends the thread after the file being read. Thread: constructed, stopped and destroyed
    on the message thread; `done` is read anywhere. */
class AudioImportJob : private juce::Thread
{
public:
    AudioImportJob (juce::StringArray paths, std::function<void (std::vector<AudioFileMapping::Decoded>&)> onDone);
    ~AudioImportJob() override;

    int total() const noexcept { return paths.size(); }
    /** Files read so far. */
    int done() const noexcept { return finished.load(); }
    /** True once the results went to `onDone`. Thread: message. */
    bool delivered() const noexcept { return handedBack; }

private:
    void run() override;

    const juce::StringArray paths;
    std::function<void (std::vector<AudioFileMapping::Decoded>&)> onDone;
    juce::AudioFormatManager formats;
    std::vector<AudioFileMapping::Decoded> results;
    std::atomic<int> finished { 0 };
    bool handedBack = false;
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);
};
