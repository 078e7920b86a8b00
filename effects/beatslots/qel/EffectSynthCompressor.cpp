/*
 * Compresses both channels by one gain, computed from the RMS level of their mid signal. Setters
 * write targets for threshold, ratio, knee and make-up, and the sample loop glides the running
 * values toward them on control ticks; attack, release and look-ahead take effect at once. The
 * detector reads the newest input while the audio is taken from further back in the same ring
 * buffers, so gain reduction can begin before a peak is heard. Levels are in dB with exactly 6 dB
 * per doubling throughout.
 */
#include "effects/beatslots/qel/EffectSynthCompressor.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace qel
{
EffectSynthCompressor::EffectSynthCompressor()
    : StoredParametersEffect<232, 7> ({ 0.94395032f, 0.1565692f, 0.04326516f, 0.4246515f, 0.38790065f, 1.0f, 1.0f })
{
    UpdateValues();
}

void EffectSynthCompressor::updateMakeup() noexcept
{
    // Make-up lifts the threshold to the Level setting: threshold -27 dB and level -3 dB give
    // 2^(24 / 6) = 16. The cap matters at extremes, where +15 dB over -60 dB would ask for 2^12.5,
    // about 5793.
    makeupTarget = (float) std::min (1024.0, std::pow (2.0, ((30.0 * p[Level] - 15.0) - threshTarget) / 6.0));
}

void EffectSynthCompressor::updateCoefficients() noexcept
{
    // The exponent's divisor is the time constant in samples: 0.5 to 500 ms for attack here, 20 ms
    // to 10 s for release below, matching the displayed values.
    attack = (float) std::exp (-1.0 / (std::pow (1000.0, (double) p[Attack]) * sampleRate / 2000.0));
    release = (float) std::exp (-1.0 / (std::pow (500.0, (double) p[Release]) * sampleRate * 0.02));
}

void EffectSynthCompressor::updateShape() noexcept
{
    ratioTarget = p[Ratio] < 0.99f ? (float) std::pow (52.0, (double) p[Ratio]) : 1000.0f;
    kneeTarget = 24.0f * p[Knee];
    // Chosen so that the knee curve meets the straight line at its upper edge. With ratio 4 and
    // knee 6, kc is 0.05; at x = 12 the curve gives (1 - 1 / 1.6) * 12 = 4.5 dB, the same as 0.75
    // * 6. A zero knee would divide by zero, and its curve is not needed.
    kcTarget = kneeTarget > 0.0f ? (2.0f / (1.0f / ratioTarget + 1.0f) - 1.0f) * 0.5f / kneeTarget : 0.0f;
}

void EffectSynthCompressor::UpdateValues() noexcept
{
    threshTarget = 60.0f * p[Threshold] - 60.0f;
    updateMakeup();
    updateCoefficients();
    updateShape();
    lookAhead = std::clamp ((int) (p[LookAhead] * sampleRate * 0.005f), 0, kLookAheadLength - 1);
    // Running values jump to their targets here, so construction and a rate change start without a
    // glide.
    thresh = threshTarget; ratio = ratioTarget; knee = kneeTarget; kc = kcTarget; makeup = makeupTarget;
}

void EffectSynthCompressor::SetParameterEx (int number, float v)
{
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    p[i] = v;
    switch (i)
    {
        case Threshold: threshTarget = 60.0f * v - 60.0f; updateMakeup(); break;
        case LookAhead: lookAhead = std::clamp ((int) (v * sampleRate * 0.005f), 0, kLookAheadLength - 1); break;
        case Attack: case Release: updateCoefficients(); break;
        case Level: updateMakeup(); break;
        case Knee: case Ratio: updateShape(); break;
        default: break;
    }
}

void EffectSynthCompressor::getParameterDisplay (int number, char* text)
{
    text[0] = 0;
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    const double v = p[i];
    switch (i)
    {
        case Threshold: writeText (text, "%.1fdB", 60.0 * v - 60.0); break;
        case LookAhead: writeText (text, "%.1fms", 5.0 * v); break;
        case Attack: writeText (text, "%.1fms", 0.5 * std::pow (1000.0, v)); break;
        case Release: writeText (text, "%.2fs", 0.02 * std::pow (500.0, v)); break;
        case Level: writeText (text, "%.1fdB", 30.0 * v - 15.0); break;
        case Knee: writeText (text, "%.1fdB", 24.0 * v); break;
        case Ratio:
            if (v < 0.99) writeText (text, "%.1f:1", std::pow (52.0, v));
            else writeText (text, "oo:1");
            break;
        default: break;
    }
}

void EffectSynthCompressor::setSampleRate (float rate)
{
    if (rate == sampleRate) return;
    sampleRate = rate;
    UpdateValues();
}

juce::MemoryBlock EffectSynthCompressor::getChunk()
{
    float v[8];
    const uint32_t two = 0x40000000u;
    // The bit pattern of 2.0f leads the record; setChunk skips this float without checking it.
    std::memcpy (&v[0], &two, 4);
    v[1] = p[Threshold]; v[2] = p[LookAhead]; v[3] = p[Ratio]; v[4] = p[Attack];
    v[5] = p[Release]; v[6] = p[Knee]; v[7] = p[Level];
    return chunkOf (v, 8);
}

int EffectSynthCompressor::setChunk (const void* data, int size)
{
    if (data == nullptr || size != 32) return 0;
    // Parameter numbers in the order getChunk stores them, which differs from the enum: ratio
    // comes third and level last. Change both together.
    const int order[7] = { 232, 233, 238, 234, 235, 237, 236 };
    for (int i = 0; i < 7; ++i)
        SetParameterEx (order[i], chunkFloat (data, i + 1));
    return 1;
}

// The running sum needs no reset, because processReplacing rebuilds it on the first sample of a
// block.
void EffectSynthCompressor::Vider()
{
    lineL.fill (0.0f);
    lineR.fill (0.0f);
    pos = 0;
    envelope = 0.00001f;
}

void EffectSynthCompressor::processReplacing (float** in, float** out, int n, double, double, float, float)
{
    constexpr int mask = kLookAheadLength - 1;
    const auto mid = [this] (int at) noexcept {
        // Masking also wraps negative positions: -1 becomes 2047.
        const float m = 0.5f * lineL[(size_t) (at & mask)] + 0.5f * lineR[(size_t) (at & mask)];
        return (double) m * (double) m;
    };
    for (int k = 0; k < n; ++k)
    {
        if (control.tick())
        {
            glide (makeup, makeupTarget);
            glide (thresh, threshTarget);
            glide (ratio, ratioTarget);
            glide (knee, kneeTarget);
            glide (kc, kcTarget);
        }
        const float xL = in[0][k], xR = in[1][k];
        lineL[(size_t) pos] = xL;
        lineR[(size_t) pos] = xR;

        // The 40-sample window is summed afresh once per block, so rounding errors of the running
        // update cannot build up across blocks.
        if (k == 0)
        {
            sumSquares = 0.0;
            for (int j = 0; j < 40; ++j) sumSquares += mid (pos - j);
        }
        else
            sumSquares += mid (pos) - mid (pos - 40);
        // Written as a negation so that NaN is caught along with a negative rounding residue,
        // before the square root.
        if (! (sumSquares >= 0.0)) sumSquares = 0.0;
        const float rms = (float) std::sqrt (sumSquares / 40.0);

        const float c = rms > envelope ? attack : release;
        envelope = envelope * c + rms * (1.0f - c);
        // The floor keeps the logarithm below finite, and a NaN cannot stay in the recursion.
        if (std::isnan (envelope) || envelope < 0.00001f) envelope = 0.00001f;

        const int back = (pos - lookAhead) & mask;
        const float dL = lineL[(size_t) back], dR = lineR[(size_t) back];

        const double L = 6.0 * std::log (envelope) / 0.6931471805599453;
        double gain = 1.0;
        if (L > thresh - knee && L < thresh + knee)
        {
            const double x = L - thresh + knee;
            gain = std::exp2 ((1.0 - 1.0 / (x * kc + 1.0)) * x / -6.0);
        }
        else if (L >= thresh + knee)
            gain = std::exp2 ((1.0 - 1.0 / ratio) * (L - thresh) / -6.0);
        const float g = (float) gain * makeup * 0.9438743f;
        const float yL = dL * g, yR = dR * g;
        out[0][k] = yL;
        out[1][k] = yR;
        followOutput (yL, yR);
        pos = (pos + 1) & mask;
    }
}
} // namespace qel
