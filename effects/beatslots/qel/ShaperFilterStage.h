#pragma once

namespace qel
{
/** The Shaper's FLT stage: a stereo low-pass (a biquad of Q 0.7071) whose cutoff follows the
    stage's value, from 30 Hz at 0 to 0.46 of the rate at 1 (along t squared), designed again
    once the value moved by 0.0005. Thread: audio (design also on the message thread). */
class ShaperFilterStage
{
public:
    /** Designs the filter for t (0..1) at rate sr. */
    void design (float t, float sr) noexcept;
    /** The next sample designs the filter afresh. */
    void forget() noexcept { target = -1.0f; }
    /** n samples of (L, R) in place at rate sr; value[i] the stage's value. */
    void run (const float* value, int n, float depth, float sr, float* L, float* R) noexcept;

private:
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1[2] {}, x2[2] {}, y1[2] {}, y2[2] {};
    float target = 1.0f;
};
} // namespace qel
