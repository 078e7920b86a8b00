#pragma once
#include <cstdint>

/** Constant tables of the FM operator: level steps (127 = full amplitude, 8 steps per halving),
    modulation sensitivities and the interpolated sine. Thread: any. */
namespace FM
{
/** Level steps of a 0..99 value (callers clamp first): x + 28 from 20 up, a table below. */
float niveauEnCrans (float x) noexcept;

/** Pitch modulation sensitivity 0..7 in semitones (clamped, interpolated). */
float pmsDemiTons (float s) noexcept;

/** Amplitude modulation sensitivity 0..3 in level steps (clamped, interpolated). */
float amsCrans (float s) noexcept;

/** Sine table of 4096 intervals plus a guard entry. */
struct Sinus
{
    static constexpr int taille = 4096;

    /** The 4097 entries; built on first use. Thread: any. */
    static const float* table() noexcept;

    /** Sine of a 32-bit phase (2^32 = one cycle), linearly interpolated. Thread: any. */
    static inline float lire (uint32_t phase) noexcept
    {
        static const float* const t = table();
        const uint32_t i = phase >> 20;
        const float f = (float) (phase & 0xFFFFFu) * (1.0f / 1048576.0f);
        return t[i] + (t[i + 1] - t[i]) * f;
    }
};
} // namespace FM
