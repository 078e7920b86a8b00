#pragma once
#include "core/realtime/Handover.h"
#include "instrument/AuditionSound.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <atomic>

/** The one audition player of the program: plays a decoded sound or a sound file once through
    the processor's output, beside the instrument. Starting a sound replaces the previous one,
    whoever started it; a panel knows its own sound is playing when getOwner() is itself and
    isPlaying() is true.

    Each sound is built on the message thread and handed to the audio thread whole through a
    PublishedSlot; files are read ahead on a worker thread, so the audio thread never reads a
    file or waits on a lock, and starting or stopping a sound never waits for the audio thread.

    Thread: jouer / stop / prepareToPlay / releaseResources / collectGarbage on the message
    thread; renderAdding on the audio thread; isPlaying / getOwner any. */
class EcouteHote
{
public:
    /** Highest source rate accepted; anything above is taken for a damaged file. */
    static constexpr double maxSourceRate = 1.0e6;

    EcouteHote();
    ~EcouteHote();

    /** Plays a copy of the sound from its start. Nothing happens for a sound without channels or
        samples, or a rate not above 0 (the current sound goes on). Thread: message (allocates). */
    void jouer (const void* owner, juce::AudioBuffer<float> sound, double sampleRate);

    /** Plays a file from its start at its own rate, read ahead on the worker thread; the reader
        passes to the player. False (nothing changes) without a reader or with an unusable rate.
        Thread: message. */
    bool jouer (const void* owner, std::unique_ptr<juce::AudioFormatReader> reader);

    /** Stops the current sound at once, without waiting for the audio thread. Thread: message. */
    void stop();

    /** True while the latest sound has not ended or been stopped. Thread: any. */
    bool isPlaying() const noexcept;

    /** The object that started the latest sound (kept after the sound ends). Thread: any. */
    const void* getOwner() const noexcept { return owner.load (std::memory_order_acquire); }

    /** The device rate and block size; the current sound keeps playing across it. Thread: message. */
    void prepareToPlay (int blockSize, double deviceSampleRate);
    /** Nothing to free: sounds are freed by collectGarbage. Thread: message. */
    void releaseResources() {}

    /** Adds the player's next frames into the buffer's first two channels (a mono buffer gets the
        left). Thread: audio. */
    void renderAdding (juce::AudioBuffer<float>& out, int startSample, int numSamples) noexcept;

    /** Where the latest sound is: seconds played and its whole length in seconds (both 0 when
        there is none). Thread: message. */
    struct Progression
    {
        double secondes = 0.0, total = 0.0;
    };
    Progression progression() const noexcept;

    /** Frees sounds the audio thread has let go of. Thread: message. */
    void collectGarbage() { sounds.collectGarbage(); }

    /** The latest sound handed over (for the editors' display and tests). Thread: message. */
    const AuditionSound* latestSound() const noexcept { return sounds.latestPublished(); }

private:
    void start (const void* who, std::unique_ptr<AuditionSound> sound);

    juce::TimeSliceThread readAhead { "Audition read-ahead" };
    PublishedSlot<AuditionSound> sounds;
    std::atomic<const void*> owner { nullptr };
    std::atomic<double> deviceRate { 44100.0 };

    JUCE_DECLARE_NON_COPYABLE (EcouteHote)
};
