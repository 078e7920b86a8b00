#pragma once
#include "core/params/ParamDesc.h"
#include "engines/sampler/SF2Zone.h"
#include <atomic>
#include <vector>

/** A sampler layer's own amp envelope; the layer sets its switch and stage values from their rows
    (SamplerEngine::resetValuesToDefaults). When it is on it stands in for the zones' own
    envelopes. Thread: any (atomics); adoptZones on the message thread. */
struct SamplerEnv
{
    /** The switch: on at the start; a stored envelope without it is off (the zones' own). */
    static constexpr ParamDesc enabledRow = ParamDesc::setting ("enabled", 1.0).withAbsent (0.0);
    std::atomic<bool> enabled;
    std::atomic<float> attack;
    std::atomic<float> decay;
    std::atomic<float> sustain;   ///< level 0..1
    std::atomic<float> release;
    std::atomic<float> hold;

    /** When every zone has the same envelope (within 1%), takes it and switches on; otherwise
        switches off, so each zone plays its own. Nothing changes for an empty list. */
    void adoptZones (const std::vector<SF2Zone>& zones);
};
