/*
 * Computes the output gains, and the coefficients PianoOutputStage::Block runs on: strike() fixes
 * the nonlinearity for the note, follow() refreshes level, pan and low-pass. Block copies its
 * coefficients when built, so a change takes effect with the next Block.
 */
#include "engines/physical/PianoOutputStage.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr float twoPi = 6.283185307179586f;

float clamp01 (float x) noexcept { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f; }
} // namespace

void PianoOutputStage::strike (float k, float gain, float rate) noexcept
{
    // Before the division by gain this is 1.5 up to key 24, 0.75 at key 48 and 0 from key 72,
    // where Block skips the nonlinearity.
    nonLineaire = 1.5f * clamp01 ((72.0f - k) / 48.0f) / std::max (gain, 0.05f);
    nlPrecedent = nlSortie = 0;
    poleNl = 1.0f - twoPi * 150.0f / rate;
}

void PianoOutputStage::follow (const ReglagesPiano& r, float note, int modele, int S, float niveau, float Lv, float unaCorda,
                               float pression, float fe, float rate) noexcept
{
    const float pa = (note - 64.0f) * clamp01 (r.width) / 44.0f;
    // Equal-power pan, the squares of both gains summing to 2: key 64 gives 1 and 1, key 108 at
    // full width 0 and 1.414.
    const float theta = pa < -1.0f ? 0.0f : (std::min (1.0f, pa) + 1.0f) * 3.141592653589793f / 4.0f;
    panG = 1.41421356f * cosMemo (theta, [] (float t) noexcept { return std::cos (t); });
    panD = 1.41421356f * sinMemo (theta, [] (float t) noexcept { return std::sin (t); });

    static constexpr float G1[3] = { 1.65f, 1.9f, 1.95f }, G2[3] = { 1.0f, 1.6f, 2.05f };
    gainSortie = r.gain * 0.048f * niveau / G1[S - 1];
    if (modele == 1 || Lv < 1.0f)
    {
        const float sa[3] = { 1.0f, 1.0f + 0.6f * Lv, 1.0f + 1.05f * Lv };
        gainSortie *= G2[S - 1] / sa[S - 1];
    }
    if (unaCorda > 0.0f)
        gainSortie *= 1.0f - 0.3f * unaCorda;

    const float hp = clamp01 (r.pianoPressBright) * (1.0f - clamp01 (pression));
    // The value must be exactly 1, since Block tests for equality to take its open path.
    if (hp < 0.001f)
        coefPasseBas = 1.0f;
    else
    {
        // Slides geometrically from 20 kHz at hp = 0 to max(600, 3 fe) at hp = 1: fe = 200 and hp
        // = 0.5 give about 3464 Hz.
        const float fc = 20000.0f * std::pow (std::max (600.0f, 3.0f * fe) / 20000.0f, hp);
        coefPasseBas = 1.0f - std::exp (-twoPi * std::min (0.45f * rate, fc) / rate);
    }
}
} // namespace Physique
