#pragma once
#include "effects/FxEffect.h"
#include <vector>

/** BBD Chorus (type 15, "3 modes"): a bucket-brigade style stereo chorus. The mono sum is
    low-passed twice at 10 kHz, softly clipped and written into a 12 ms line; two taps swept by one
    triangle LFO in opposite directions are low-passed and high-passed (20 Hz) and added at twice
    the wet share, tap A on the left and tap B on the right. Modes 0 "I", 1 "II", 2 "I+II" (from
    `junoMode`). A type change does not clear it. Thread: see FxEffect. */
class FxBbdChorus final : public FxEffect
{
public:
    static constexpr const char* modeNames[3] = { "I", "II", "I+II" };

    void prepare (double sampleRate, int maxBlock) override;
    /** Zeroes the line and the filters; the write index and the LFO phase keep their places. */
    void reset() noexcept override;
    void process (FxBlockContext& block) noexcept override;

    /** The chorus itself, in place; right null for mono. Nothing happens before prepare or for
        n <= 0. mix is the wet share (the wet taps are added at 2 x mix). Thread: audio. */
    void processBlock (float* left, float* right, int n, int mode, float mix) noexcept;

    /** Delays of tap A and tap B in samples at the last processed sample (for tests). */
    float tapDelay (int tap) const noexcept { return tap == 0 ? lastDelayA : lastDelayB; }

private:
    double sampleRate = 44100.0;
    std::vector<float> line;
    int write = 0;
    float phase = 0.0f;
    float a = 0.0f, b = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;
    float tapA[3] {}, tapB[3] {};
    float lastDelayA = 0.0f, lastDelayB = 0.0f;
};
