/*
 * Filters a voice's stereo signal one sample at a time, with the slower work done ahead.
 * setupBlock turns settings and modulation into per-sample steps, a resonance target and the
 * constants of the bell and resonator; processSample then moves the cutoff and calls the helpers
 * here only when their results are out of date. NaN in a remembered input means "compute again",
 * since NaN equals nothing. The order is setupBlock first, then the samples, and clearStates at a
 * note start.
 */
#include "engines/synth/VoiceFilterChain.h"
#include "engines/synth/MoogParams.h"
#include <cmath>

namespace
{
constexpr auto rx = std::memory_order_relaxed;
inline float clampf (float v, float lo, float hi) noexcept { return v < lo ? lo : (v > hi ? hi : v); }

/** Ratio to the note from an offset in semitones: two octaves at most either way. */
inline float ratioFromSemis (float x) noexcept
{
    // An offset of 12 gives 2, and -30 stops at 0.25.
    return x < -24.0f ? 0.25f : std::exp2 (std::min (x, 24.0f) / 12.0f);
}
} // namespace

VoiceFilterChain::VoiceFilterChain()
{
    type = &FiltresSynth::type (0);
    setSampleRate (44100.0);
}

void VoiceFilterChain::setSampleRate (double sr) noexcept
{
    // A rate of zero or less leaves the previous set-up in force.
    if (sr <= 0.0)
        return;
    for (int c = 0; c < 2; ++c)
    {
        ladders[c].setSampleRate (sr);
        multimodes[c].setSampleRate (std::max (1.0, sr));
    }
    // The kept cutoff belongs to the old rate; NaN makes the next sample compute it and the
    // ladder's coefficients again.
    lastCutoffIn = std::numeric_limits<float>::quiet_NaN();
    resoSmooth.reset ((int) std::floor (0.015 * sr));
    resoSmooth.setCurrentAndTargetValue (resoSmooth.getTargetValue());
}

void VoiceFilterChain::clearStates() noexcept
{
    for (int c = 0; c < 2; ++c)
    {
        ladders[c].reset();
        multimodes[c].reset();
    }
    bell.clear();
    reso.clear();
    // A zero counter makes the next tracked sample compute its coefficients, so a new note does
    // not start on the old note's frequency.
    trackCounter = 0;
}

void VoiceFilterChain::initialiseFromSettings (const MoogParams& p) noexcept
{
    cutoffNow = clampf (p.filterCutoff.load (rx) + p.routeCutoff.load (rx), 0.0f, 1.0f);
    amountNow = clampf (p.fltEnvAmt.load (rx) + p.routeEnvAmt.load (rx), 0.0f, 1.0f);
    resoSmooth.setCurrentAndTargetValue (clampf (p.filterReso.load (rx), 0.0f, 0.99f));
}

void VoiceFilterChain::setupBlock (const MoogParams& p, const VoiceModBlock& mod, int n, double sr) noexcept
{
    using M = VoiceModBlock;
    const float cutoffTarget = clampf (p.filterCutoff.load (rx) + p.routeCutoff.load (rx) + mod.m[M::cutoff], 0.0f, 1.0f);
    const float amountTarget = clampf (p.fltEnvAmt.load (rx) + p.routeEnvAmt.load (rx) + mod.m[M::envAmt], 0.0f, 1.0f);
    // The ramp lasts at least about 1 ms, 45 samples at 44.1 kHz. A block of 16 samples thus
    // covers 16/45 of the gap, and the next block sets a new step from wherever the value has got
    // to.
    const float len = (float) std::max (n, (int) std::floor (0.001 * sr) + 1);
    cutoffStep = (cutoffTarget - cutoffNow) / len;
    amountStep = (amountTarget - amountNow) / len;

    resoSmooth.setTargetValue (clampf (p.filterReso.load (rx) + p.routeReso.load (rx) + mod.m[M::reso], 0.0f, 0.99f));

    blockDrive = clampf (p.filterDrive.load (rx) + mod.u[M::ladderDrive], 0.25f, 4.0f);
    const float comp = clampf (p.filterBassComp.load (rx) + mod.u[M::bassComp], 0.0f, 1.0f);
    type = &FiltresSynth::type (p.filterType.load (rx));
    for (auto& l : ladders)
    {
        l.drive = blockDrive;
        l.bassComp = comp;
        l.ladderPoles = type->poles == 2 ? 2 : 4;
    }

    // Key-tracked bell.
    const float G = clampf (p.trackBoostDb.load (rx) + mod.u[M::boostDb], -18.0f, 18.0f);
    bell.active = std::abs (G) > 0.05f;
    if (bell.active)
    {
        // Q becomes a width from 0 to 1 on a log scale, so that modulation moves it evenly: Q 10
        // gives 0, Q 1 gives 0.5, Q 0.1 gives 1. The power below is the inverse.
        float w = clampf ((1.0f - std::log10 (std::max (0.1f, p.trackBoostQ.load (rx)))) / 2.0f, 0.0f, 1.0f);
        w = std::max (0.0f, w + mod.u[M::boostWidth]);
        const float Q = std::pow (10.0f, 1.0f - 2.0f * std::min (w, 1.0f));
        // A squared is the linear gain at the centre. The band output peaks at 1/k there, so
        // adding bellM1 times it multiplies the signal by A squared: 12 dB gives about 3.98.
        const float A = std::pow (10.0f, G / 40.0f);
        bell.k = 1.0f / (std::max (Q, 0.05f) * A);
        bellM1 = (A * A - 1.0f) * bell.k;
        bell.ratio = ratioFromSemis (p.trackBoostSemis.load (rx) + mod.u[M::boostSemis]);
    }

    // Key-tracked resonator.
    const float r = clampf (p.trackReso.load (rx) + mod.u[M::trackResoAmt], 0.0f, 1.0f);
    reso.active = r > 0.001f;
    if (reso.active)
    {
        const float Q = 14.0f * r + 0.8f;
        reso.k = 1.0f / std::max (Q, 0.3f);
        const float v = p.trackResoDrive.load (rx) + mod.u[M::trackResoDrive];
        resoDrive = v < 0.0f ? 1.0f : 1.0f + 9.0f * std::min (v, 1.0f);
        // Dividing by tanh of the drive keeps an input of 1 at 1, whatever the drive.
        resoNorm = 1.0f / std::tanh (resoDrive);
        // The level falls with the root of Q to hold back the growing resonance: r = 1 gives Q
        // 14.8 and a scale of about 0.26.
        resoScale = r / std::sqrt (Q);
        reso.ratio = ratioFromSemis (p.trackResoSemis.load (rx) + mod.u[M::trackResoSemis]);
    }
}

void VoiceFilterChain::TrackFilter::coefficients (double noteHz, double sr) noexcept
{
    // Staying below half the rate keeps the tangent finite and positive; at 48 kHz the upper limit
    // is 21.6 kHz.
    const double f = std::min (0.45 * sr, std::max (15.0, ratio * noteHz));
    const float g = (float) std::tan (juce::MathConstants<double>::pi * f / sr);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

float VoiceFilterChain::cutoffHz (float v) noexcept
{
    // Two to the power 9.96578 is about 1000, so 0.5 gives about 632 Hz.
    return v < 0.0f ? 20.0f : 20.0f * std::exp2 (9.96578f * std::min (v, 1.0f));
}

void VoiceFilterChain::newCutoff (float v, float driftCutoff) noexcept
{
    lastCutoffIn = v;
    lastDrift = driftCutoff;
    // The drift multiplies after the range limit, so the result can lie slightly outside 20 Hz to
    // 20 kHz.
    lastCutoffHz = cutoffHz (v) * driftCutoff;
}

void VoiceFilterChain::newLadderCoefficients (float r) noexcept
{
    lastReso = r;
    // One set of coefficients, made by the first ladder, serves both channels.
    lastLadder = ladders[0].coefficients (lastCutoffHz, r);
}

void VoiceFilterChain::multimode (float& left, float& right, float r) noexcept
{
    left = multimodes[0].process (left, *type, lastCutoffHz, r, blockDrive);
    right = multimodes[1].process (right, *type, lastCutoffHz, r, blockDrive);
    lastReso = std::numeric_limits<float>::quiet_NaN();   // the ladder's coefficients are not kept
}

void VoiceFilterChain::processTracked (float& left, float& right, double noteHz, double sr) noexcept
{
    // The tangent is computed once in 16 samples; in between, the filters keep their coefficients
    // while the note's frequency may move.
    const bool renew = (trackCounter & 15) == 0;
    trackCounter = (trackCounter + 1) & 15;
    if (renew)
    {
        if (bell.active) bell.coefficients (noteHz, sr);
        if (reso.active) reso.coefficients (noteHz, sr);
    }
    float* ch[2] = { &left, &right };
    for (int c = 0; c < 2; ++c)
    {
        float y = *ch[c];
        float band, low;
        if (bell.active)
        {
            bell.step (y, c, band, low);
            y += bellM1 * band;
        }
        if (reso.active)
        {
            reso.step (std::tanh (resoDrive * y) * resoNorm, c, band, low);
            // The resonator's low-pass output is added to the signal, which already holds the
            // bell; it does not replace it.
            y += low * resoScale;
        }
        *ch[c] = y;
    }
    // One infinite or NaN state makes the whole sum non-finite, so a single test covers both
    // filters and channels.
    if (! std::isfinite (bell.ic1[0] + bell.ic2[0] + bell.ic1[1] + bell.ic2[1]
                         + reso.ic1[0] + reso.ic2[0] + reso.ic1[1] + reso.ic2[1]))
    {
        bell.clear();
        reso.clear();
    }
}
