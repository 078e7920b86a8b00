/*
 * Records the input round one pair of buffers while a slower play head reads the other pair, and
 * swaps the pairs when that head wraps. Tempo, rate and LOOP all feed UpdateLoopLength, which sets
 * the single length that both heads obey. Only setSampleRate allocates, so it must succeed before
 * any audio can be looped; the audio loop just moves indexes and swaps pointers. Mix and level
 * glide toward their targets on control ticks.
 */
#include "effects/beatslots/qel/EffectSynthHalfTime.h"
#include <algorithm>
#include <cmath>

namespace qel
{
namespace
{
constexpr double kBarLengths[5] = { 0.25, 0.5, 1.0, 2.0, 4.0 };
constexpr const char* kBarNames[5] = { "1/4", "1/2", "1", "2", "4" };
constexpr const char* kSpeedNames[3] = { "2x", "1.5x", "4x" };
constexpr const char* kBandNames[3] = { "Full", "Low", "High" };
int third (float v) noexcept { return v < 0.33f ? 0 : (v < 0.66f ? 1 : 2); }
// The names state the stretch and this gives its reciprocal: 2x plays at 0.5, 1.5x at two thirds,
// 4x at a quarter. The thresholds must match those in third(), or text and sound would disagree.
float speedOf (float v) noexcept { return v < 0.33f ? 0.5f : (v < 0.66f ? 0.6666667f : 0.25f); }
// The factor just under 5 keeps 1.0 on the last entry; 0.4 gives 1.9996 and so entry 1, half a
// bar.
int loopIndex (float v) noexcept { return std::clamp ((int) (v * 4.999f), 0, 4); }
}

EffectSynthHalfTime::EffectSynthHalfTime()
    : StoredParametersEffect<176, 6> ({ 0.0f, 0.4f, 0.5f, 0.0f, 1.0f, 0.5f })
{
    setSampleRate (44100.0f);
    playRate = speedOf (p[Speed]);
    UpdateLoopLength (tempo);
    mixTarget = mix = splitMix (p[Mix]);
    levelTarget = levelCurrent = levelGain (p[Level]);
}

// A bar counts as four beats, so half a bar at 120 bpm lasts one second. The cap matters for four
// bars below 40 bpm, which would outgrow the 24 s buffers. A head left beyond a shortened loop
// returns to its start, while an unchanged length leaves both heads where they are.
void EffectSynthHalfTime::UpdateLoopLength (double bpm) noexcept
{
    int l = tempoPeriod (sampleRate, bpm, 4.0 * kBarLengths[loopIndex (p[Loop])]);
    if (capacitySamples >= 1) l = std::min (l, capacitySamples);
    if (l == length) return;
    length = l;
    if (recPos >= length) recPos = 0;
    if (playPos >= (double) length) playPos = 0.0;
}

void EffectSynthHalfTime::setRateWithoutResize (float rate) noexcept
{
    sampleRate = rate;
    splitCoef = (float) std::exp (-1884.955644607544 / (double) rate);
    UpdateLoopLength (tempo);
}

void EffectSynthHalfTime::setSampleRate (float rate)
{
    if (rate == sampleRate && capacitySamples >= 1) return;
    // Written this way round so that NaN is refused along with zero and negative rates.
    if (! (rate > 0.0f)) return;
    const int capacity = (int) (24.0f * rate) + 4;
    memory = std::make_unique<ZeroedFloats> ((size_t) capacity * 4);
    float* const block = memory->get();
    capacitySamples = capacity;
    recL = block;
    recR = block + capacity;
    playL = block + 2 * (size_t) capacity;
    playR = block + 3 * (size_t) capacity;
    recPos = 0;
    playPos = 0.0;
    // Comes last because the loop length is capped by the capacity just set.
    setRateWithoutResize (rate);
}

void EffectSynthHalfTime::SetParameterEx (int number, float v)
{
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    p[i] = v;
    if (i == Speed) playRate = speedOf (v);
    else if (i == Loop) UpdateLoopLength (tempo);
    else if (i == Mix) mixTarget = splitMix (v);
    else if (i == Level) levelTarget = levelGain (v);
}

void EffectSynthHalfTime::getParameterDisplay (int number, char* text)
{
    text[0] = 0;
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    const float v = p[i];
    switch (i)
    {
        case Speed: writeText (text, "%s", kSpeedNames[third (v)]); break;
        case Loop: writeText (text, "%s bar", kBarNames[loopIndex (v)]); break;
        case Smooth: case Mix: writeText (text, "%.2f", (double) v); break;
        case Split: writeText (text, "%s", kBandNames[third (v)]); break;
        case Level: writeText (text, "%.1fdB", 30.0 * v - 15.0); break;
        default: break;
    }
}

void EffectSynthHalfTime::processReplacing (float** in, float** out, int n, double bpm, double, float, float rate)
{
    if (memory == nullptr)
        return;   // never sized: the audio passes unchanged
    if (rate != sampleRate && rate > 0.0f) setRateWithoutResize (rate);
    if (bpm != tempo)
    {
        tempo = bpm;
        UpdateLoopLength (bpm);
    }
    const int band = third (p[Split]);
    const float k1 = 1.0f - splitCoef;
    for (int k = 0; k < n; ++k)
    {
        if (control.tick())
        {
            glide (mix, mixTarget);
            glide (levelCurrent, levelTarget);
        }
        const float xL = in[0][k], xR = in[1][k];
        float rL = xL, rR = xR, pL = 0.0f, pR = 0.0f;
        if (band != 0)
        {
            lowL += (xL - lowL) * k1;
            lowR += (xR - lowR) * k1;
            // The high band is the input minus the low band, so the looped and the passed parts
            // add up to the input again.
            if (band == 1) { rL = lowL; rR = lowR; pL = xL - lowL; pR = xR - lowR; }
            else { rL = xL - lowL; rR = xR - lowR; pL = lowL; pR = lowR; }
        }
        recL[recPos] = rL;
        recR[recPos] = rR;
        if (++recPos >= length) recPos = 0;

        const int i = std::min ((int) playPos, length - 1);
        // The last sample's neighbour is the first, so interpolation runs across the seam.
        // Position 3.5 reads halfway between samples 3 and 4.
        const int j = i + 1 >= length ? 0 : i + 1;
        const float f = (float) (playPos - i);
        float uL = playL[i] + f * (playL[j] - playL[i]);
        float uR = playR[i] + f * (playR[j] - playR[i]);
        if (fadeCount >= 1)
        {
            // t starts at 1 and falls, so the output sets out from the one value held at the wrap
            // and moves into the new loop without a step.
            const float t = (float) fadeCount / (float) fadeLength;
            uL = uL * (1.0f - t) + savedL * t;
            uR = uR * (1.0f - t) + savedR * t;
            --fadeCount;
        }
        playPos += playRate;
        if (playPos >= (double) length)
        {
            // Subtracting the length keeps the fractional overshoot. The fastest play rate is two
            // thirds, so at a steady length a wrap takes at least 1.5 loops, enough for the
            // recorder to fill its buffers.
            playPos -= length;
            savedL = uL;
            savedR = uR;
            int c = (int) ((float) length * p[Smooth] * 0.25f);
            if (c < 257) c = 256;
            // With length 44100 and SMOOTH 0.5 the fade lasts 5512 samples. The floor of 256 gives
            // way to half of a very short loop, and the floor of 1 keeps the division by
            // fadeLength valid.
            fadeLength = fadeCount = std::max (1, std::min (c, length / 2));
            // The newest recording becomes the loop that plays; the old play buffers record next
            // (every sample of them is written again before the following switch).
            std::swap (recL, playL);
            std::swap (recR, playR);
        }
        const float yL = ((pL + uL) * mix.wet + xL * mix.dry) * levelCurrent;
        const float yR = ((pR + uR) * mix.wet + xR * mix.dry) * levelCurrent;
        out[0][k] = yL;
        out[1][k] = yR;
        followOutput (yL, yR);
    }
}
} // namespace qel
