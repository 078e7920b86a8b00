/*
 * Pans the mono sum of the input between the outputs with a tempo-synced LFO, then blends it with
 * the untouched stereo input. Parameter changes set targets or the LFO period, and the sample loop
 * moves mix and level toward those targets on control ticks. Tempo and rate are compared at the
 * start of a block, so the period is recomputed only when one of them or the rate parameter
 * changes.
 */
#include "effects/beatslots/qel/EffectSynthAutoPan.h"
#include <algorithm>
#include <cmath>

namespace qel
{
namespace
{
constexpr double kRateBeats[7] = { 4.0, 2.0, 1.0, 0.5, 0.25, 1.0 / 3.0, 1.0 / 6.0 };
constexpr const char* kRateNames[7] = { "1/1", "1/2", "1/4", "1/8", "1/16", "1/8T", "1/16T" };
// The factor just under 7 keeps v = 1 at index 6; the default 0.57 gives 3.99, truncated to 3,
// "1/8".
int rateIndex (float v) noexcept { return std::clamp ((int) (v * 6.999f), 0, 6); }
}

EffectSynthAutoPan::EffectSynthAutoPan()
    : StoredParametersEffect<192, 5> ({ 0.57f, 0.0f, 1.0f, 1.0f, 0.5f })
{
    smoothing = (float) (1.0 - std::exp (-1.0 / (0.002 * sampleRate)));
}

void EffectSynthAutoPan::UpdateRate (double bpm) noexcept
{
    periodSamples = tempoPeriod (sampleRate, bpm, kRateBeats[rateIndex (p[Rate])]);
}

void EffectSynthAutoPan::SetParameterEx (int number, float v)
{
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    // Shape and Depth need no target: the loop reads them from p for each sample, and the gain
    // smoothing softens the change.
    p[i] = v;
    if (i == Rate) UpdateRate (tempo);
    else if (i == Mix) mixTarget = splitMix (v);
    else if (i == Level) levelTarget = levelGain (v);
}

void EffectSynthAutoPan::getParameterDisplay (int number, char* text)
{
    text[0] = 0;
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    const float v = p[i];
    switch (i)
    {
        case Rate: writeText (text, "%s", kRateNames[rateIndex (v)]); break;
        case Shape: writeText (text, "%s", v < 0.33f ? "Sine" : (v < 0.66f ? "Triangle" : "Square")); break;
        case Depth: case Mix: writeText (text, "%.2f", (double) v); break;
        case Level: writeText (text, "%.1fdB", 30.0 * v - 15.0); break;
        default: break;
    }
}

void EffectSynthAutoPan::setSampleRate (float rate)
{
    sampleRate = rate;
    smoothing = (float) (1.0 - std::exp (-1.0 / (0.002 * rate)));
    UpdateRate (tempo);
}

void EffectSynthAutoPan::processReplacing (float** in, float** out, int n, double bpm, double, float, float rate)
{
    if (rate != sampleRate) setSampleRate (rate);
    if (bpm != tempo)
    {
        tempo = bpm;
        UpdateRate (bpm);
    }
    const float step = 1.0f / (float) periodSamples;
    constexpr float quarterPi = 0.7853981633974483f;
    for (int k = 0; k < n; ++k)
    {
        if (control.tick())
        {
            glide (mix, mixTarget);
            glide (levelCurrent, levelTarget);
        }
        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;
        const float l = lfoShape (phase, p[Shape]);
        // With l = 0 the angle is pi/4 and both gains head for 1; with l and depth at 1 it is
        // pi/2, so left heads for 0 and right for 1.414. The squares of the two target gains add
        // up to 2 at any angle.
        const float angle = (l * p[Depth] + 1.0f) * quarterPi;
        // A 2 ms one-pole rounds off jumps in the LFO, such as the edges of the square shape, that
        // would otherwise click.
        gainL += smoothing * (1.41421356f * std::cos (angle) - gainL);
        gainR += smoothing * (1.41421356f * std::sin (angle) - gainR);
        const float xL = in[0][k], xR = in[1][k];
        const float s = (xL + xR) * 0.5f;
        const float yL = (s * gainL * mix.wet + xL * mix.dry) * levelCurrent;
        const float yR = (s * gainR * mix.wet + xR * mix.dry) * levelCurrent;
        out[0][k] = yL;
        out[1][k] = yR;
        followOutput (yL, yR);
    }
}
} // namespace qel
