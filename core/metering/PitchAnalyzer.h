#pragma once
#include <array>
#include <atomic>

/** The tuner: tells how far, in cents, the output lies from the pitch of a given MIDI note, by an
    autocorrelation search around the expected period refined by a parabola.

    The audio road pushes the mono sum of the final output into a ring; the tuner view asks for
    an analysis on the message thread. The ring is a row of relaxed atomics: a frame copied while
    the audio thread writes is analysed as it is, without a lock.

    Thread: prepareToPlay on the message thread while audio is stopped; pushBlock on the audio
    thread (no allocation); runAnalysis on the message thread; cents / valid read anywhere. */
class PitchAnalyzer
{
public:
    static constexpr int ringSize = 4096;
    static constexpr int frameSize = 2048;
    static constexpr int products = 1024;

    /** Thread: message. */
    PitchAnalyzer();

    /** Empties the ring, clears `ready` and sets the rate. Thread: message. */
    void prepareToPlay (double sampleRate) noexcept;

    /** Writes 0.5 x (left + right) of each sample; raises `ready` every 2,048 samples. A null
        right channel takes the left one. Thread: audio. */
    void pushBlock (const float* left, const float* right, int numSamples) noexcept;

    /** Analyses the last 2,048 samples against midiNote when new audio is ready: updates `cents`
        (-100..+100) and `valid`. No reading (valid false, cents kept) for a negative note, near
        silence, or an expected period whose search range holds no lag. Thread: message. */
    void runAnalysis (int midiNote);

    std::atomic<float> cents { 0.0f };
    std::atomic<bool> valid { false };
    std::atomic<bool> ready { false };

private:
    std::array<std::atomic<float>, ringSize> ring;
    std::atomic<int> writeIndex { 0 };
    int written = 0;  // audio thread only
    double sampleRate = 44100.0;
};
