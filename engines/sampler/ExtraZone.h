#pragma once
#include "engines/sampler/PlaybackBuffer.h"
#include "engines/sampler/SF2Zone.h"
#include "engines/sampler/ZoneEnvelope.h"
#include "engines/sampler/ZoneFilter.h"
#include "engines/sampler/ZoneRead.h"
#include <memory>

/** A zone that a sampler voice plays beside its primary one (zones sounding together on one key):
    its buffer and place in it, its loop, pitch, level and pan, and its own low-pass, envelope and
    shaping state. It moves with the primary zone's level and pitch. Thread: audio. */
struct ExtraZone
{
    std::shared_ptr<const PlaybackBuffer> buffer;
    double position = 0.0;
    double pitchRatio = 1.0;
    double sampleRate = 44100.0;
    int32_t rootKey = 60;
    int32_t loopStart = 0, loopEnd = 0;
    bool hasLoop = false;
    float panLeft = 1.0f, panRight = 1.0f, gain = 1.0f;
    SF2Zone zone;
    float aaState[2] { 0.0f, 0.0f };
    float fxState[2] { 0.0f, 0.0f };
    ZoneFilter filter;
    ZoneEnvelope envelope;

    /** Takes the zone with its buffer, root key, rate, loop and level `zoneGain`; the pan
        comes from the zone. The position and the filter and envelope states stay as they are. */
    void load (std::shared_ptr<const PlaybackBuffer> b, int root, double rate, bool loop, int ls, int le,
               const SF2Zone& z, float zoneGain);
    /** Up to `count` frames at `step` into `x` (looping while `loops`); none once the position
        is past the last frame, where the zone stops sounding. Inline: the voice calls it for
        each zone in every chunk. */
    int read (double step, bool loops, float* x, int count) noexcept
    {
        const int frames = buffer->getNumSamples();
        if (position >= (double) frames)
            return 0;
        const ZoneRead::Span span { loops, loopStart, loopEnd > loopStart ? loopEnd : frames - 1, frames };
        bool ended = false;
        return ZoneRead::run (*buffer, span, position, step, x, count, ended);
    }
};
