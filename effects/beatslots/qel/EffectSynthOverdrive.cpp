/*
 * Sends each sample through drive, bit and rate reduction and a band-pass, each skipped when
 * switched off, then mixes it with the untouched input. Changes to FREQ, Q or the sample rate
 * queue a new coefficient set, and the next block adopts the newest. While the sweep is on, that
 * set is replaced once per block by one designed at the LFO's position. The output level is folded
 * into both mix gains, so they glide together.
 */
#include "effects/beatslots/qel/EffectSynthOverdrive.h"
#include <algorithm>
#include <cmath>

namespace qel
{
namespace
{
constexpr double kRateBeats[10] = { 32.0, 16.0, 8.0, 4.0, 2.0, 1.0, 0.5, 0.25, 1.0 / 3.0, 1.0 / 6.0 };
constexpr const char* kNoms[10] = { "8/1", "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/8T", "1/16T" };
// The triplet rates sit after the straight ones, so the order is not purely by length. The default
// 0.3333 gives 3.33, entry 3: one bar of four beats.
int rateIndex (float v) noexcept { return std::clamp ((int) (v * 9.999f), 0, 9); }
}

EffectSynthOverdrive::EffectSynthOverdrive()
{
    UpdateLfoRate();
    // Queues the first coefficient set; until a block takes it, live is all zeros and the filter
    // would be silent.
    UpdateEQValue();
    const auto m = splitMix (p[DryWet]);
    mix = { m.dry * level, m.wet * level };
}

// Rounds the magnitude by setting its low bits, then restores the sign, so both halves of a wave
// are treated alike. With mask 255, 0.5 becomes 16384 | 255 = 16639, or about 0.508. Values within
// 0.00001 of zero pass through, since the mask would otherwise turn silence into a constant
// offset.
float EffectSynthOverdrive::reduce (float v, int mask) noexcept
{
    // Held below full scale first: a sample at or above 1.0 must not wrap to the other sign.
    constexpr float top = 32767.0f / 32768.0f;
    const auto step = [mask] (float a) noexcept {
        const int t = (int) ((a < top ? a : top) * 32768.0f) | mask;
        return (float) (int16_t) t * (1.0f / 32768.0f);
    };
    if (v > 0.00001f) return step (v);
    if (v < -0.00001f) return -step (-v);
    return v;
}

EffectSynthOverdrive::Coefs EffectSynthOverdrive::design (float freq) const noexcept
{
    // Held below Nyquist: at a low rate the top of the range would make the section unstable.
    const float f = std::min (20.0f * std::pow (800.0f, freq), 0.49f * sampleRate);
    const float w = 6.2831855f * f / sampleRate;
    const float sw = std::sin (w);
    // The quality factor runs from 0.2 at Q 0 through 1 at 0.5 to 5 at 1. With b0 at half the
    // sine, the gain at the centre equals that factor.
    const float alpha = sw / (2.0f * 0.2f * std::pow (25.0f, p[Q]));
    const float a0 = 1.0f + alpha;
    Coefs c;
    c.a1 = -2.0f * std::cos (w) / a0;
    c.a2 = (1.0f - alpha) / a0;
    c.b0 = 0.5f * sw / a0;
    c.b1 = 0.0f;
    c.b2 = -c.b0;
    return c;
}

void EffectSynthOverdrive::UpdateEQValue() noexcept
{
    // A full queue takes the newest set in place of its last one: the latest change always wins.
    const auto c = design (p[Freq]);
    if (queueCount < kQueueCapacity)
        queue[(size_t) queueCount++] = c;
    else
        queue[(size_t) (kQueueCapacity - 1)] = c;
}

void EffectSynthOverdrive::UpdateLfoRate() noexcept
{
    period = tempoPeriod (sampleRate, tempo, kRateBeats[rateIndex (p[SweepRate])]);
}

float EffectSynthOverdrive::getParameter (int number)
{
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return 0.0f;
    // GAIN is kept as -1..1 but handed out as 0..1, the inverse of the mapping in SetParameterEx.
    return i == Gain ? 0.5f * p[i] + 0.5f : p[i];
}

void EffectSynthOverdrive::SetParameterEx (int number, float v)
{
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    switch (i)
    {
        case Drive: p[i] = v; drive = (float) std::pow (1000.0, (double) v); break;
        case DryWet: p[i] = v; level = (float) std::pow (100.0, (double) p[Level] - 0.5); break;
        // LEVEL 0.5 is unity and 1 is a gain of 10, or 20 dB. The mix picks this up on control
        // ticks.
        case Level: p[i] = v; level = (float) std::pow (100.0, (double) v - 0.5); break;
        case Filter: p[i] = switchValue (v); break;
        case Freq: case Q: p[i] = v; UpdateEQValue(); break;
        case Gain: p[i] = 2.0f * v - 1.0f; UpdateEQValue(); break;
        case SweepRate: p[i] = v; UpdateLfoRate(); break;
        // Turning the sweep off queues the unswept design; otherwise the filter would stay
        // wherever the LFO last left it.
        case SweepDepth: p[i] = v; if (v <= 0.0001f) UpdateEQValue(); break;
        default: p[i] = v; break;
    }
}

void EffectSynthOverdrive::getParameterDisplay (int number, char* text)
{
    text[0] = 0;
    const int i = number - kFirst;
    if (i < 0 || i >= kCount) return;
    const float v = p[i];
    switch (i)
    {
        case Drive: writeText (text, "%i%s", (int) (v * 100.0f), "%"); break;
        case Type: writeText (text, "%s", v < 0.33f ? "Soft" : (v < 0.66f ? "Harmonic" : "Hard")); break;
        case On: case BitOn: writeText (text, "%s", v < 0.5f ? "Off" : "On"); break;
        case Bits: writeText (text, "%i", 16 - (int) (v * 15.0f)); break;
        case Sampling: writeText (text, "%i", (int) (v * 100.0f)); break;
        case DryWet: writeText (text, "%.2f", 2.0 * v - 1.0); break;
        case Level: writeText (text, "%.1fdB", 40.0 * v - 20.0); break;
        case Filter: writeText (text, "%s", v == 1.0f ? "on" : "off"); break;
        case Freq: writeText (text, "%iHz", (int) (20.0 * std::pow (800.0, (double) v))); break;
        case Q: writeText (text, "%.2f", 0.2 * std::pow (25.0, (double) v)); break;
        case Gain: writeText (text, "%.2fdB", v * 20.0); break;
        case SweepRate: writeText (text, "%s", kNoms[rateIndex (v)]); break;
        case SweepShape: writeText (text, "%s", v < 0.33f ? "Sine" : (v < 0.66f ? "Tri" : "Squ")); break;
        case SweepDepth: writeText (text, "%.0f%%", v * 100.0); break;
        default: break;
    }
}

void EffectSynthOverdrive::setSampleRate (float rate)
{
    if (rate == sampleRate) return;
    sampleRate = rate;
    level = (float) std::pow (100.0, (double) p[Level] - 0.5);
    UpdateEQValue();
    UpdateLfoRate();
    const auto m = splitMix (p[DryWet]);
    // A new rate puts the mix straight on its target instead of gliding there.
    mix = { m.dry * level, m.wet * level };
}

juce::MemoryBlock EffectSynthOverdrive::getChunk()
{
    float v[kCount];
    std::copy (p, p + kCount, v);
    // Saved in the 0..1 form because setChunk goes through SetParameterEx: a stored 0 is written
    // as 0.5 and loads as 0 again.
    v[Gain] = 0.5f * p[Gain] + 0.5f;
    return chunkOf (v, kCount);
}

int EffectSynthOverdrive::setChunk (const void* data, int size)
{
    // At least twelve whole floats are needed, and a refusal changes nothing. The three sweep
    // values load only when all fifteen are there (60 bytes or more); a shorter chunk leaves the
    // sweep as it was.
    if (data == nullptr || size < 48 || size % 4 != 0) return 0;
    for (int i = 0; i < 12; ++i)
        SetParameterEx (kFirst + i, chunkFloat (data, i));
    if (size > 56)
        for (int i = 12; i < 15; ++i)
            SetParameterEx (kFirst + i, chunkFloat (data, i));
    return 1;
}

void EffectSynthOverdrive::processReplacing (float** in, float** out, int n, double bpm, double, float, float)
{
    if (queueCount > 0)
    {
        // Each set is complete in itself, so the older ones can be dropped.
        live = queue[(size_t) (queueCount - 1)];
        queueCount = 0;
    }
    if (p[SweepDepth] > 0.0001f)
    {
        if (bpm != tempo)
        {
            tempo = bpm;
            UpdateLfoRate();
        }
        // The phase moves by the whole block at once and keeps only its fraction: 0.9 plus 0.3
        // becomes 0.2. A negative n counts as 0.
        phase += (float) std::max (n, 0) / (float) period;
        phase -= std::floor (phase);
        const float l = lfoShape (phase, p[SweepShape]);
        // At full depth an LFO value of 1 shifts FREQ by half its range; the clamp holds the sum
        // within it.
        live = design (std::clamp (p[SweepDepth] * l * 0.5f + p[Freq], 0.0f, 1.0f));
    }
    if (n < 1) return;
    const int bits = std::clamp ((int) (p[Bits] * 15.0f), 0, 15);
    // BITS 0.5 gives 7, so the mask is 127 and 9 of the 16 bits remain. The limit of 15 keeps the
    // masked value positive in 16 bits.
    const int mask = (1 << bits) - 1;
    const bool driveOn = p[On] != 0.0f, reducerOn = p[BitOn] != 0.0f, filterOn = p[Filter] != 0.0f;
    const float rootDrive = std::sqrt (drive);
    // GAIN spans -20 to +20 dB. Dividing by Q offsets the centre gain, which grows with resonance.
    const float bandGain = (float) std::pow (10.0, (double) p[Gain]) / (p[Q] + 0.2f);
    const auto target = splitMix (p[DryWet]);
    for (int k = 0; k < n; ++k)
    {
        if (control.tick())
        {
            glide (mix.dry, target.dry * level);
            glide (mix.wet, target.wet * level);
        }
        const float xL = in[0][k], xR = in[1][k];
        float s[2] = { xL, xR };
        if (driveOn)
        {
            for (auto& v : s)
            {
                v *= drive;
                if (p[Type] < 0.25f)
                {
                    if (std::abs (v) > 1.0f) v = (v > 0.0f ? 1.0f : -1.0f) * std::sqrt (std::abs (v));
                    // Beyond 1 the curve is a square root, and dividing by the root of the drive
                    // brings full scale back to 1. With drive 100, an input of 0.25 becomes 25,
                    // then 5, then 0.5.
                    v /= rootDrive;
                }
                else
                {
                    if (p[Type] < 0.75f)
                    {
                        // Peaks are folded back before the clamp, so 1.5 becomes 0.5. Past 3 the
                        // fold crosses -1 and the clamp holds it there.
                        if (v > 1.0f) v = 2.0f - v;
                        else if (v < -1.0f) v = -2.0f - v;
                    }
                    v = std::clamp (v, -1.0f, 1.0f) * 0.5f;
                }
            }
        }
        if (reducerOn)
        {
            float d[2];
            for (int c = 0; c < 2; ++c)
            {
                const float q = reduce (s[c], mask);
                // A DC blocker: only changes in the reduced signal enter, and the sum leaks away
                // by a thousandth per sample. It runs on held samples too, so its state follows
                // the full-rate signal.
                dc[c] = dc[c] * 0.999f + (q - prevQ[c]);
                prevQ[c] = q;
                d[c] = dc[c];
            }
            if (holdCount > 0) --holdCount;
            if (holdCount == 0)
            {
                // SAMPLING 0.5 takes a fresh value every 50 samples; 0 leaves the count at zero,
                // so every sample is fresh.
                holdCount = (int) (p[Sampling] * 100.0f);
                held[0] = d[0];
                held[1] = d[1];
            }
            s[0] = held[0];
            s[1] = held[1];
        }
        if (filterOn)
        {
            for (int c = 0; c < 2; ++c)
            {
                float* m = mem[c];
                float y = live.b0 * s[c] + live.b1 * m[0] + live.b2 * m[1] - live.a1 * m[2] - live.a2 * m[3];
                if (std::abs (y) <= 1e-10f) y = 0.0f;
                m[1] = m[0]; m[0] = s[c];
                m[3] = m[2]; m[2] = y;
                // The gain is applied after y has been stored, so it stays out of the feedback and
                // cannot affect stability.
                s[c] = y * bandGain;
            }
        }
        const float yL = xL * mix.dry + s[0] * mix.wet;
        const float yR = xR * mix.dry + s[1] * mix.wet;
        out[0][k] = yL;
        out[1][k] = yR;
        followOutput (yL, yR);
    }
}
} // namespace qel
