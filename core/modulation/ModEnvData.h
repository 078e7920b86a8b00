#pragma once
#include "core/modulation/ModAmounts.h"
#include "core/params/ParamDesc.h"
#include <array>
#include <atomic>

/** The settings of one global modulation envelope (attack, hold, decay, sustain, release with
    curves and a retrigger rule), each time and the sustain modulatable.
    Thread: written by editors and preset application on the message thread, read once per block
    by the audio thread; every field is an atomic or a ModAmounts record. */
struct ModEnvData
{
    std::atomic<float> attack;             ///< seconds
    std::atomic<float> hold;               ///< seconds at level 1
    std::atomic<float> decay;              ///< seconds
    std::atomic<float> sustain;            ///< 0..1
    std::atomic<float> release;            ///< seconds
    std::atomic<float> atkCurve;           ///< progress exponent 2^(2c)
    std::atomic<float> decCurve;
    std::atomic<float> relCurve;
    std::atomic<int> trig;                 ///< 0: restart only when no note was held; else every note-on
    ModAmounts attackMod, holdMod, decayMod, sustainMod, releaseMod;

    /** Every value at its row's default: the five stages, straight curves, retrigger on every
        note-on. Thread: any (allocates nothing). */
    ModEnvData() noexcept;
    ModEnvData (const ModEnvData& o) noexcept { *this = o; }
    /** Member-wise copy, atomics one by one. Thread: message. */
    ModEnvData& operator= (const ModEnvData& o) noexcept;

    enum Stage { attackStage, holdStage, decayStage, sustainStage, releaseStage, numStages };
    /** The five modulatable values (times in seconds, the sustain a level 0..1), under the names
        their modulation records are stored with; each time's taper puts its half turn at a
        musical time (0.5 s, hold 0.2 s). Bound at start; objects made before then read the same
        table through a function-local static. */
    static const std::array<ParamDesc, numStages>& desc;
    /** The stored values without a knob, under their stored names: the three curves (-1..1, drawn
        on the envelope's picture) and the retrigger rule (0 or 1). */
    enum Setting { atkCurveSetting, decCurveSetting, relCurveSetting, trigSetting, numSettings };
    static constexpr std::array<ParamDesc, numSettings> settings {
        ParamDesc::stored ("atkCurve", 0.0, -1.0, 1.0), ParamDesc::stored ("decCurve", 0.0, -1.0, 1.0),
        ParamDesc::stored ("relCurve", 0.0, -1.0, 1.0), ParamDesc::setting ("trig", 1.0),
    };
    /** Stage `i`'s value and modulation record. Thread: any (atomics). */
    ParamRef ref (int i);

private:
    /** The modulatable values, in row order. */
    std::array<std::atomic<float>*, numStages> values() noexcept;
};
