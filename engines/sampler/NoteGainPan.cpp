/*
 * Turns a note's gain and pan modulation into per-sample ramps for one block. `gain` and `pan`
 * both smooth the modulation through `slewOnce`, add the base, clamp, and ramp from the value the
 * previous block ended on.
 */
#include "engines/sampler/NoteGainPan.h"
#include <juce_core/juce_core.h>
#include <algorithm>
#include <cmath>

namespace
{
constexpr auto rl = std::memory_order_relaxed;
}

void NoteGainPan::panGains (float pan, float& left, float& right) noexcept
{
    // Maps -1..1 to 0..pi/2: a centred pan gives both sides 0.707, so the summed power stays 1.
    const float theta = pan < -1.0f ? 0.0f : (std::min (pan, 1.0f) + 1.0f) * juce::MathConstants<float>::pi * 0.25f;
    left = std::cos (theta);
    right = std::sin (theta);
}

float NoteGainPan::slewOnce (const ModAmounts& r, float m, float& state, bool& first, int n, double rate) noexcept
{
    if (first)
    {
        state = m;
        first = false;
        return state;
    }
    const float d = m - state;
    const float time = d > 0.0f ? r.slewRise.load (rl) : r.slewFall.load (rl);
    // Scaled by the block length, so the speed does not depend on block size: 480 samples at 48000
    // Hz with a time of 100 ms move about 9.5 % of the way. Times up to 0.5 ms jump at once.
    const float coef = (time > 0.5f && rate > 0.0) ? 1.0f - (float) std::exp (-1000.0 * n / ((double) time * rate)) : 1.0f;
    state += coef * d;
    return state;
}

void NoteGainPan::gain (const ModAmounts& record, float base, float m, int n, double rate, Ramps& out) noexcept
{
    const float G = std::clamp (base + slewOnce (record, m, gainModSlewed, gainFirstBlock, n, rate), 0.0f, 1.5f);
    // The clamp keeps G at 0 or more, so a negative `lastGain` can only mean no previous block;
    // the ramp is then flat.
    out.g0 = lastGain < 0.0f ? G : lastGain;
    out.gStep = n > 0 ? (G - out.g0) / (float) n : 0.0f;
    lastGain = G;
}

void NoteGainPan::pan (const ModAmounts& record, float base, float m, int n, double rate, Ramps& out) noexcept
{
    const float P = std::clamp (base + slewOnce (record, m, panModSlewed, panFirstBlock, n, rate), -1.0f, 1.0f);
    float l = 1.0f, r = 1.0f;
    if (P != 0.0f) panGains (P, l, r);
    out.pl0 = lastPanLeft < 0.0f ? l : lastPanLeft;
    out.pr0 = lastPanRight < 0.0f ? r : lastPanRight;
    out.plStep = n > 0 ? (l - out.pl0) / (float) n : 0.0f;
    out.prStep = n > 0 ? (r - out.pr0) / (float) n : 0.0f;
    lastPanLeft = l;
    lastPanRight = r;
}
