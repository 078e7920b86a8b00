#pragma once
#include "engines/sampler/LoadedSample.h"
#include <memory>

/** Builds a sample's playback buffer: a copy of its audio with the loop crossfade baked in
    (equal-power, linear or smoothstep) and the loop-end frame repeating the loop start for
    interpolation across the jump. Thread: message/worker. Allocates. */
struct LoopBaker
{
    static std::shared_ptr<juce::AudioBuffer<float>> bake (const LoadedSample& s);
};
