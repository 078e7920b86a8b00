#pragma once
#include "engines/common/PerVoiceFxParams.h"
#include <cstdint>

/** One voice's working state of the per-voice filter (a two-pole state-variable filter gliding in
    log2 cutoff), drive and volume key tracking. updateBlock runs once per render call; the
    per-sample step runs on the voice's signal with `filterState`, and with further state pairs
    for further signals that share the coefficients.
    Thread: audio (owned by one voice). */
struct PerVoiceFx
{
    float filterState[2] { 0.0f, 0.0f };
    float volumeGain = 1.0f;
    bool driveOn = false;
    bool filterOn = false;
    float drive = 1.0f;
    float driveNorm = 1.0f;
    int32_t type = 0;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    float k = 0.0f;
    float cutoffModSlewed = 0.0f;
    float cutoffLog2 = 10.0f;
    float cutoffStep = 0.0f;
    float reso = 0.0f;
    float resoStep = 0.0f;
    float sampleRate = 44100.0f;
    int32_t counter = 0;
    bool initialised = false;
    float resoModSlewed = 0.0f;

    /** Computes the block's gain, drive and filter targets from the layer's settings and the
        voice's expressive values (pressure, timbre, velocity, modWheel 0..1; pitchbend -1..1).
        The global LFO and envelope values of the block are read from the live sources.
        Thread: audio. */
    void updateBlock (const PerVoiceFxParams& params, float sampleRate, int note, float pressure,
                      float timbre, float pitchbend, float velocity, float modWheel, int blockSize) noexcept;

    /** Advances the glide by one sample (call once per output sample, with the main signal). */
    inline void advanceGlide() noexcept
    {
        if (filterOn && (cutoffStep != 0.0f || resoStep != 0.0f))
        {
            cutoffLog2 += cutoffStep;
            reso += resoStep;
            if (counter++ >= 15)
            {
                counter = 0;
                computeCoefficients();
            }
        }
    }

    /** Drive then filter of one sample with the given state pair, without advancing the glide. */
    inline float shapeSample (float x, float* state) const noexcept
    {
        if (driveOn)
            x = fastTanh (x * drive) / driveNorm;
        if (! filterOn)
            return x;
        const float s1 = state[0], s2 = state[1];
        const float e = x - s2;
        const float band = a1 * s1 + a2 * e;
        const float low = s2 + a2 * s1 + a3 * e;
        state[0] = 2.0f * band - s1;
        state[1] = 2.0f * low - s2;
        if (type == 2) return band;
        if (type == 1) return x - k * band - low;
        return low;
    }

    /** The per-sample step: advances the glide, then drives and filters x with `state`. */
    inline float processSample (float x, float* state) noexcept
    {
        advanceGlide();
        return shapeSample (x, state);
    }

    /** Coefficients from the current cutoff and resonance. */
    void computeCoefficients() noexcept;

    static float fastTanh (float x) noexcept;
};
