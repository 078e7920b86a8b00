/*
 * Processes a stereo block one sample at a time. The input is saturated, quantised and held,
 * written to a ring buffer, read back at a moving distance, joined by looped noise, filtered, and
 * finally mixed with the dry input. SetParameterEx stores values and sets the mix and level
 * targets; processReplacing turns the others into gains, steps and coefficients when a block
 * starts. Ring position, phases, envelope and filter memory persist between calls, so blocks must
 * arrive in playing order.
 */
#include "effects/beatslots/qel/EffectSynthRetroColor.h"
#include "effects/VinylNoise.h"
#include <algorithm>
#include <cmath>

namespace qel
{
namespace
{
struct NoiseTable { const std::int16_t* data; int length; };
const NoiseTable noiseTables[3] = { { VinylNoise::crackle, VinylNoise::crackleLength },
                                    { VinylNoise::hiss, VinylNoise::hissLength },
                                    { VinylNoise::staticMist, VinylNoise::staticMistLength } };
constexpr double twoPi = 6.283185307179586;
// Must stay a power of two, because ring indices are wrapped with kTape - 1 as a bit mask. 4096
// samples are about 93 ms at 44,100 Hz.
constexpr int kTape = 4096;

bool isStepped (int i) noexcept { return i == 8 || i == 10 || i == 12; }
}

EffectSynthRetroColor::EffectSynthRetroColor()
    : StoredParametersEffect<176, 16> ({ 0.3f, 0.3f, 0.5f, 0.2f, 0.0f, 1.0f, 0.5f, 0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f }),
      tapeL ((size_t) kTape, 0.0f), tapeR ((size_t) kTape, 0.0f)
{
    mixTarget = mix = splitMix (1.0f);
    levelTarget = levelCurrent = levelGain (0.5f);
}

float EffectSynthRetroColor::draw() noexcept
{
    // Unsigned arithmetic wraps modulo 2^32 to give the next state. The top 24 bits divided by
    // 2^24 fit a float exactly, so the result is at least 0 and below 1.
    randomState = randomState * 1664525u + 1013904223u;
    return (float) (randomState >> 8) / 16777216.0f;
}

void EffectSynthRetroColor::SetParameterEx (int number, float v)
{
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    // Adding 0.5 before the cast rounds the switches Low24, High24 and ToneMode: 0.49 stores 0 and
    // 0.5 stores 1.
    p[i] = isStepped (i) ? (float) (int) (v + 0.5f) : v;
    if (i == Mix) mixTarget = splitMix (v);
    else if (i == Level) levelTarget = levelGain (v);
}

void EffectSynthRetroColor::getParameterDisplay (int number, char* text)
{
    text[0] = 0;
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    const double v = p[i];
    switch (i)
    {
        // The gain 10^(2v) used in processReplacing is 40v in decibels, so 0.3 shows 12.0dB.
        case Drive: writeText (text, "%.1fdB", 40.0 * v); break;
        case Wobble: case Noise: case Crush: case Mix: case Follow: writeText (text, "%.2f", v); break;
        case Rate: writeText (text, "%.2fHz", 9.9 * v + 0.1); break;
        case Level: writeText (text, "%.1fdB", 30.0 * v - 15.0); break;
        case LowCut:
        {
            const double f = cutFrequency ((float) v);
            if (f <= 11.0) writeText (text, "off"); else writeText (text, "%iHz", (int) f);
            break;
        }
        case HighCut:
        {
            const double f = cutFrequency ((float) v);
            if (f >= 19500.0) writeText (text, "off"); else writeText (text, "%iHz", (int) f);
            break;
        }
        case Low24: case High24: writeText (text, "%s", p[i] != 0.0f ? "24dB" : "12dB"); break;
        case Tone: writeText (text, "%.2f", 2.0 * v - 1.0); break;
        case ToneMode: writeText (text, "%s", p[i] != 0.0f ? "Peak" : "Tilt"); break;
        case Width: writeText (text, "%.2f", 2.0 * v); break;
        case Out: writeText (text, "%.1fdB", 36.0 * v - 18.0); break;
        default: break;
    }
}

int EffectSynthRetroColor::setChunk (const void* data, int size)
{
    // Takes 14, 15 or 16 floats; another size returns 0 before a parameter is touched. The
    // 14-float form has no Rate and the two shorter forms have no Follow, so those get the
    // constructor defaults 0.5 and 0. Noise is therefore float 2 in the shortest form and float 3
    // in the others.
    if (data == nullptr || (size != 56 && size != 60 && size != 64)) return 0;
    int at = 0;
    SetParameterEx (176, chunkFloat (data, at++));
    SetParameterEx (177, chunkFloat (data, at++));
    SetParameterEx (178, size == 56 ? 0.5f : chunkFloat (data, at++));
    for (int number = 179; number <= 190; ++number)
        SetParameterEx (number, chunkFloat (data, at++));
    SetParameterEx (191, size == 64 ? chunkFloat (data, at) : 0.0f);
    return 1;
}

void EffectSynthRetroColor::designFilters (double R) noexcept
{
    const auto cutPair = [R] (Biquad (&s)[2][2], double f, bool steep, bool highPass) {
        // Capping f at 0.49 of the rate keeps w below pi, where the sine is still positive. At
        // 32,000 Hz a 19,000 Hz cut is designed at 15,680 Hz.
        const double w = twoPi * std::min (f, 0.49 * R) / R, cw = std::cos (w), sw = std::sin (w);
        // Each divisor is twice the Q of its stage: 1.414 makes a single 12 dB Butterworth stage,
        // while 1.082 and 2.614 make the two stages of a fourth-order one.
        const double alphas[2] = { sw / (steep ? 1.082 : 1.414), sw / 2.614 };
        for (int stage = 0; stage < (steep ? 2 : 1); ++stage)
        {
            const double a = alphas[stage];
            for (int c = 0; c < 2; ++c)
            {
                if (highPass) s[c][stage].setCoefficients ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + a, -2 * cw, 1 - a);
                else s[c][stage].setCoefficients ((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + a, -2 * cw, 1 - a);
            }
        }
    };
    const float lowF = (float) cutFrequency (std::clamp (p[LowCut], 0.0f, 1.0f));
    // The design is skipped while cutoff and slope match the last one. lowKey starts at -1 and
    // lowF is above 11 here, so the first design can't be skipped.
    if (lowF > 11.0f && (lowF != lowKey || (int) p[Low24] != lowSlopeKey))
    {
        cutPair (lowCut, lowF, p[Low24] != 0.0f, true);
        lowKey = lowF;
        lowSlopeKey = (int) p[Low24];
    }
    const float highF = (float) cutFrequency (std::clamp (p[HighCut], 0.0f, 1.0f));
    if (highF < 19500.0f && (highF != highKey || (int) p[High24] != highSlopeKey))
    {
        cutPair (highCut, highF, p[High24] != 0.0f, false);
        highKey = highF;
        highSlopeKey = (int) p[High24];
    }
    const float t = 2.0f * p[Tone] - 1.0f;
    if (std::abs (t) > 0.001f && (t != toneKey || (int) p[ToneMode] != toneModeKey))
    {
        // For Tone from 0 to 1, g stays within 7.5 dB either way. The peak filter's centre gain is
        // A squared, hence g / 40: at t = 1, A is about 1.54 and the gain about 2.37, or 7.5 dB.
        const double g = 7.5 * t;
        for (int c = 0; c < 2; ++c)
        {
            if (p[ToneMode] != 0.0f)
            {
                const double w = twoPi * 1200.0 / R, cw = std::cos (w), a = std::sin (w) / 1.6;
                const double A = std::pow (10.0, g / 40.0);
                tone[c][0].setCoefficients (1 + a * A, -2 * cw, 1 - a * A, 1 + a / A, -2 * cw, 1 - a / A);
            }
            else
            {
                // High shelf at 2,500 Hz up by g, low shelf at 300 Hz down by g.
                double w = twoPi * 2500.0 / R, cw = std::cos (w), a = std::sin (w) / 1.414;
                double A = std::pow (10.0, g / 40.0), sA = 2 * std::sqrt (A) * a;
                tone[c][0].setCoefficients (A * ((A + 1) + (A - 1) * cw + sA), -2 * A * ((A - 1) + (A + 1) * cw),
                                A * ((A + 1) + (A - 1) * cw - sA), (A + 1) - (A - 1) * cw + sA,
                                2 * ((A - 1) - (A + 1) * cw), (A + 1) - (A - 1) * cw - sA);
                w = twoPi * 300.0 / R; cw = std::cos (w); a = std::sin (w) / 1.414;
                A = std::pow (10.0, -g / 40.0); sA = 2 * std::sqrt (A) * a;
                tone[c][1].setCoefficients (A * ((A + 1) - (A - 1) * cw + sA), 2 * A * ((A - 1) - (A + 1) * cw),
                                A * ((A + 1) - (A - 1) * cw - sA), (A + 1) + (A - 1) * cw + sA,
                                -2 * ((A - 1) + (A + 1) * cw), (A + 1) + (A - 1) * cw - sA);
            }
        }
        toneKey = t;
        toneModeKey = (int) p[ToneMode];
    }
}

void EffectSynthRetroColor::processReplacing (float** in, float** out, int n, double, double, float, float rate)
{
    if (rate != sampleRate) setSampleRate (rate);
    const double R = sampleRate;
    const float drive = (float) std::pow (10.0, 2.0 * p[Drive]);
    // Quantising step, from 2^-15 at Crush 0 to 2^-4 = 0.0625 at Crush 1.
    const float q = (float) std::pow (2.0, 11.0 * p[Crush] - 15.0);
    // Samples per held value, from 1 to 40; Crush 0.5 gives 10.75.
    const float H = 1.0f + 39.0f * p[Crush] * p[Crush];
    const float comp = 1.0f / std::sqrt (std::max (drive, 1.0f));
    const float wowStep = (float) ((0.1 + 9.9 * p[Rate]) / R);
    const float flutterStep = (float) ((1.0 + 19.0 * p[Rate]) / R);
    // Seconds times the rate give samples: a 12 ms centre with swings of up to 7, 1.2 and 4 ms at
    // full Wobble. Together they can reach 12.2 ms, more than the centre, which is why T is
    // clamped below.
    const float base = (float) (0.012 * R), wowDepth = (float) (0.007 * p[Wobble] * R);
    const float flutterDepth = (float) (0.0012 * p[Wobble] * R), driftDepth = (float) (0.004 * p[Wobble] * R);
    // Crackle rises linearly, hiss with a 1.5 power, and static enters above Noise 0.45. At Noise
    // 1 the gains are 0.9, 0.35 and 0.4.
    const float noiseGains[3] = { 0.9f * p[Noise], (float) (0.35 * std::pow (std::max (p[Noise], 0.0f), 1.5)),
                                  0.4f * std::max (p[Noise] - 0.45f, 0.0f) / 0.55f };
    const float ka = (float) std::exp (-1.0 / (0.005 * R));
    const float kr = (float) std::exp (-1.0 / (((1.0 - p[Follow]) * 1.47 + 0.03) * R));
    const float dipGlide = (float) (1.0 - std::exp (-1.0 / (0.04 * R)));
    const float noiseStep = (float) (VinylNoise::recordedRate / R);
    const float width = 2.0f * p[Width];
    const float o = (float) std::pow (10.0, (36.0 * p[Out] - 18.0) / 20.0);
    designFilters (R);
    const bool lowOn = cutFrequency (std::clamp (p[LowCut], 0.0f, 1.0f)) > 11.0;
    const bool highOn = cutFrequency (std::clamp (p[HighCut], 0.0f, 1.0f)) < 19500.0;
    const bool low24 = p[Low24] != 0.0f, high24 = p[High24] != 0.0f;
    const bool toneOn = std::abs (2.0f * p[Tone] - 1.0f) > 0.001f, tilt = p[ToneMode] == 0.0f;

    for (int k = 0; k < n; ++k)
    {
        if (control.tick())
        {
            glide (mix, mixTarget);
            glide (levelCurrent, levelTarget);
        }
        // The countdown starts at 0, so the first sample draws. A draw lasts 0.4 to 3 seconds and
        // has a 30% chance of lowering the level when Wobble is above 0.05. At Wobble 1 that
        // target lies between 0.75 and 0.3.
        if (dipCountdown < 2)
        {
            const float r1 = draw(), r2 = draw(), r3 = draw();
            dipCountdown = (int) ((r1 * 2.6f + 0.4f) * (float) R);
            dipTarget = (r2 < 0.3f && p[Wobble] > 0.05f) ? 1.0f - (r3 * 0.45f + 0.25f) * p[Wobble] : 1.0f;
        }
        else
            --dipCountdown;
        dipGain += (dipTarget - dipGain) * dipGlide;

        const float xL = in[0][k], xR = in[1][k];
        holdCounter += 1.0f;
        if (holdCounter >= H)
        {
            // Keeping the remainder lets fractional hold lengths average out: from 0, H = 10.75
            // gives holds of 11, 11, 11 and 10 samples.
            holdCounter -= H;
            heldL = std::floor (std::tanh (drive * xL) * comp / q + 0.5f) * q;
            heldR = std::floor (std::tanh (drive * xR) * comp / q + 0.5f) * q;
        }
        tapeL[(size_t) writePos] = heldL;
        tapeR[(size_t) writePos] = heldR;

        wowPhase += wowStep;
        if (wowPhase >= 1.0f) wowPhase -= 1.0f;
        flutterPhase += flutterStep;
        if (flutterPhase >= 1.0f) flutterPhase -= 1.0f;
        drift = drift * 0.9995f + (2.0f * draw() - 1.0f) * 0.0005f;

        // A distance of at least 1 keeps both interpolation points on samples already written, the
        // newest being the one stored just above. The upper limit keeps them within the ring's
        // history.
        const float T = std::clamp (base + (float) std::sin (twoPi * wowPhase) * wowDepth
                                        + (float) std::sin (twoPi * flutterPhase) * flutterDepth + drift * driftDepth,
                                    1.0f, 4094.0f);
        const float pos = (float) writePos - T;
        const float fl = std::floor (pos);
        const float t = pos - fl;
        // The mask also wraps negative positions: fl = -3 gives slot 4093.
        const int i0 = (int) fl & (kTape - 1), i1 = (i0 + 1) & (kTape - 1);
        const float tapeOutL = tapeL[(size_t) i0] * (1.0f - t) + tapeL[(size_t) i1] * t;
        const float tapeOutR = tapeR[(size_t) i0] * (1.0f - t) + tapeR[(size_t) i1] * t;

        float noise = 0.0f;
        for (int j = 0; j < 3; ++j)
        {
            const auto& tb = noiseTables[j];
            float& np = noisePos[j];
            // np is a fractional position in the recording. The point after the last sample is
            // sample 0, so the loop closes without reading past the end.
            const int j0 = std::min ((int) np, tb.length - 1);
            const int j1 = j0 + 1 >= tb.length ? 0 : j0 + 1;
            const float s0 = tb.data[j0], s1 = tb.data[j1];
            noise += (s0 + (s1 - s0) * (np - (float) j0)) * noiseGains[j];
            np += noiseStep;
            if (np >= (float) tb.length) np -= (float) tb.length;
        }
        noise /= 32768.0f;
        if (p[Follow] > 0.0f)
        {
            const float e = (std::abs (xL) + std::abs (xR)) * 0.5f;
            const float kk = e > envelope ? ka : kr;
            envelope += (1.0f - kk) * (e - envelope);
            // Noise is at full level from an envelope of 0.125 upwards and falls in proportion
            // below it, so it fades out with the dry input.
            noise *= std::min (1.0f, 8.0f * envelope);
        }

        float s[2] = { tapeOutL * dipGain + noise, tapeOutR * dipGain + noise };
        for (int c = 0; c < 2; ++c)
        {
            if (lowOn)
            {
                s[c] = lowCut[c][0].process (s[c]);
                if (low24) s[c] = lowCut[c][1].process (s[c]);
            }
            if (highOn)
            {
                s[c] = highCut[c][0].process (s[c]);
                if (high24) s[c] = highCut[c][1].process (s[c]);
            }
            if (toneOn)
            {
                s[c] = tone[c][0].process (s[c]);
                if (tilt) s[c] = tone[c][1].process (s[c]);
            }
        }
        float mL = xL * mix.dry + s[0] * mix.wet;
        float mR = xR * mix.dry + s[1] * mix.wet;
        if (width != 1.0f)
        {
            // Width acts on dry and wet together: 0 leaves only the mid signal and 2 doubles the
            // side.
            const float mid = (mL + mR) * 0.5f, side = (mL - mR) * 0.5f * width;
            mL = mid + side;
            mR = mid - side;
        }
        const float yL = mL * o * levelCurrent, yR = mR * o * levelCurrent;
        out[0][k] = yL;
        out[1][k] = yR;
        followOutput (yL, yR);
        writePos = (writePos + 1) & (kTape - 1);
    }
}
} // namespace qel
