/*
 * Turns each stereo sample into a reverb tail mixed with the dry input. Each channel runs its
 * pre-delay, low cut, parallel combs and serial all-passes on its own lines, which the constructor
 * carves from one memory block. SetParameterEx mostly moves targets that processReplacing
 * approaches on control ticks, while setSampleRate recomputes them and jumps there. Vider empties
 * the lines and leaves the parameters alone.
 */
#include "effects/beatslots/qel/EffectSynthReverb.h"
#include <algorithm>
#include <cmath>

namespace qel
{
namespace
{
constexpr int combLengths[EffectSynthReverb::kCombs] = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
constexpr int allpassLengths[EffectSynthReverb::kAllpasses] = { 556, 441, 341, 225 };
// The second channel's lines are 23 samples longer, so the two tails differ even when Mono feeds
// both the same input.
constexpr int stereoSpread = 23;
}

EffectSynthReverb::EffectSynthReverb()
    : StoredParametersEffect<192, 8> ({ 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f })
{
    for (int c = 0; c < 2; ++c)
    {
        auto& chan = ch[(size_t) c];
        // A channel takes eight 8192-float combs, four 4096-float all-passes and a 65536-float
        // pre-delay, 147456 floats in all. The longest lengths in use are 1640 and 579 samples; a
        // changed length must still fit its room.
        float* at = memory.get() + (size_t) c * kChannelFloats;
        for (int k = 0; k < kCombs; ++k, at += kCombRoom)
        {
            chan.combs[(size_t) k].line = at;
            chan.combs[(size_t) k].length = combLengths[k] + c * stereoSpread;
        }
        for (int k = 0; k < kAllpasses; ++k, at += kAllpassRoom)
        {
            chan.allpasses[(size_t) k].line = at;
            chan.allpasses[(size_t) k].length = allpassLengths[k] + c * stereoSpread;
        }
        chan.pre = at;
    }
    hpTarget = hpCurrent = cutCoefficient (0.0f, sampleRate);
    mix = splitMix (0.5f);
}

void EffectSynthReverb::SetParameterEx (int number, float v)
{
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    p[i] = v;
    switch (i)
    {
        case PreDelay: preTarget = v * 0.15f * sampleRate; break;
        // Gives a feedback of 0.68 to 0.98 for v from 0 to 1. It must stay below 1 for the combs
        // to die away.
        case Size: fbTarget = v * 0.3f + 0.68f; break;
        case HiDamp: dampTarget = v; break;
        case LowCut: hpTarget = cutCoefficient (v, sampleRate); break;
        case Early: earlyTarget = v * 0.4f; break;
        case DirEff: levelTarget = levelGain (p[Level]); break;
        case Level: levelTarget = levelGain (v); break;
        case Mono: p[i] = switchValue (v); break;
        default: break;
    }
}

void EffectSynthReverb::getParameterDisplay (int number, char* text)
{
    text[0] = 0;
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    const double v = p[i];
    switch (i)
    {
        case PreDelay: writeText (text, "%ims", (int) (v * 150.0)); break;
        case Size: writeText (text, "%.1f", std::pow (500.0, v)); break;
        case HiDamp: case Early: writeText (text, "%.2f", v); break;
        case LowCut: writeText (text, "%iHz", (int) cutFrequency ((float) v)); break;
        case DirEff: writeText (text, "%.2f", 2.0 * v - 1.0); break;
        case Level: writeText (text, "%.1fdB", 30.0 * v - 15.0); break;
        case Mono: writeText (text, "%s", p[i] == 1.0f ? "on" : "off"); break;
        default: break;
    }
}

void EffectSynthReverb::setSampleRate (float rate)
{
    if (rate == sampleRate) return;
    sampleRate = rate;
    preTarget = preCurrent = p[PreDelay] * 0.15f * rate;
    fbTarget = fbCurrent = p[Size] * 0.3f + 0.68f;
    dampTarget = dampCurrent = p[HiDamp];
    hpTarget = hpCurrent = cutCoefficient (p[LowCut], rate);
    earlyTarget = earlyCurrent = p[Early] * 0.4f;
    mix = splitMix (p[DirEff]);
    levelTarget = levelCurrent = levelGain (p[Level]);
}

void EffectSynthReverb::Vider()
{
    // The comb and all-pass positions can stay where they are, because the starting point makes no
    // difference in lines that are all zero.
    std::fill_n (memory.get(), 2 * kChannelFloats, 0.0f);
    for (auto& chan : ch)
    {
        for (auto& c : chan.combs) c.store = 0.0f;
        chan.hp = 0.0f;
    }
    prePos = 0;
}

void EffectSynthReverb::processReplacing (float** in, float** out, int n, double, double, float, float)
{
    if (n < 1) return;
    // The comb low-pass weights add up to 1, so the filter doesn't raise the loop gain above
    // fbCurrent. dampCurrent 0 gives 0.5 and 0.5, the strongest smoothing; 1 gives 1 and 0, no
    // smoothing. Both are fixed for the block, so a glide made below is heard from the next call.
    const float d1 = 0.5f * dampCurrent + 0.5f;
    const float d2 = 1.0f - d1;
    const bool mono = p[Mono] != 0.0f;
    for (int k = 0; k < n; ++k)
    {
        if (control.tick())
        {
            glide (preCurrent, preTarget);
            // Feedback jumps to its target while the others glide. The mix has no stored target
            // and is aimed at p[DirEff] directly.
            fbCurrent = fbTarget;
            glide (dampCurrent, dampTarget);
            glide (earlyCurrent, earlyTarget);
            glide (hpCurrent, hpTarget);
            glide (mix, splitMix (p[DirEff]));
            glide (levelCurrent, levelTarget);
        }
        float x[2] = { in[0][k], in[1][k] };
        if (mono)
            x[0] = x[1] = 0.5f * (x[0] + x[1]);
        const int readPos = (prePos - (int) preCurrent) & (kPreDelayLength - 1);
        float y[2];
        for (int c = 0; c < 2; ++c)
        {
            auto& chan = ch[(size_t) c];
            // Written before the read, so a pre-delay of 0 returns the current sample.
            chan.pre[(size_t) prePos] = x[c];
            const float pre = chan.pre[(size_t) readPos];
            chan.hp = (1.0f - hpCurrent) * pre + hpCurrent * chan.hp;
            // chan.hp holds the low-passed signal, and subtracting it leaves the highs.
            const float u = pre - chan.hp;
            float sum = 0.0f;
            for (auto& comb : chan.combs)
            {
                const float v = comb.line[(size_t) comb.pos];
                sum += v;
                comb.store = v * d1 + comb.store * d2;
                comb.line[(size_t) comb.pos] = u + comb.store * fbCurrent;
                if (++comb.pos >= comb.length) comb.pos = 0;
            }
            float a = sum;
            for (auto& ap : chan.allpasses)
            {
                const float b = ap.line[(size_t) ap.pos];
                ap.line[(size_t) ap.pos] = b * 0.5f + a;
                a = b - a;
                if (++ap.pos >= ap.length) ap.pos = 0;
            }
            y[c] = (x[c] * mix.dry + (a * 0.05f - sum * earlyCurrent) * mix.wet) * levelCurrent;
        }
        out[0][k] = y[0];
        out[1][k] = y[1];
        followOutput (y[0], y[1]);
        prePos = (prePos + 1) & (kPreDelayLength - 1);
    }
}
} // namespace qel
