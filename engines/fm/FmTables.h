#pragma once
#include <cstdint>

/** Constant tables of the FM operator: level steps (127 = full amplitude, 8 steps per halving),
    modulation sensitivities and the interpolated sine. Thread: any. */
namespace FM
{
/** Level steps of a 0..99 value (callers clamp first): x + 28 from 20 up, a table below. */
float niveauEnCrans (float x) noexcept;

/** The 0..99 level of a count of level steps 0..127, the inverse of niveauEnCrans (clamped). */
float levelOfSteps (float levelSteps) noexcept;

/** Level steps per unit of the 0..99 scale at a level of `levelSteps` steps: 1 from 48 steps (level
    20) up, the slope of the table below (up to 5 near silence). Inline above level 20: the
    envelopes ask it every step. */
inline float stepsPerLevel (float levelSteps) noexcept;

/** stepsPerLevel under 48 steps (and for a NaN). */
float stepsPerLevelLow (float levelSteps) noexcept;

inline float stepsPerLevel (float levelSteps) noexcept
{
    return levelSteps >= 48.0f ? 1.0f : stepsPerLevelLow (levelSteps);
}

/** Pitch modulation sensitivity 0..7 in semitones (clamped, interpolated). */
float pmsDemiTons (float s) noexcept;

/** Amplitude modulation sensitivity 0..3 in level steps (clamped, interpolated). */
float amsCrans (float s) noexcept;

/** 2^(-a / 8) for a in level steps 0..127 (the amplitude of an attenuation): a table at 1/8 of a
    step and a short series between entries; relative error within a few float roundings (the
    tests bound it by 5e-7). Inputs outside 0..127 are clamped. Inline: the voices call it for
    every operator of every step. Thread: any. */
inline float amplitudeDeCrans (float a) noexcept;

/** The table amplitudeDeCrans reads: 2^(-i / 64) for i in 0..1016; built on first use.
    Thread: any. */
const float* amplitudeTable() noexcept;

inline float amplitudeDeCrans (float a) noexcept
{
    // 2^(-a/8) = 2^(-k/64) (table) x 2^(-r/64) with r in [0, 1): the second factor through three
    // terms of its series, whose remainder is under 6e-10.
    static const float* const t = amplitudeTable();
    const float x = (a >= 0.0f ? (a <= 127.0f ? a : 127.0f) : 0.0f) * 8.0f;
    const int i = (int) x;
    const float u = (x - (float) i) * (0.69314718f / 64.0f);
    return t[i] * (1.0f - u * (1.0f - u * (0.5f - u * (1.0f / 6.0f))));
}

/** The operators' sine: a table of 4096 intervals, entry k = sin (2 pi k / 4096), read with
    linear interpolation between neighbouring entries at the top 12 bits of a 32-bit phase, the
    low 20 bits giving the fraction. Thread: any. */
struct Sinus
{
    static constexpr int taille = 4096;

    /** The 4097 entries: 4096 and, closing the cycle, sin (2 pi) as a float (about -2.4e-16), the
        guard that lets the interpolation read entry k + 1 for every k without a wrap test;
        64-byte aligned, built on first use. Thread: any. */
    static const float* table() noexcept;

    /** The 4096 slopes (table()[i + 1] - table()[i]) / 2^20, per unit of a 32-bit phase's low
        20 bits: the operator loops read table()[k] + pentes()[k] * low20 (the same sum as the
        interpolation in lire, one multiplication fewer). Thread: any. */
    static const float* pentes() noexcept;

    /** The same table and slopes side by side, entry k at [2 k] and its slope at [2 k + 1], so that
        one 64-bit read fetches both (the eight-sample loops read eight such pairs). Thread: any. */
    static const float* paires() noexcept;

    /** Sine of a 32-bit phase (2^32 = one cycle), linearly interpolated. Thread: any. */
    static inline float lire (uint32_t phase) noexcept
    {
        static const float* const t = table();
        return lireDans (t, phase);
    }

    /** lire with the table given (t = table()), for loops that hold it. Thread: any. */
    static inline float lireDans (const float* t, uint32_t phase) noexcept
    {
        const uint32_t i = phase >> 20;
        const float f = (float) (phase & 0xFFFFFu) * (1.0f / 1048576.0f);
        return t[i] + (t[i + 1] - t[i]) * f;
    }
};
} // namespace FM
