/*
 * Moves four envelopes forward once per audio block as small state machines. processBlock unpacks
 * the flat source array once, works out each envelope's modulated settings from it and hands them,
 * with one shared gate, to step, which changes stage, time and level. retrigger only rewrites the
 * stored state, so its attack shows at the next step, and the gate must be open by then or that
 * step goes straight to release.
 */
#include "core/modulation/ModEnvEngine.h"
#include <algorithm>
#include <cmath>

namespace
{
// Bends a 0..1 ramp and keeps both ends fixed. The exponent is 2^(2 * curve): curve 1 gives x^4,
// so 0.5 becomes 0.0625, while curve -1 lifts it to about 0.84.
float curved (float x, float curve) noexcept
{
    return curve != 0.0f ? std::pow (x, std::exp2 (2.0f * curve)) : x;
}
float finite (float v, float fallback) noexcept { return std::isfinite (v) ? v : fallback; }
} // namespace

ModSources sourcesFromGlobalBlock (const float* b) noexcept
{
    ModSources s;
    s.timbre = b[0];
    s.pressure = b[1];
    s.bend = b[2];
    s.velocity = b[3];
    for (size_t i = 0; i < 4; ++i)
    {
        s.lfo[i] = b[4 + i];
        s.env[i] = b[9 + i];
    }
    s.wheel = b[8];
    s.keyTrack = b[13];
    // The block has no entry for the key, so it is rebuilt from key track: 0 gives 60, 0.5 gives
    // 90.
    s.key = s.keyTrack * 60.0f + 60.0f;
    return s;
}

void ModEnvEngine::prepare (double rate) noexcept
{
    sampleRate = rate;
}

void ModEnvEngine::retrigger (int e) noexcept
{
    auto& st = states[(size_t) e];
    st.stage = 1;
    st.time = 0.0f;
    st.startLevel = st.level;
}

ModEnvEngine::Settings ModEnvEngine::effective (const ModEnvData& d, const ModSources& s) noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    Settings out;
    // finite has to run before the clamp, because std::clamp passes NaN through. An infinite sum
    // therefore becomes 0, not the upper limit.
    out.attack = std::clamp (finite (d.attack.load (r) + d.attackMod.offset (s), 0.0f), 0.0f, 15.0f);
    out.hold = std::clamp (finite (d.hold.load (r) + d.holdMod.offset (s), 0.0f), 0.0f, 5.0f);
    out.decay = std::clamp (finite (d.decay.load (r) + d.decayMod.offset (s), 0.0f), 0.0f, 15.0f);
    out.sustain = std::clamp (finite (d.sustain.load (r) + d.sustainMod.offset (s), 0.0f), 0.0f, 1.0f);
    out.release = std::clamp (finite (d.release.load (r) + d.releaseMod.offset (s), 0.0f), 0.0f, 15.0f);
    out.atkCurve = finite (d.atkCurve.load (r), 0.0f);
    out.decCurve = finite (d.decCurve.load (r), 0.0f);
    out.relCurve = finite (d.relCurve.load (r), 0.0f);
    return out;
}

void ModEnvEngine::step (EnvState& st, const Settings& s, bool gate, float dt) noexcept
{
    auto releaseRule = [&]
    {
        const float x = s.release > 0.0001f ? st.time / s.release : 1.0f;
        if (x >= 1.0f) { st.stage = 0; st.time = 0.0f; st.level = 0.0f; }
        else st.level = st.startLevel * (1.0f - curved (x, s.relCurve));
    };

    // A closed gate cuts into stages 1 to 4 at any point. Time starts at dt so the release moves
    // in this same block: with release 0.5 s, dt 0.01 and curve 0, the level falls to 98 percent
    // at once. An open gate does not leave stage 5; only retrigger does.
    if (! gate && st.stage >= 1 && st.stage <= 4)
    {
        st.stage = 5;
        st.startLevel = st.level;
        st.time = dt;
        releaseRule();
        return;
    }

    st.time += dt;
    switch (st.stage)
    {
        case 1:
        {
            const float x = s.attack > 0.0001f ? st.time / s.attack : 1.0f;
            if (x >= 1.0f) { st.stage = 2; st.time = 0.0f; st.level = 1.0f; }
            else st.level = st.startLevel + (1.0f - st.startLevel) * curved (x, s.atkCurve);
            break;
        }
        case 2:
            st.level = 1.0f;
            // Even a hold of 0 spends one step here at level 1.
            if (st.time >= s.hold) { st.stage = 3; st.time = 0.0f; }
            break;
        case 3:
        {
            const float x = s.decay > 0.0001f ? st.time / s.decay : 1.0f;
            if (x >= 1.0f) { st.stage = 4; st.time = 0.0f; st.level = s.sustain; }
            else st.level = 1.0f + (s.sustain - 1.0f) * curved (x, s.decCurve);
            break;
        }
        case 4: st.level = s.sustain; break;
        case 5: releaseRule(); break;
        default: st.stage = 0; st.time = 0.0f; st.level = 0.0f; break;
    }
}

void ModEnvEngine::processBlock (int n, const ModEnvData* settings, bool gate, const float* sources) noexcept
{
    if (n <= 0 || sampleRate <= 0.0) return;
    const float dt = (float) (n / sampleRate);
    const ModSources s = sourcesFromGlobalBlock (sources);
    for (int e = 0; e < numEnvs; ++e)
        step (states[(size_t) e], effective (settings[e], s), gate, dt);
}
