/*
 * Applies routing, mono or width, bass-mono and gain to the block, in that order, after any phase
 * inversion. Targets are computed once per block, while the gains glide towards them per sample
 * and carry over between blocks. A mono block takes a short path with inversion and gain only.
 */
#include "effects/types/FxUtility.h"
#include "effects/slotparams/FxSlotModRecords.h"
#include "effects/slotparams/FxUtilityParams.h"
#include "effects/FxMath.h"
#include <cmath>

void FxUtility::prepare (double, int)
{
    bassL.setPassThrough();
    bassR.setPassThrough();
    reset();
}

void FxUtility::reset() noexcept
{
    gainL = gainR = 1.0f;
    bassL.clearState();
    bassR.clearState();
    // No usable corner equals -1, so the next bass-mono block designs the filters again, at the
    // current sample rate.
    lastBassHz = -1.0f;
}

void FxUtility::process (FxBlockContext& b) noexcept
{
    const auto& mods = b.part<FxSlotModRecords>();
    const auto& ut = b.part<FxUtilityParams>();
    constexpr auto r = std::memory_order_relaxed;
    const float gain = ut.utMute.load (r) ? 0.0f
                     : std::pow (10.0f, fxmath::clampf (ut.utGainDb.load (r) + b.evalKnob (0), -36.0f, 36.0f) / 20.0f);
    const float bal = fxmath::clampf (ut.utBalance.load (r) + b.evalKnob (1), -1.0f, 1.0f);
    // Balance only attenuates the opposite side: 0.5 halves the left target and leaves the right
    // at full gain.
    const float targetL = gain * (bal > 0.0f ? 1.0f - bal : 1.0f);
    const float targetR = gain * (bal < 0.0f ? 1.0f + bal : 1.0f);
    const float width = fxmath::clampf (ut.utWidth.load (r) + b.evalKnob (2), 0.0f, 2.0f);
    const float bassHz = fxmath::clampf (ut.utBassHz.load (r) + b.evalMod (mods.extraMod), 0.0f, 500.0f);
    const bool bassMono = bassHz >= 45.0f;
    const int channel = fxmath::clampi (ut.utChannel.load (r), 0, 3);
    const bool invL = ut.utPhaseL.load (r), invR = ut.utPhaseR.load (r), mono = ut.utMono.load (r);
    // One-pole coefficient for a 5 ms time constant, so mute and gain jumps do not click.
    const float kg = (float) (1.0 - std::exp (-1.0 / (0.005 * b.sampleRate)));
    // The glide is recursive and would keep a non-finite gain for good, so it restarts from
    // silence.
    if (! std::isfinite (gainL)) gainL = 0.0f;
    if (! std::isfinite (gainR)) gainR = 0.0f;

    if (! b.stereo)
    {
        for (int i = 0; i < b.n; ++i)
        {
            const float x = invL ? -b.left[i] : b.left[i];
            gainL += kg * (targetL - gainL);
            // The right gain keeps gliding although unused here, so a later stereo block does not
            // start from a stale value.
            gainR += kg * (targetR - gainR);
            b.left[i] = x * gainL;
        }
        b.copyLeftToRightIfMono();
        return;
    }

    if (bassMono && bassHz != lastBassHz)
    {
        bassL.setLP (bassHz, 0.707f, b.sampleRate);
        bassR.setLP (bassHz, 0.707f, b.sampleRate);
        lastBassHz = bassHz;
    }
    for (int i = 0; i < b.n; ++i)
    {
        const float a = invL ? -b.left[i] : b.left[i];
        const float c = invR ? -b.right[i] : b.right[i];
        float pL, pR;
        switch (channel)
        {
            case 1: pL = a; pR = a; break;
            case 2: pL = c; pR = c; break;
            case 3: pL = c; pR = a; break;
            default: pL = a; pR = c; break;
        }
        if (mono)
            pL = pR = (pL + pR) * 0.5f;
        else if (width != 1.0f)
        {
            const float mid = (pL + pR) * 0.5f, side = (pL - pR) * 0.5f * width;
            pL = mid + side;
            pR = mid - side;
        }
        if (bassMono)
        {
            const float lowL = bassL.process (pL), lowR = bassR.process (pR);
            const float lowMono = (lowL + lowR) * 0.5f;
            // Swaps each side's own lows for their average and keeps its highs: lows of 0.4 and 0
            // become 0.2 on both sides.
            pL = pL - lowL + lowMono;
            pR = pR - lowR + lowMono;
        }
        gainL += kg * (targetL - gainL);
        gainR += kg * (targetR - gainR);
        b.left[i] = pL * gainL;
        b.right[i] = pR * gainR;
    }
    if (! std::isfinite (bassL.y1 + bassL.y2 + bassR.y1 + bassR.y2))
    {
        bassL.clearState();
        bassR.clearState();
    }
}
