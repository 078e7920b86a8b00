#pragma once
#include "engines/sampler/SF2Zone.h"

/** What a zone's LFOs and modulation envelope do to it at one moment of its note: a factor of its
    pitch, cents added to its cutoff and a factor of its level (the LFO takes level off on its way
    down and never raises it above the zone's own). Thread: audio (plain value). */
struct ZoneMovement
{
    double pitchFactor = 1.0;
    float cutoffCents = 0.0f;
    float levelFactor = 1.0f;

    /** At `seconds` after the note started; `released` the release's time after the start
        (negative while the key is held). */
    static ZoneMovement at (const SF2Zone& z, double seconds, double released) noexcept;
};
