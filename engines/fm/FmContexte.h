#pragma once
#include "engines/fm/FmParams.h"
#include <cmath>

/** The FM engine's per-block record, filled at the top of every enabled block and read by the
    voices (which never write it). */
struct ContexteFm
{
    float base[FmParams::nombre] {};   ///< the block's value of every parameter
    int indices[FmParams::nombre] {};  ///< parameters evaluated per voice this block, ascending
    int nbIndices = 0;
    FmParams* params = nullptr;        ///< modulation records and descriptors
    const std::atomic<float>* molette = nullptr; ///< the block's mod-wheel value 0..1
    const float* lfo = nullptr;        ///< the shared LFO, one value per sample of the block
    bool lfoPhases = false;            ///< lfo holds the sine's phases 0..1: read it through lfoA
    int lfoDebut = 0;                  ///< block position of lfo[0] (a long block is rendered in parts)
    bool mono = false;                 ///< mono or legato play this block
    bool filtreParVoix = false;        ///< the output filter runs in each voice
    bool niveauParVoix = false;        ///< the output level runs in each voice

    /** The LFO's value at block position k (lfo must be set): a sine is taken only where a voice
        reads it, once a step, not at every sample. Thread: audio. */
    float lfoA (int k) const noexcept
    {
        const float v = lfo[k - lfoDebut];
        return lfoPhases ? std::sin (6.28318530717958647692f * v) : v;
    }
};
