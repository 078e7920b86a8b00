#pragma once
#include <cmath>
#include <cstdint>

/** The acoustic piano's per-key tables, its stretch curves, the key interpolation and the hash
    behind every small deviation of the strings and the soundboard. Thread: any (constants). */
namespace Physique::PianoNotes
{
inline constexpr float NOTE[8] = { 21, 36, 48, 60, 72, 84, 96, 108 };
inline constexpr float LONGUEUR[8] = { 2.0f, 1.6f, 1.1f, 0.62f, 0.33f, 0.17f, 0.09f, 0.05f };
inline constexpr float MASSE[8] = { 80, 35, 12, 3.93f, 1.3f, 0.45f, 0.14f, 0.06f };
inline constexpr float MARTEAU[8] = { 7.0f, 4.9f, 3.8f, 2.97f, 2.6f, 2.4f, 2.2f, 2.0f };
inline constexpr float INHARM[8] = { 0.00013f, 0.00006f, 0.00009f, 0.00034f, 0.0012f, 0.0033f, 0.009f, 0.014f };
inline constexpr float EXPOSANT[8] = { 2.8f, 2.87f, 3.0f, 3.1f, 3.0f, 2.7f, 2.4f, 2.2f };
inline constexpr float STW_EXPOSANT[8] = { 3.1f, 3.17f, 2.06f, 2.16f, 3.25f, 2.95f, 2.65f, 2.45f };
inline constexpr float FEUTRE[8] = { 90, 96, 130, 260, 900, 1500, 6000, 20000 };
inline constexpr float STW_FEUTRE[8] = { 76, 80, 102.6f, 201.9f, 2309.2f, 3848.7f, 15394.9f, 51316.4f };
inline constexpr float NIVEAU[8] = { 0.355f, 0.576f, 0.582f, 0.586f, 0.493f, 0.705f, 0.596f, 0.507f };
inline constexpr float TENUE[8] = { 8.0f, 7.4f, 5.6f, 5.0f, 1.7f, 1.0f, 0.7f, 0.5f };
inline constexpr float STW_TENUE[8] = { 6.9f, 6.66f, 4.77f, 3.73f, 2.11f, 1.8f, 0.43f, 0.3f };
inline constexpr float LENTES[8] = { 1.0f, 1.0f, 1.0f, 0.9f, 0.42f, 0.12f, 0.09f, 0.12f };
inline constexpr float STW_LENTES[8] = { 0.74f, 0.81f, 0.73f, 0.56f, 0.36f, 0.2f, 0.1f, 0.1f };
inline constexpr float RYTHME[8] = { 0.28f, 0.306f, 0.327f, 0.347f, 0.18f, 0.1f, 0.2f, 0.43f };
inline constexpr float STW_RYTHME[8] = { 0.199f, 0.184f, 0.168f, 0.149f, 0.129f, 0.107f, 0.089f, 0.152f };

inline constexpr float ETIRE_NOTE[12] = { 21, 28, 33, 45, 60, 76, 81, 88, 93, 100, 105, 108 };
inline constexpr float ETIRE_CENTS[12] = { -14, -9, -3, 0, 0, 0, 2, 5, 7.5f, 15, 26, 42 };
inline constexpr float STW_ETIRE_NOTE[31] = { 21, 23, 24, 28, 31, 35, 36, 40, 43, 47, 48, 52, 55, 59, 60, 64,
                                              67, 71, 72, 76, 79, 83, 84, 88, 91, 95, 96, 100, 103, 107, 108 };
inline constexpr float STW_ETIRE_CENTS[31] = { -26.3f, -20.8f, -18.1f, -13.8f, -9.0f, -6.4f, -6.2f, -6.3f, -5.8f, -4.9f, -4.2f,
                                               -3.7f, -3.0f, -2.0f, -1.1f, -0.6f, -0.3f, 0.3f, 2.1f, 3.7f, 4.1f, 4.3f, 4.8f,
                                               5.0f, 6.9f, 9.4f, 10.4f, 14.4f, 23.4f, 41.1f, 75.9f };

/** The grand board's resonances with the measured piano: {frequency Hz, Q, gain dB}. */
inline constexpr float STW_RESONANCES[5][3] = { { 113, 3, 7.5f }, { 227, 3, 3.6f }, { 428, 3, 3.3f }, { 906, 3, 3.1f }, { 3624, 3, 4 } };

/** The piecewise-linear curve through N points (X increasing): Y[0] at or below X[0], Y[N-1]
    above X[N-1]. */
template <int N>
float courbe (float const (&X)[N], float const (&Y)[N], float x) noexcept
{
    if (x <= X[0])
        return Y[0];
    if (x > X[N - 1])
        return Y[N - 1];
    for (int i = 0; i < N - 1; ++i)
        if (x <= X[i + 1])
            return Y[i] + (x - X[i]) / (X[i + 1] - X[i]) * (Y[i + 1] - Y[i]);
    return Y[N - 1];
}

/** Geometric interpolation of an eight-point table at a key (clamped to 21..108). */
inline float parNote (float const (&V)[8], float note) noexcept
{
    const float n = note < 21.0f ? 21.0f : (note > 108.0f ? 108.0f : note);
    int i = 0;
    for (int k = 1; k <= 6; ++k)
        if (n > NOTE[k])
            i = k;
    const float u = (n - NOTE[i]) / (NOTE[i + 1] - NOTE[i]);
    return std::exp (std::log (V[i]) + u * (std::log (V[i + 1]) - std::log (V[i])));
}

/** The stretch of a key in cents: the measured piano's curve (modele 1) or the classic one. */
inline float etirement (float note, int modele) noexcept
{
    return modele == 1 ? courbe (STW_ETIRE_NOTE, STW_ETIRE_CENTS, note) : courbe (ETIRE_NOTE, ETIRE_CENTS, note);
}

/** The piano hash U(x): a fixed integer mix of x mapped to -1..1. */
inline float U (uint32_t x) noexcept
{
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    const uint32_t v = (x & 0xFFFFFFu) ^ (x >> 15);
    return (float) ((double) v / 8388607.5 - 1.0);
}

} // namespace Physique::PianoNotes

namespace Physique
{
/** Per-key voicing in dB: row 0 grand, row 1 upright (88 each, key 21 first), then the unison
    detuning pattern of strings 1, 2 and 3 (the fourth value is unused). */
extern const float HARMONISATION[180];
} // namespace Physique
