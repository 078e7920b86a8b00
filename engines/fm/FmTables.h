#pragma once
#include <cstdint>

/** Constant tables of the FM operator: level steps (127 = full amplitude, 8 steps per halving),
    modulation sensitivities and the sine. Thread: any. */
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

/** The operators' sine: 4096 entries sin (2 pi k / 4096), read without interpolation at the
    entry a phase falls in (its top 12 bits), as the voice format's player reads it: measured on
    the reference (build/bin/dssi-render), a fixed 1 Hz sine changes value 4096 times a cycle, in
    steps of sin (2 pi k / 4096) with one entry exactly 0. The steps are heard: above 12 kHz they
    leave 68 dB under a lone sine, and a modulator's steps reach its carrier's phase times its
    depth, 49 dB under a carrier with one modulator at level 99 and 30 dB under a chain of two at
    a low pitch, which is what brightens a deep, low-pitched voice above 3 kHz. Thread: any. */
struct Sinus
{
    static constexpr int taille = 4096;

    /** The 4096 entries and, closing the cycle, sin (2 pi) as a float (a guard no read reaches);
        64-byte aligned, built on first use. Thread: any. */
    static const float* table() noexcept;

    /** The entry a 32-bit phase (2^32 = one cycle) falls in. Thread: any. */
    static inline float lire (uint32_t phase) noexcept
    {
        static const float* const t = table();
        return t[phase >> 20];
    }
};
} // namespace FM
