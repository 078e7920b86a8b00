/*
 * Saturates the input, lowers its resolution and rate, and reads it back from the shared ring at a
 * wavering delay. Random level dips and three looped noise tables are applied next, then the low
 * cut, high cut and tone filters, and last the dry mix, width and output gain. process derives its
 * settings once per block and runs this chain for each sample. designFilters recomputes a filter
 * group only when its cached settings differ.
 */
#include "effects/types/FxRetroColor.h"
#include "effects/slotparams/FxDriveParams.h"
#include "effects/slotparams/FxModulationParams.h"
#include "effects/slotparams/FxRetroColorParams.h"
#include "effects/slotparams/FxSlotModRecords.h"
#include "effects/FxMath.h"
#include "effects/VinylNoise.h"
#include <algorithm>
#include <cmath>

namespace
{
struct NoiseTable { const std::int16_t* data; int length; };
const NoiseTable noiseTables[3] = { { VinylNoise::crackle, VinylNoise::crackleLength },
                                    { VinylNoise::hiss, VinylNoise::hissLength },
                                    { VinylNoise::staticMist, VinylNoise::staticMistLength } };
}

void FxRetroColor::prepare (double, int)
{
    for (auto* group : { lowCut, highCut, tone })
        for (int c = 0; c < 2; ++c)
        {
            group[c].a.setPassThrough();
            group[c].b.setPassThrough();
        }
    // reset also empties the caches, so the next block designs the filters for the new rate;
    // designFilters itself does not compare rates.
    reset();
}

void FxRetroColor::clearCaches() noexcept
{
    // No limited parameter can equal these values, so each comparison in designFilters fails and
    // all three groups are designed anew.
    lastLowHz = lastHighHz = -1.0f;
    lastTone = -999.0f;
    lastLowMode = lastHighMode = lastToneMode = -1;
}

void FxRetroColor::reset() noexcept
{
    for (auto* group : { lowCut, highCut, tone })
        for (int c = 0; c < 2; ++c) group[c].clear();
    clearCaches();
}

float FxRetroColor::draw() noexcept
{
    // A linear congruential step; dropping the low 8 bits leaves 24, which a float holds exactly,
    // so the result is at least 0 and below 1.
    random = 1664525u * random + 1013904223u;
    return (float) (random >> 8) * (1.0f / 16777216.0f);
}

void FxRetroColor::designFilters (float lowHz, bool low24, float highHz, bool high24, float t, int toneMode, double rate) noexcept
{
    if (lowHz != lastLowHz || (int) low24 != lastLowMode)
    {
        for (auto& s : lowCut)
        {
            // Q values 0.541 and 1.307 in series make a fourth-order Butterworth slope, and 0.707
            // makes a second-order one. Without low24 section b keeps old coefficients, which is
            // harmless because process skips it.
            s.a.setHP (lowHz, low24 ? 0.541f : 0.707f, rate);
            if (low24) s.b.setHP (lowHz, 1.307f, rate);
        }
        lastLowHz = lowHz; lastLowMode = low24;
    }
    if (highHz != lastHighHz || (int) high24 != lastHighMode)
    {
        for (auto& s : highCut)
        {
            s.a.setLP (highHz, high24 ? 0.541f : 0.707f, rate);
            if (high24) s.b.setLP (highHz, 1.307f, rate);
        }
        lastHighHz = highHz; lastHighMode = high24;
    }
    if (t != lastTone || toneMode != lastToneMode)
    {
        for (auto& s : tone)
        {
            // Either one peak at 1200 Hz or two opposed shelves that tilt the spectrum: t = 1
            // gives -7.5 dB in the lows and +7.5 dB in the highs.
            if (toneMode > 0)
                s.a.setPeak (1200.0f, 0.8f, 7.5f * t, rate);
            else
            {
                s.a.setLowShelf (300.0f, -7.5f * t, rate);
                s.b.setHighShelf (2500.0f, 7.5f * t, rate);
            }
        }
        lastTone = t; lastToneMode = toneMode;
    }
}

void FxRetroColor::process (FxBlockContext& bc) noexcept
{
    const auto& drv = bc.part<FxDriveParams>();
    const auto& md = bc.part<FxModulationParams>();
    const auto& rcp = bc.part<FxRetroColorParams>();
    const auto& mods = bc.part<FxSlotModRecords>();
    constexpr auto r = std::memory_order_relaxed;
    const double sr = bc.sampleRate;
    const float b = fxmath::clampf (md.modDepth.load (r) + bc.evalKnob (0), 0.0f, 1.0f);
    const float nAmt = fxmath::clampf (md.modRate.load (r) + bc.evalKnob (1), 0.0f, 1.0f);
    const float c = fxmath::clampf (drv.distTone.load (r) + bc.evalKnob (2), 0.0f, 1.0f);
    const float driveDb = fxmath::clampf (drv.distDrive.load (r) + bc.evalKnob (3), 0.0f, 40.0f);
    const float G = std::pow (10.0f, driveDb / 20.0f);
    // Compensates for half the drive in decibels: 20 dB gives G = 10 and M of about 0.32, so quiet
    // signals still rise by 10 dB.
    const float M = 1.0f / std::sqrt (std::max (G, 1.0f));
    const float lowHz = fxmath::clampf (rcp.rcLowHz.load (r), 20.0f, 2000.0f);
    const bool low24 = rcp.rcLowMode.load (r) > 0;
    const float highHz = fxmath::clampf (rcp.rcHighHz.load (r), 500.0f, 20000.0f);
    const bool high24 = rcp.rcHighMode.load (r) > 0;
    const float t = fxmath::clampf (rcp.rcTone.load (r) + bc.evalMod (mods.rcToneMod), -1.0f, 1.0f);
    const int toneMode = rcp.rcToneMode.load (r) > 0 ? 1 : 0;
    const float width = fxmath::clampf (rcp.rcWidth.load (r) + bc.evalMod (mods.rcWidthMod), 0.0f, 2.0f);
    const float outDb = fxmath::clampf (rcp.rcOutDb.load (r) + 18.0f * bc.evalMod (mods.rcGainMod), -18.0f, 18.0f);
    const float out = std::pow (10.0f, outDb / 20.0f);
    const float followMs = fxmath::clampf (rcp.rcFollowMs.load (r) + bc.evalMod (mods.rcFollowMod), 0.0f, 5000.0f);

    // The quantiser step runs from 2^-15 at c = 0 to 1/16 at c = 1.
    const float q = std::pow (2.0f, 1.0f - (16.0f - 11.0f * c));
    // Samples per held value: 1 at c = 0, 10.75 at 0.5 and 40 at 1.
    const float H = 1.0f + 39.0f * c * c;
    // The third noise stays silent up to nAmt 0.45 and reaches 0.4 at 1.
    const float noiseAmt[3] = { 0.9f * nAmt, 0.35f * nAmt * std::sqrt (nAmt),
                                0.4f * std::max (nAmt - 0.45f, 0.0f) / 0.55f };
    const float dropK = (float) (1.0 - std::exp (-1.0 / (0.04 * sr)));

    designFilters (lowHz, low24, highHz, high24, t, toneMode, sr);
    // Settings at the neutral end skip their filter entirely.
    const bool lowOn = lowHz > 21.0f, highOn = highHz < 19500.0f, toneOn = std::abs (t) > 0.001f;

    const bool following = followMs > 0.5f;
    float followTarget = 1.0f, followK = 1.0f;
    // Without following the noise stays at full level. With it, a positive noteOnCount keeps
    // target and factor at 1, which opens the noise within one sample; otherwise it fades with
    // followMs as time constant.
    if (! following)
        follower = 1.0f;
    else if (bc.noteOnCount <= 0)
    {
        followTarget = 0.0f;
        followK = (float) (1.0 - std::exp (-1.0 / (followMs * 0.001 * sr)));
    }

    const float wowStep = (float) (0.9 / sr), flutterStep = (float) (6.3 / sr);
    const float noiseStep = (float) (VinylNoise::recordedRate / sr);
    constexpr int N = FxSharedState::ringLength;
    float* ringL = shared.ringL.get();
    float* ringR = shared.ringR.get();
    // One index serves both rings and is stored to both write positions at the end, which keeps
    // the sides aligned.
    int write = shared.ringWriteL & (N - 1);
    shared.ringTouched = true;
    const float w = bc.wet, d = bc.dry;

    for (int i = 0; i < bc.n; ++i)
    {
        // Dropout events: a new one is drawn every 0.4..3 s.
        if (countdown < 2)
        {
            const float r1 = draw(), r2 = draw();
            countdown = (int) ((0.4 + 2.6 * r1) * sr);
            // Three draws in ten cause a dip, provided b is above 0.05; at b = 1 the level drops
            // to between 0.3 and 0.75.
            if (r2 < 0.3f && b > 0.05f)
                dropTarget = 1.0f - (0.25f + 0.45f * draw()) * b;
            else
                dropTarget = 1.0f;
        }
        else
            --countdown;
        // A 40 ms glide, so that dips begin and end without a click.
        dropLevel += dropK * (dropTarget - dropLevel);

        const float xL = bc.left[i];
        const float xR = bc.stereo ? bc.right[i] : xL;
        const float yL = std::tanh (xL * G) * M;
        const float yR = bc.stereo ? std::tanh (xR * G) * M : yL;

        holdCounter += 1.0f;
        // Subtracting H instead of zeroing keeps the fraction: with H = 2.5 values are held for 3
        // and 2 samples in turn.
        if (holdCounter >= H)
        {
            holdCounter -= H;
            heldL = std::floor (yL / q + 0.5f) * q;
            heldR = std::floor (yR / q + 0.5f) * q;
            if (! std::isfinite (heldL)) heldL = 0.0f;
            if (! std::isfinite (heldR)) heldR = 0.0f;
        }
        ringL[write] = heldL;
        ringR[write] = heldR;

        wowPhase += wowStep;
        if (wowPhase >= 1.0f) wowPhase -= 1.0f;
        flutterPhase += flutterStep;
        if (flutterPhase >= 1.0f) flutterPhase -= 1.0f;
        // Heavily smoothed noise: a weighted mean of the old value and a draw between -1 and 1, so
        // it wanders slowly within that range.
        drift = 0.9995f * drift + 0.0005f * (2.0f * draw() - 1.0f);

        // Only the swings scale with b, so even at b = 0 the wet signal lags by 12 ms.
        const float delaySec = 0.012f + 0.007f * b * (float) std::sin (fxmath::twoPi * wowPhase)
                             + 0.0012f * b * (float) std::sin (fxmath::twoPi * flutterPhase) + 0.004f * b * drift;
        // At b = 1 the swings of 7, 1.2 and 4 ms can add up to more than the 12 ms centre, so the
        // lower limit keeps the read behind the write position.
        const float delay = fxmath::clampf ((float) sr * delaySec, 1.0f, 4094.0f);
        const float pos = (float) write - delay;
        const float fl = std::floor (pos);
        const float f = pos - fl;
        // pos is negative when the delay reaches back past the ring's start; floor and mask wrap
        // it, so -3 becomes 4093.
        const int i0 = ((int) fl) & (N - 1), i1 = (i0 + 1) & (N - 1);
        const float dL = ringL[i0] + f * (ringL[i1] - ringL[i0]);
        const float dR = ringR[i0] + f * (ringR[i1] - ringR[i0]);

        float noise = 0.0f;
        for (int k = 0; k < 3; ++k)
        {
            const auto& tb = noiseTables[k];
            float& np = noisePos[k];
            np += noiseStep;
            if (np >= (float) tb.length) np -= (float) tb.length;
            if (! (np >= 0.0f && np < (float) tb.length)) np = 0.0f;
            const int j0 = (int) np;
            // Past the last sample the interpolation takes the first one, which joins the loop's
            // ends.
            const int j1 = j0 + 1 >= tb.length ? 0 : j0 + 1;
            const float s0 = tb.data[j0], s1 = tb.data[j1];
            noise += (s0 + (s1 - s0) * (np - (float) j0)) * (1.0f / 32768.0f) * noiseAmt[k];
        }
        if (following)
        {
            follower += followK * (followTarget - follower);
            noise *= follower;
        }

        // The noise joins after the dropout level, so dips do not lower it, and both sides get the
        // same noise.
        float sL = dL * dropLevel + noise;
        float sR = dR * dropLevel + noise;
        if (lowOn)
        {
            sL = lowCut[0].a.process (sL); sR = lowCut[1].a.process (sR);
            if (low24) { sL = lowCut[0].b.process (sL); sR = lowCut[1].b.process (sR); }
        }
        if (highOn)
        {
            sL = highCut[0].a.process (sL); sR = highCut[1].a.process (sR);
            if (high24) { sL = highCut[0].b.process (sL); sR = highCut[1].b.process (sR); }
        }
        if (toneOn)
        {
            sL = tone[0].a.process (sL); sR = tone[1].a.process (sR);
            if (toneMode == 0) { sL = tone[0].b.process (sL); sR = tone[1].b.process (sR); }
        }

        float L = xL * d + sL * w;
        if (bc.stereo)
        {
            float R = xR * d + sR * w;
            if (width != 1.0f)
            {
                // Width 0 leaves only mid and 2 doubles the side part; it acts on the finished
                // mix, dry share included.
                const float mid = (L + R) * 0.5f, side = (L - R) * 0.5f * width;
                L = mid + side;
                R = mid - side;
            }
            bc.right[i] = R * out;
        }
        bc.left[i] = L * out;
        write = (write + 1) & (N - 1);
    }
    shared.ringWriteL = write;
    shared.ringWriteR = write;

    // These values feed back into themselves and would stay non-finite, so one check per block
    // restores them.
    if (! std::isfinite (drift)) drift = 0.0f;
    if (! std::isfinite (dropLevel)) dropLevel = dropTarget = 1.0f;
    if (! std::isfinite (follower)) follower = 1.0f;
    for (auto* group : { lowCut, highCut, tone })
        for (int ch = 0; ch < 2; ++ch)
            if (! group[ch].finite()) group[ch].clear();
    bc.copyLeftToRightIfMono();
}
