#pragma once
#include <juce_audio_formats/juce_audio_formats.h>
#include <atomic>
#include <memory>

/** Reads a sound file ahead of playback on a worker thread into a lock-free FIFO of stereo
    frames, so that the audio thread never touches the file.

    Thread: built and destroyed on the message thread (it registers with and leaves the given
    read-ahead thread); useTimeSlice on that worker; pull / exhausted on the audio thread, without
    allocation or locks. */
class AuditionStream : private juce::TimeSliceClient
{
public:
    static constexpr int fifoFrames = 1 << 16;
    static constexpr int chunkFrames = 4096;

    AuditionStream (std::unique_ptr<juce::AudioFormatReader> reader, juce::TimeSliceThread& thread);
    ~AuditionStream() override;

    /** Copies up to maxFrames buffered frames; returns how many. Thread: audio. */
    int pull (float* left, float* right, int maxFrames) noexcept;

    /** True once the whole file has been read and every frame pulled. Thread: any. */
    bool exhausted() const noexcept;

    /** True once the worker has read the whole file. Thread: any. */
    bool finishedReading() const noexcept { return readDone.load (std::memory_order_acquire); }

    /** Stops reading the file (the sound was stopped or replaced). Thread: any. */
    void cancel() noexcept { cancelled.store (true, std::memory_order_release); }

    /** Frames read ahead and not yet pulled. Thread: any. */
    int framesBuffered() const noexcept { return fifo.getNumReady(); }

    double sourceSampleRate() const noexcept { return rate; }

    /** The file's length in frames. Thread: any. */
    juce::int64 totalFrames() const noexcept { return length; }

private:
    int useTimeSlice() override;

    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::TimeSliceThread& thread;
    double rate;
    juce::int64 length;
    juce::int64 readPosition = 0;           // worker only
    juce::AudioBuffer<float> chunk;         // worker only
    juce::AudioBuffer<float> fifoData;
    juce::AbstractFifo fifo { fifoFrames };
    std::atomic<bool> readDone { false };
    std::atomic<bool> cancelled { false };

    JUCE_DECLARE_NON_COPYABLE (AuditionStream)
};
