#pragma once
#include <cstdint>

/** The sampler voice's inner loops in a wider form, eight frames to a step, for processors with
    AVX2 and FMA (`available`); the voice keeps its one-frame loops for the others. Each loop does
    what the one-frame loop does, the same operations up to the rounding of sums taken in another
    order (well below a 16-bit step). The ramped mix runs one frame at a time on every processor.
    Thread: any (no state of their own, nothing allocated). */
namespace SamplerKernels
{
/** True when this processor runs the wider loops. Thread: any. */
bool available() noexcept;

/** The fixed anti-alias low-pass of the voice (a two-pole state-variable filter with states
    s0, s1) in block form: eight outputs from the two states and eight inputs at once, and the
    states eight steps on. Built from the filter's coefficients by running the filter itself. */
struct AntiAliasBlock
{
    float impulse[8][8] {};        ///< [d][k]: the response d steps after an input, zero for k < d
    float fromState[2][8] {};      ///< outputs of a unit state s0 or s1 with no input
    float intoState[2][8] {};      ///< each input's share of s0 and s1 eight steps on
    float stateStep[2][2] {};      ///< the states eight steps on from the states
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;

    void set (float a1, float a2, float a3) noexcept;
};

/** y[k] = x0 + (x1 - x0) * f at the position p = pos + k * step (x0, x1 the frames i and i + 1,
    i the whole part of p, f its fraction), for from <= k < to. For each of those positions both
    indices must lie inside the `frames`. */
void readLinear (const int16_t* d, int frames, double pos, double step, float* y, int from, int to) noexcept;
void readLinear (const float* d, int frames, double pos, double step, float* y, int from, int to) noexcept;

/** The anti-alias low-pass over count frames of x into y (x and y apart), the states moving on. */
void antiAlias (const AntiAliasBlock& b, const float* x, float* y, int count, float* state) noexcept;

/** A geometric envelope run: level moves to target + (level - target) * r each frame, and each new
    level goes to env as a float, for up to count frames, stopping before a group of four holding
    a level at or below `stop` (below, when not `inclusive`). Returns the frames written. */
int geometricRun (double& level, double target, double r, double stop, bool inclusive, float* env, int count) noexcept;

/** x[i] = v for i < count. */
void fill (float* x, float v, int count) noexcept;

/** outL[i] += panL * zoneGain * level[i] * g[i] * y[i] * pl[i], and outR (when not null) with
    panR and pr: a zone's frames mixed with its gain, the voice level and the gain and pan ramps. */
void mixRamped (float* outL, float* outR, const float* y, int count, float zoneGain, float panL, float panR,
                const float* level, const float* g, const float* pl, const float* pr) noexcept;

/** outL[i] += gainL * level[i] * y[i], and outR (when not null) with gainR, where level[i] is
    env[i] * scale, or 0 where that is not finite. */
void mixScaled (float* outL, float* outR, const float* y, const float* env, float scale, float gainL, float gainR, int count) noexcept;
} // namespace SamplerKernels
