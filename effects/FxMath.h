#pragma once
#include <cmath>

/** Small numeric helpers shared by the effect types. Thread: any; none allocates. */
namespace fxmath
{
constexpr double pi = 3.14159265358979323846;
constexpr double twoPi = 2.0 * pi;

/** Clamps v to [lo, hi]; a NaN becomes lo, so a bad value never reaches an index or a filter. */
inline float clampf (float v, float lo, float hi) noexcept
{
    return v >= lo ? (v <= hi ? v : hi) : lo;
}

inline int clampi (int v, int lo, int hi) noexcept { return v < lo ? lo : (v > hi ? hi : v); }

/** 10^(dB / 20), or 0 at -100 dB and below. */
inline float dbToGainOrZero (float db) noexcept
{
    return db <= -100.0f ? 0.0f : std::exp (db * 0.11512925465f);   // ln(10) / 20
}

/** Tempo divisions in beats per cycle, index 0..8 ("1/32" .. "2/1"). */
constexpr float syncDivBeats[9] = { 0.125f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 4.0f, 8.0f };
constexpr const char* syncDivNames[9] = { "1/32", "1/16", "1/8", "1/8D", "1/4", "1/4D", "1/2", "1/1", "2/1" };

inline float syncDivisionBeats (int index) noexcept { return syncDivBeats[clampi (index, 0, 8)]; }

} // namespace fxmath
