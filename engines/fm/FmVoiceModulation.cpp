/*
 * Builds a voice's parameter values from the block's base values. Parameters listed in the
 * record's indices also get a weighted sum of the note's own sources and the shared wheel, LFO and
 * envelope values. Each call stores its slewed sum in modPrecedente, unclamped, for the next call
 * to start from; only the published value is bounded.
 */
#include "engines/fm/FmVoiceModulation.h"
#include "core/realtime/LiveSources.h"
#include <algorithm>
#include <cmath>

namespace
{
float clampTo (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }

// Each half has its own divisor so that both ends are exact: 0 gives -1, 8192 gives 0 and 16383
// gives 1.
float bipolarBend (int b) noexcept
{
    return b <= 8191 ? (float) b / 8192.0f - 1.0f : (float) (b - 8192) / 8191.0f;
}
} // namespace

FmVoiceModulation::FmVoiceModulation (const ContexteFm* ctx) noexcept
{
    for (int i = 0; i < FmParams::nombre; ++i)
        valeursCourantes[i] = ctx != nullptr ? ctx->base[i] : 0.0f;
}

void FmVoiceModulation::evaluate (const ContexteFm& ctx, const juce::MPENote& nt, int n, bool initial, float tauxEch) noexcept
{
    std::copy (ctx.base, ctx.base + FmParams::nombre, valeursCourantes);

    const FmParams* p = ctx.params;
    if (p == nullptr || ctx.nbIndices <= 0)
        return;
    constexpr auto r = std::memory_order_relaxed;
    const float timbre = (float) nt.timbre.as14BitInt() / 16383.0f;
    const float pression = (float) nt.pressure.as14BitInt() / 16383.0f;
    const float vel = (float) nt.noteOnVelocity.as14BitInt() / 16383.0f;
    const float bend = bipolarBend (nt.pitchbend.as14BitInt());
    const float molette = ctx.molette != nullptr ? ctx.molette->load (r) : 0.0f;
    const float keyPosition = clampTo (((float) nt.initialNote - 60.0f) / 60.0f, -1.0f, 1.0f);
    const int cle = std::clamp ((int) nt.initialNote, 0, 127);
    float lfo[4], env[4];
    for (size_t k = 0; k < 4; ++k)
    {
        lfo[k] = LfoLiveSource::value[k].load (r);
        env[k] = EnvLiveSource::value[k].load (r);
    }

    for (int j = 0; j < ctx.nbIndices; ++j)
    {
        const int i = ctx.indices[j];
        const ModAmounts& m = p->mods[(size_t) i];
        float s = m.cc74.load (r) * timbre + m.pressure.load (r) * pression + m.velocity.load (r) * vel
                + m.pitchbend.load (r) * bend + m.modWheel.load (r) * molette + m.keyTrack.load (r) * keyPosition;
        const float kf = m.keyFollow.load (r);
        // A curve point of 127 adds nothing and a point of 0 subtracts the whole of kf.
        if (kf != 0.0f)
            s += ((float) m.keyCurve[(size_t) cle].load (r) / 127.0f - 1.0f) * kf;
        for (size_t k = 0; k < 4; ++k)
            s += m.lfo[k].load (r) * lfo[k] + m.env[k].load (r) * env[k];
        // Must come before the slew: a NaN stored in modPrecedente would feed every later slewed
        // sum.
        if (! std::isfinite (s))
            s = 0.0f;

        if (! initial && n > 0 && tauxEch > 0.0f)
        {
            const float previous = modPrecedente[i];
            const float t = s <= previous ? m.slewFall.load (r) : m.slewRise.load (r);
            if (t > 0.5f)
            {
                // One-pole approach with t in milliseconds: t = 10 at 48000 Hz over n = 480 gives
                // a = 0.37, so 63 % of the gap is closed.
                const float a = std::exp (-1000.0f * (float) n / (t * tauxEch));
                s = previous + (s - previous) * (1.0f - a);
            }
        }
        modPrecedente[i] = s;
        const auto& d = FmParams::desc (i);
        valeursCourantes[i] = clampTo (ctx.base[i] + s, d.minimum, d.maximum);
    }
}
