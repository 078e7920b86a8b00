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
float speedOf (float v) noexcept { return v < 0.33f ? 0.5f : (v < 0.66f ? 0.6666667f : 0.25f); }
int loopIndex (float v) noexcept { return std::clamp ((int) (v * 4.999f), 0, 4); }
}

EffectSynthHalfTime::EffectSynthHalfTime()
    : StoredParametersEffect<176, 6> ({ 0.0f, 0.4f, 0.5f, 0.0f, 1.0f, 0.5f })
{
    setSampleRate (44100.0f);
    playRate = speedOf (p[Speed]);
    UpdateLoopLength (tempo);
    mixTarget = mix = splitMix (p[Mix], 0.0f);
    levelTarget = levelCurrent = levelGain (p[Level]);
}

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
    offsetL.prepare (rate);
    offsetR.prepare (rate);
    passOffsetL.prepare (rate, 2.0);
    passOffsetR.prepare (rate, 2.0);
    outOffsetL.prepare (rate, 2.0);
    outOffsetR.prepare (rate, 2.0);
    loopLevel.prepare (rate, 2.0f, 1.0);
    if (rate > 0.0f)
    {
        levelRelease = (float) std::exp (-1.0 / (0.05 * (double) rate));
        presenceCoef = (float) (1.0 - std::exp (-1.0 / (0.1 * (double) rate)));
    }
    if (rate == sampleRate && capacitySamples >= 1) return;
    if (! (rate > 0.0f)) return;
    const int capacity = (int) (24.0f * rate) + 4;
    memory = std::make_unique<ZeroedFloats> ((size_t) capacity * 4);
    recPower.assign ((size_t) (capacity / kPiece + 2), 0.0f);
    playPower.assign (recPower.size(), 0.0f);
    LUFSMeter::kWeighting (rate, recShelf, recHighPass);
    pieceSum = 0.0f;
    pieceCount = 0;
    float* const block = memory->get();
    capacitySamples = capacity;
    recL = block;
    recR = block + capacity;
    playL = block + 2 * (size_t) capacity;
    playR = block + 3 * (size_t) capacity;
    recPos = 0;
    playPos = 0.0;
    looped = false;
    passCount = 0;
    setRateWithoutResize (rate);
}

void EffectSynthHalfTime::SetParameterEx (int number, float v)
{
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    p[i] = v;
    if (i == Speed) playRate = speedOf (v);
    else if (i == Loop) UpdateLoopLength (tempo);
    else if (i == Mix) mixTarget = splitMix (v, 0.0f);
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
            if (band == 1) { rL = lowL; rR = lowR; pL = xL - lowL; pR = xR - lowR; }
            else { rL = xL - lowL; rR = xR - lowR; pL = lowL; pR = lowR; }
        }
        recL[recPos] = rL;
        recR[recPos] = rR;
        const float kx = recHighPass.process (recShelf.process (0.5f * (xL + xR)));
        pieceSum += kx * kx;
        ++pieceCount;
        if (pieceCount == kPiece || recPos + 1 >= length)
        {
            recPower[(size_t) (recPos / kPiece)] = pieceSum / (float) pieceCount;
            pieceSum = 0.0f;
            pieceCount = 0;
        }
        if (++recPos >= length) recPos = 0;

        const int i = std::min ((int) playPos, length - 1);
        const int j = i + 1 >= length ? 0 : i + 1;
        const float f = (float) (playPos - i);
        // Until the first loop is whole there is nothing to slow down: the input plays on as it
        // comes, and the first switch fades from it into the loop.
        float uL = looped ? playL[i] + f * (playL[j] - playL[i]) : rL;
        float uR = looped ? playR[i] + f * (playR[j] - playR[i]) : rR;
        if (fadeCount >= 1)
        {
            const float t = (float) fadeCount / (float) fadeLength;
            uL = uL * (1.0f - t) + savedL * t;
            uR = uR * (1.0f - t) + savedR * t;
            --fadeCount;
        }
        playPos += playRate;
        if (playPos >= (double) length)
        {
            playPos -= length;
            savedL = uL;
            savedR = uR;
            int c = (int) ((float) length * p[Smooth] * 0.25f);
            if (c < 257) c = 256;
            fadeLength = fadeCount = std::max (1, std::min (c, length / 2));
            // The newest recording becomes the loop that plays; the old play buffers record next
            // (every sample of them is written again before the following switch).
            std::swap (recL, playL);
            std::swap (recR, playR);
            std::swap (recPower, playPower);
            if (! looped)
            {
                passCount = fadeLength;
                loopLevel.restartAverages();   // until now the wet side was the input itself
            }
            looped = true;
        }
        // The slowed loop is as loud as the input. The mix law makes room for the dry side (the
        // two are unrelated, so each gets its share of the power); while the input rests there is
        // no dry side to make room for, and the loop plays at its share of the plain law (the
        // louder of the pair at 1): at an even mix the loop heard on after the last note keeps
        // the mix's loudness instead of dropping 3 dB with the dry side.
        const float wL = offsetL.process (pL + uL), wR = offsetR.process (pR + uR);
        inputLevel = std::max (std::max (std::abs (xL), std::abs (xR)), inputLevel * levelRelease);
        const bool sounding = inputLevel > 0.001f;
        presence += ((sounding ? 1.0f : 0.0f) - presence) * presenceCoef;
        // The loop's level is measured against the loudness its recording had where it plays
        // (the input it came from, heard at its own speed), while that recording sounded and no
        // switch fades it; before the first loop the wet side is the input itself.
        const float sourcePower = looped ? playPower[(size_t) (i / kPiece)] : 0.0f;
        if (looped ? (sourcePower > 1.0e-9f && fadeCount == 0) : sounding)
        {
            if ((k & 63) == 0)
                loopGain = loopLevel.update();
            if (looped)
                loopLevel.feedWithInputPower (sourcePower, 0.5f * (wL + wR));
            else
                loopLevel.feed (0.5f * (xL + xR), 0.5f * (wL + wR));
        }
        const float louder = std::max (mix.wet, mix.dry);
        const float lift = louder > 1.0e-6f ? 1.0f + (1.0f - presence) * (1.0f / louder - 1.0f) : 1.0f;
        const float wet = mix.wet * loopGain * lift;
        float yL = wL * wet + xL * mix.dry;
        float yR = wR * wet + xR * mix.dry;
        // While the input plays through, wet and dry are one signal: it passes as it is (without
        // an offset, as the wet side), and fades into the mix over the first switch.
        const float passL = passOffsetL.process (xL), passR = passOffsetR.process (xR);
        if (! looped || passCount >= 1)
        {
            const float t = looped ? (float) passCount-- / (float) fadeLength : 1.0f;
            yL += (passL - yL) * t;
            yR += (passR - yR) * t;
        }
        yL = outOffsetL.process (yL) * levelCurrent;
        yR = outOffsetR.process (yR) * levelCurrent;
        out[0][k] = yL;
        out[1][k] = yR;
        followOutput (yL, yR);
    }
}
} // namespace qel
