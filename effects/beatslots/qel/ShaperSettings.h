#pragma once
#include "effects/beatslots/qel/ShaperCurve.h"
#include <cstdint>

namespace qel
{
/** The ten curves of one stage, one per division. */
struct ShaperStage
{
    int32_t pointCount[kShaperDivisions];
    ShaperPt curves[kShaperDivisions][kShaperPoints];
};

/** The whole user state of a Shaper, the inner Delay's and Reverb's parameter blocks included.
    The editing side owns one and changes it on the message thread; the audio thread only ever
    reads whole published copies of it (see ShaperEdit). Plain data, about 60 kB. */
struct ShaperSettings
{
    ShaperStage stages[kShaperStages];
    int32_t stageOrder[kShaperStages];
    int32_t stageDivision[kShaperStages];
    bool stageEnabled[kShaperStages];
    float stageMix[kShaperStages];
    float depth = 1.0f, mix = 1.0f, level = 0.5f;

    bool blockMode[kShaperStages];
    int32_t blockColumns = 16;
    uint8_t blockOn[kShaperStages][kShaperDivisions][kShaperColumns];
    float blockValue[kShaperStages][kShaperDivisions][kShaperColumns];

    int32_t repeatColumns = 4;
    int32_t repeatCounts[kShaperDivisions][kShaperColumns];

    int32_t pitchBand = 0, noteRestart = 0;
    float tapeStop = 0.3f, tapeStart = 0.3f;
    bool delayFreeTime = false, legacyReverb = false;
    int32_t reserved = 0;

    bool hasReverbState = false, hasDelayState = false;
    uint8_t reverbState[32] = {};
    uint8_t delayState[48] = {};
    char extraName1[32] = {}, extraName2[32] = {};

    /** Raised whenever a loaded state is to be given anew to the running engine (inner effects'
        blocks, note anchor, filter); not saved. */
    uint32_t loadSerial = 0;

    /** The defaults of a new engine (without inner states: the engine adds them). */
    ShaperSettings() noexcept;

    /** Curve d of stage s to the flat default: (0, 1) and (1, 1) with handles of 0.33. */
    void setDefaultCurve (int s, int d) noexcept;

    /** A stored order that is not a permutation of 0..9 repaired: first occurrences stay in place,
        missing stages fill the other positions in index order. */
    void repairOrder() noexcept;

    /** A sum over every byte of the record (equal records give equal sums). */
    uint64_t checksum() const noexcept;
};
} // namespace qel
