#pragma once
#include "engines/sampler/SF2Zone.h"
#include <cstdint>

/** A zone's volume envelope as the voice plays it: delay, a linear attack, hold, a decay falling
    geometrically to the sustain level, and a geometric release. Each zone of a voice has its own,
    so zones layered on one key keep their own shapes. Stage 1 attack, 2 hold, 3 decay, 4 sustain,
    5 release, 0 none. Thread: audio (no allocation). */
struct ZoneEnvelope
{
    uint32_t stage = 0;
    double level = 0.0;
    double attackStep = 0.0, holdSamples = 0.0, holdCount = 0.0;
    double decayCoef = 0.0, sustainLevel = 1.0, releaseCoef = 0.0;
    int64_t delayLeft = 0;         ///< frames of the delay still to pass

    /** Starts the zone's envelope at `rate` (its attack, or its delay first). */
    void start (const SF2Zone& z, double rate) noexcept;
    /** Levels for up to `count` samples; returns fewer when the envelope has ended (a release
        during the delay ends it at once). */
    int run (float* env, int count) noexcept;
    /** True when `other` is in the same state with the same shape, so that run gives the same
        levels and leaves both in the same state. */
    bool movesAs (const ZoneEnvelope& other) const noexcept
    {
        return stage == other.stage && level == other.level && attackStep == other.attackStep && holdSamples == other.holdSamples
            && holdCount == other.holdCount && decayCoef == other.decayCoef && sustainLevel == other.sustainLevel
            && releaseCoef == other.releaseCoef && delayLeft == other.delayLeft;
    }
};
