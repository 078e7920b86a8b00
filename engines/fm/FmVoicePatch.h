#pragma once
#include "engines/fm/FmOperateur.h"

/** What an FM voice plays, as read from its evaluated parameter values: the algorithm, the
    feedback, the oscillator sync, the pitch envelope's rates and levels, the LFO's settings and
    the six operators. A plain value inside the voice; allocates nothing. Thread: audio (one
    owner). */
class FmVoicePatch
{
public:
    /** Reads every setting from the voice's values v (FmIdx, FmParams::nombre of them). */
    void read (const float* v) noexcept;

    int algo = 1;
    float feedback = 0.0f;
    bool oscSync = true;
    float pegR[4] { 99, 99, 99, 99 };
    float pegL[4] { 50, 50, 50, 50 };
    float lfoPms = 3.0f, lfoDelay = 0.0f, lfoPmd = 0.0f, lfoAmd = 0.0f;
    OperateurFm ops[6];
};
