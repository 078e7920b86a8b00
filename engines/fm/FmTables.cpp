/*
 * Converts between the 0..99 level scale and level steps, interpolates the modulation depths and
 * builds the amplitude and sine tables. Both level conversions share the breakpoints of bas below
 * level 20 and a constant offset of 28 above it. Each lookup table is a function-local static,
 * computed on the first call and then only read; paires draws on pentes and table, and pentes on
 * table, so one call builds what it needs.
 */
#include "engines/fm/FmTables.h"
#include <algorithm>
#include <cmath>

namespace FM
{
namespace
{
// A NaN fails the first comparison and comes out as lo, so the casts to int that follow stay in
// range.
float clampTo (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }
} // namespace

namespace
{
// Entry i is the step count of level i. The values must keep rising, since their gaps are divisors
// in levelOfSteps, and end at 48 = 20 + 28 to join the straight part.
constexpr float bas[21] = { 0, 5, 9, 13, 17, 20, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41, 42, 43, 45, 46, 48 };
} // namespace

float stepsPerLevelLow (float levelSteps) noexcept
{
    if (! (levelSteps < bas[20]))
        return 1.0f;
    int i = 0;
    // Stopping at 19 keeps bas[i + 1] inside the table. For 10 steps, i ends at 2 (9 <= 10 < 13)
    // and the slope is 4.
    while (i < 19 && bas[i + 1] <= levelSteps)
        ++i;
    return bas[i + 1] - bas[i];
}

float niveauEnCrans (float x) noexcept
{
    x = clampTo (x, 0.0f, 99.0f);
    if (x >= 20.0f)
        return x + 28.0f;
    const int i = (int) x;
    // For 2.5: i = 2 and 9 + (13 - 9) * 0.5 = 11 steps; levelOfSteps takes 11 back to 2.5.
    return bas[i] + (bas[i + 1] - bas[i]) * (x - (float) i);
}

float levelOfSteps (float levelSteps) noexcept
{
    levelSteps = clampTo (levelSteps, 0.0f, 127.0f);
    if (levelSteps >= bas[20])
        return levelSteps - 28.0f;
    int i = 0;
    while (i < 19 && bas[i + 1] <= levelSteps)
        ++i;
    return (float) i + (levelSteps - bas[i]) / (bas[i + 1] - bas[i]);
}

float pmsDemiTons (float s) noexcept
{
    // The depth at full modulation depth, measured on the reference player (a key-synced square
    // LFO at depth 99 bending a lone carrier at A4, sensitivities 1 to 7): an octave at 7.
    static constexpr float t[8] = { 0.0f, 0.4506f, 0.9004f, 1.4747f, 2.5873f, 4.2323f, 6.9822f, 12.0f };
    s = clampTo (s, 0.0f, 7.0f);
    // Capped at 6 so that s = 7 reads t[7] as the upper neighbour, with a fraction of 1.
    const int i = std::min ((int) s, 6);
    return t[i] + (t[i + 1] - t[i]) * (s - (float) i);
}

float amsCrans (float s) noexcept
{
    static constexpr float t[4] = { 0.0f, 13.1f, 24.8f, 53.2f };
    s = clampTo (s, 0.0f, 3.0f);
    const int i = std::min ((int) s, 2);
    return t[i] + (t[i + 1] - t[i]) * (s - (float) i);
}

const float* amplitudeTable() noexcept
{
    constexpr int parCran = 8, taille = 127 * parCran;
    struct Table
    {
        float v[taille + 1];
        Table() noexcept
        {
            for (int i = 0; i <= taille; ++i)
                v[i] = (float) std::exp2 (-(double) i / (8.0 * parCran));
        }
    };
    static const Table t;
    return t.v;
}

const float* Sinus::pentes() noexcept
{
    struct Table
    {
        float d[taille];
        Table() noexcept
        {
            const float* t = Sinus::table();
            for (int i = 0; i < taille; ++i)
                d[i] = (t[i + 1] - t[i]) * (1.0f / 1048576.0f);
        }
    };
    static const Table t;
    return t.d;
}

const float* Sinus::paires() noexcept
{
    struct Table
    {
        alignas (64) float p[2 * taille];
        Table() noexcept
        {
            const float* t = Sinus::table();
            const float* d = Sinus::pentes();
            for (int i = 0; i < taille; ++i)
            {
                p[2 * i] = t[i];
                p[2 * i + 1] = d[i];
            }
        }
    };
    static const Table t;
    return t.p;
}

const float* Sinus::table() noexcept
{
    struct Table
    {
        alignas (64) float v[taille + 1];
        Table() noexcept
        {
            const double deuxPi = 6.283185307179586476925286766559;
            for (int i = 0; i < taille; ++i)
                v[i] = (float) std::sin (deuxPi * i / taille);
            v[taille] = (float) std::sin (deuxPi);
        }
    };
    static const Table t;
    return t.v;
}
} // namespace FM
