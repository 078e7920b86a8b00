/*
 * Amplifies the input, delays it in a ring, and divides the delayed sample by an envelope that has
 * already seen what is coming. The envelope chases the maximum that WindowMax reports, so window,
 * delay line and clock must advance together, once per sample. The coefficients come from
 * update(), which has to run after a change of rate or of a parameter it reads.
 */
#include "effects/beatslots/qel/EffectSynthLimiter.h"
#include <algorithm>
#include <cmath>

namespace qel
{
// Older values no larger than the new one can never be the maximum again, so they leave from the
// back; expired ones leave from the front, which therefore holds the answer. With span 3, pushing
// 5, 2, 3, 1 returns 5, 5, 5, 3: the 3 removes the 2, and the 5 expires at the fourth push.
float EffectSynthLimiter::WindowMax::push (float a, uint32_t now, uint32_t span) noexcept
{
    constexpr int mask = kLookAheadLength - 1;
    while (count > 0 && value[(size_t) ((head + count - 1) & mask)] <= a)
        --count;
    // Unsigned subtraction gives the right age even after the clock wraps: 1 minus 4294967295 is
    // 2.
    while (count > 0 && now - when[(size_t) head] >= span)
    {
        head = (head + 1) & mask;
        --count;
    }
    if (count == kLookAheadLength)   // cannot happen while span <= the line; keeps the ring sound
    {
        head = (head + 1) & mask;
        --count;
    }
    const int at = (head + count) & mask;
    value[(size_t) at] = a;
    when[(size_t) at] = now;
    ++count;
    return value[(size_t) head];
}

EffectSynthLimiter::EffectSynthLimiter() : StoredParametersEffect<224, 6> ({ 0.0f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f }) { update(); }

void EffectSynthLimiter::update() noexcept
{
    // LOOKAHEAD 0.5 at 44.1 kHz gives 110 samples. The clamp keeps the delay inside the ring at
    // high rates.
    lookAhead = std::clamp ((int) (p[LookAhead] * sampleRate * 0.005f), 0, kLookAheadLength - 1);
    inputGain = (float) std::pow (10.0, 1.0 - (double) p[Threshold]);
    // ATTACK halves the distance to a louder input every 1 + (10^(2v) - 1) x rate / 44100 samples.
    const double halving = 1.0 + (std::pow (10.0, 2.0 * (double) p[Attack]) - 1.0) * sampleRate / 44100.0;
    attack = (float) std::pow (0.5, 1.0 / halving);
    // RELEASE is the time for the envelope's distance to its target to shrink to one hundredth: 20
    // ms at 0, 2 s at 1.
    release = (float) std::pow (0.01, 1.0 / (20.0 * std::pow (100.0, (double) p[Release]) * sampleRate * 0.001));
    outputGain = (float) std::pow (10.0, 2.0 * (double) p[Level] - 1.0);
}

void EffectSynthLimiter::SetParameterEx (int number, float v)
{
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    p[i] = v;
    // STEREO feeds no coefficient; the audio code reads it at the start of each block.
    if (i != Stereo) update();
}

void EffectSynthLimiter::getParameterDisplay (int number, char* text)
{
    text[0] = 0;
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    const double v = p[i];
    switch (i)
    {
        case Threshold: writeText (text, "%.1fdB", (v - 1.0) * 20.0); break;
        case LookAhead: writeText (text, "%.1fms", 5.0 * v); break;
        case Attack: writeText (text, "%.2fms", std::pow (10.0, 2.0 * v) / 44.1); break;
        case Release: writeText (text, "%.1fms", 20.0 * std::pow (100.0, v)); break;
        case Level: writeText (text, "%.1fdB", 6.0 * std::log2 (std::pow (10.0, 2.0 * v - 1.0)) + 0.000001); break;
        case Stereo: writeText (text, "%s", v >= 0.5 ? "on" : "off"); break;
        default: break;
    }
}

void EffectSynthLimiter::setSampleRate (float rate)
{
    if (rate == sampleRate) return;
    sampleRate = rate;
    update();
}

void EffectSynthLimiter::processReplacing (float** in, float** out, int n, double, double, float, float)
{
    constexpr int mask = kLookAheadLength - 1;
    const bool linked = p[Stereo] >= 0.5f;
    // The envelope follows the largest input still in the line: it rises toward a peak while the
    // peak waits in the look-ahead and releases only once it has left, so the ceiling holds.
    const auto follow = [this] (float& env, WindowMax& window, float a) noexcept {
        // The extra 1 counts the sample just written, so the window still includes the one about
        // to leave the delay.
        const float target = window.push (a, clock, (uint32_t) lookAhead + 1u);
        const float c = env < target ? attack : release;
        env = c * env + (1.0f - c) * target;
    };
    for (int k = 0; k < n; ++k)
    {
        const float xL = in[0][k] * inputGain, xR = in[1][k] * inputGain;
        lineL[(size_t) pos] = xL;
        lineR[(size_t) pos] = xR;
        follow (envL, windowL, std::abs (xL));
        follow (envR, windowR, std::abs (xR));
        ++clock;
        // The mask also wraps negative positions: at pos 0 with a delay of 110 it reads 110 places
        // before the ring's end.
        const int back = (pos - lookAhead) & mask;
        float dL = lineL[(size_t) back], dR = lineR[(size_t) back];
        const float eL = linked ? std::max (envL, envR) : envL;
        const float eR = linked ? std::max (envL, envR) : envR;
        // An envelope of 1 or less leaves the sample alone, so quiet input is not raised here.
        // Input 0.5 at THRESHOLD 0 becomes 5; once the envelope has settled at 5 it leaves as 1,
        // then 0.8 at LEVEL 0.5.
        if (eL > 1.0f) dL /= eL;
        if (eR > 1.0f) dR /= eR;
        const float yL = (float) std::clamp (0.8 * (double) dL * outputGain, -1.0, 1.0);
        const float yR = (float) std::clamp (0.8 * (double) dR * outputGain, -1.0, 1.0);
        out[0][k] = yL;
        out[1][k] = yR;
        if (meterOn != 0)   // the followers show the gain envelope, not the output
        {
            EzmarPluginClass::follow (outLevelL, envL);
            EzmarPluginClass::follow (outLevelR, envR);
        }
        pos = (pos + 1) & mask;
    }
}
} // namespace qel
