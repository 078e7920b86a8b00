#pragma once
#include <atomic>
#include <vector>

/** Momentary loudness (K-weighted, 400 ms sliding window, both channel weights 1) and sample
    peaks of one stereo signal.

    One writer, the audio thread (processBlock); readers on the message thread take the peaks with
    an atomic exchange against 0 and read the loudness plainly. An unprepared meter ignores every
    block and reads -70 LUFS with zero peaks. */
class LUFSMeter
{
public:
    /** One biquad stage in transposed direct form II: coefficients, then the two states. */
    struct Biquad
    {
        float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f, z1 = 0.0f, z2 = 0.0f;

        float process (float x) noexcept
        {
            const float y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };

    /** The two K-weighting stages (the shelf, then the high-pass) for a rate, states at 0; false
        when the rate gives no usable coefficients. Thread: any (no allocation). */
    static bool kWeighting (double sampleRate, Biquad& shelf, Biquad& highPass) noexcept;

    /** Longest window held, in samples (0.4 s at 2.6 MHz); a higher rate is measured over it. */
    static constexpr int maxWindow = 1 << 20;

    LUFSMeter() = default;

    /** Sets up the K-weighting for the sample rate, clears the history and the readings.
        A rate that is not positive (or gives coefficients that are not finite) keeps the
        coefficients of the last valid rate (48 kHz before any). Thread: message, while no block
        runs; allocates the window. */
    void prepare (double sampleRate);

    /** Measures one block. left may be null (silence), right may be null (taken as left); gain
        scales both before everything else. Thread: audio (no allocation, no lock). */
    void processBlock (const float* left, const float* right, int numSamples, float gain) noexcept;

    /** Puts the readings back to silence (loudness -70, peaks 0) for an owner that switches its
        part off; the window is left as it is. Thread: audio. */
    void setSilence() noexcept;

    /** Largest |sample| of either channel since the last take; resets it. Thread: any. */
    float takePeak() noexcept { return peak.exchange (0.0f); }
    /** Largest |left sample| since the last take; resets it. Thread: any. */
    float takePeakL() noexcept { return peakL.exchange (0.0f); }
    /** Largest |right sample| since the last take; resets it. Thread: any. */
    float takePeakR() noexcept { return peakR.exchange (0.0f); }
    /** Momentary loudness after the last block, -70 for silence. Thread: any. */
    float getLufs() const noexcept { return lufs.load (std::memory_order_relaxed); }

    /** Sample rate given at the last preparation. Thread: any. */
    float getSampleRate() const noexcept { return sampleRate; }
    /** Window length in samples. Thread: any. */
    int getWindow() const noexcept { return window; }
    /** Coefficients of the shelf and high-pass stages (the left channel's; the right's are equal).
        Thread: message (after prepare). */
    const Biquad& shelf() const noexcept { return shelfL; }
    const Biquad& highPass() const noexcept { return highPassL; }

private:
    /** True when every sample is zero (null: no channel). */
    static bool silent (const float* x, int n) noexcept;
    /** K-weights n (left, right) pairs in place. */
    void weigh (float* pairs, int n) noexcept;
    /** Writes n powers into the ring and moves the window's sum by them. */
    void enterWindow (const float* powers, int n) noexcept;
    Biquad shelfL, shelfR, highPassL, highPassR;
    std::vector<float> ring;
    int ringIndex = 0;
    int window = 0;
    int64_t silentRun = 0;   ///< zero powers written in a row from filters at rest (past the window: all the ring)
    double sum = 0.0;        ///< the ring's sum
    double passSum = 0.0;    ///< sum of the powers written since ringIndex was last 0
    float sampleRate = 48000.0f;
    double coefficientRate = 0.0;   // rate the coefficients were last computed for, 0 for none
    std::atomic<float> peak { 0.0f }, peakL { 0.0f }, peakR { 0.0f };
    std::atomic<float> lufs { -70.0f };
};
