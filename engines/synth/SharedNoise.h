#pragma once
#include "engines/synth/ColouredNoise.h"
#include <cstdint>

struct NoiseSample;

/** A synth layer's shared mono noise: one block of noise for every voice of the layer, from the
    loaded recording (looped) or generated white, pink or brown noise.
    Thread: audio (the layer's block work); construction on the message thread. */
class SharedNoise
{
public:
    /** Seeds the 48-bit generator. Thread: message. */
    explicit SharedNoise (uint64_t seed) noexcept : state (seed & mask) {}

    /** The next white value in [-1, 1) of the drand48-style generator. Thread: audio. */
    float nextWhite() noexcept;

    /** Fills `left` and `right` with n samples: the recording looped at its own rate times the
        tuning ratio when it holds samples, else generated noise of `colour`. Thread: audio. */
    void fill (float* left, float* right, int n, const NoiseSample* recording, double layerRate,
               float tuneSemis, float fineCents, int colour) noexcept;

    /** Read position in the recording and the colour filter states. Thread: audio. */
    double position() const noexcept { return pos; }
    const ColouredNoise& colourState() const noexcept { return colourNoise; }

private:
    static constexpr uint64_t mask = (uint64_t (1) << 48) - 1;
    uint64_t state;
    double pos = 0.0;
    ColouredNoise colourNoise;
};
