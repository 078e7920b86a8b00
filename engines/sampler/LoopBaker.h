#pragma once
#include "engines/sampler/LoadedSample.h"
#include "engines/sampler/PlaybackBuffer.h"
#include <memory>

/** Builds a sample's playback buffer: a copy of its audio with the loop crossfade baked in
    (equal-power, linear or smoothstep) and the loop-end frame repeating the loop start for
    interpolation across the jump. Audio of 16-bit values stays 16-bit (the baked frames rounded
    to the nearest step). Thread: message/worker. Allocates. */
struct LoopBaker
{
    static std::shared_ptr<const PlaybackBuffer> bake (const LoadedSample& s);
};
