#pragma once
#include "instrument/AuditionStream.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>
#include <memory>

/** One sound handed to the audition player: a decoded copy in memory or a file read ahead on a
    worker, played once from its start and resampled (linearly) from its own rate to the device's.

    Built on the message thread and published to the audio thread whole; after publication only
    the audio thread calls render(), while any thread may read the flags.
    Thread: constructor / destructor message; render audio (no allocation, no lock, no I/O);
    requestStop / isFinished any. */
class AuditionSound
{
public:
    /** A decoded sound (its first two channels; a mono sound plays on both). */
    AuditionSound (juce::AudioBuffer<float>&& sound, double sampleRate);
    /** A file read ahead by `stream`. */
    explicit AuditionSound (std::unique_ptr<AuditionStream> stream);

    /** Adds the next n frames, resampled to deviceRate, into left and right. Thread: audio. */
    void render (float* left, float* right, int n, double deviceRate) noexcept;

    /** Asks the audio side to fall silent. Thread: any. */
    void requestStop() noexcept
    {
        stopRequested.store (true, std::memory_order_release);
        if (stream != nullptr) stream->cancel();
    }

    /** True after the last frame has played or a stop was asked for. Thread: any. */
    bool isFinished() const noexcept
    {
        return finished.load (std::memory_order_acquire) || stopRequested.load (std::memory_order_acquire);
    }

    /** True when a streamed file is still being read (false for a sound in memory). Thread: any. */
    bool isStillReading() const noexcept { return stream != nullptr && ! stream->finishedReading(); }

    /** True when at least `frames` source frames are ready to play, or the rest of the sound is.
        Thread: any. */
    bool hasBuffered (int frames) const noexcept
    {
        return stream == nullptr || stream->finishedReading() || stream->framesBuffered() >= frames;
    }

    double sourceSampleRate() const noexcept { return rate; }

    /** Source frames handed to the output so far. Thread: any. */
    juce::int64 framesPlayed() const noexcept { return taken.load (std::memory_order_relaxed); }
    /** The sound's length in source frames. Thread: any. */
    juce::int64 totalFrames() const noexcept;

private:
    /** Takes the next source frame; false when none is available right now. */
    bool nextFrame (float& l, float& r) noexcept;
    bool sourceExhausted() const noexcept;

    static constexpr int stagingFrames = 256;

    juce::AudioBuffer<float> memory;
    std::unique_ptr<AuditionStream> stream;
    double rate;

    // Audio thread only.
    juce::int64 memoryPosition = 0;
    std::array<float, stagingFrames> stageL {}, stageR {};
    int stageCount = 0, stageRead = 0;
    float curL = 0, curR = 0, nextL = 0, nextR = 0;
    double frac = 0.0;
    int primedFrames = 0;
    int framesPastEnd = 0;

    std::atomic<juce::int64> taken { 0 };
    std::atomic<bool> finished { false };
    std::atomic<bool> stopRequested { false };

    JUCE_DECLARE_NON_COPYABLE (AuditionSound)
};
