/*
 * Runs each channel through three biquads in series: a low shelf, a peak and a high shelf. The
 * band settings are normalised numbers that UpdateValues turns into coefficients, identical for
 * both channels, while each section keeps its own signal history. After settings are reset or
 * loaded, UpdateValues has to run before they are heard; setChunk does so itself.
 */
#include "effects/beatslots/qel/EffectSynthEqualizer.h"
#include <algorithm>
#include <cmath>
#include <complex>

namespace qel
{
// Evaluates the transfer function on the unit circle at w radians per sample. It uses the
// coefficients alone, so it gives the settled response and ignores the fade t. The floor avoids
// division by zero.
double EffectSynthEqualizer::Section::magnitudeAt (double w) const noexcept
{
    const std::complex<double> z1 = std::polar (1.0, -w), z2 = z1 * z1;
    const double num = std::abs ((double) b0 + (double) b1 * z1 + (double) b2 * z2);
    const double den = std::abs (1.0 + (double) a1 * z1 + (double) a2 * z2);
    return num / std::max (den, 1.0e-12);
}

void EffectSynthEqualizer::InitEQ() noexcept
{
    // On the 20 * 800^v scale these are about 100, 500 and 2000 Hz.
    const float freqs[3] = { 0.2407676f, 0.4815352f, 0.6889311f };
    for (int b = 0; b < 3; ++b)
    {
        bandFreq[b] = freqs[b];
        bandQ[b] = 0.707f;
        bandGain[b] = 0.0f;
    }
    for (auto& chan : sections)
        for (auto& s : chan)
            s = Section();
}

void EffectSynthEqualizer::UpdateValues() noexcept
{
    for (int b = 0; b < 3; ++b)
    {
        // Held below Nyquist: at a low rate the top of the range would make the section unstable.
        const double f = std::min ((double) (float) (20.0 * std::pow (800.0, (double) bandFreq[b])), 0.49 * sampleRate);
        const double w = 6.283185307179586 * f / sampleRate;
        // A is the square root of the band's gain, as the shelf and peak formulas expect. A stored
        // gain of 1 means +20 dB: A is 3.16 and the peak reaches A * A = 10.
        const double A = std::pow (10.0, (double) bandGain[b] * 20.0 / 40.0);
        // The peak's Q spans 0.2 to 5, the shelves' 0.2 to 1.4.
        const double Q = b == 1 ? 0.2 * std::pow (25.0, (double) bandQ[b]) : 0.2 * std::pow (7.0, (double) bandQ[b]);
        const double cw = std::cos (w), alpha = std::sin (w) / (2.0 * Q), sA = 2.0 * std::sqrt (A) * alpha;
        double b0, b1, b2, a0, a1, a2;
        if (b == 0)
        {
            a0 = (A + 1) + (A - 1) * cw + sA;
            b0 = A * ((A + 1) - (A - 1) * cw + sA); b1 = 2 * A * ((A - 1) - (A + 1) * cw); b2 = A * ((A + 1) - (A - 1) * cw - sA);
            a1 = -2 * ((A - 1) + (A + 1) * cw); a2 = (A + 1) + (A - 1) * cw - sA;
        }
        else if (b == 1)
        {
            a0 = 1 + alpha / A;
            b0 = 1 + alpha * A; b1 = -2 * cw; b2 = 1 - alpha * A; a1 = -2 * cw; a2 = 1 - alpha / A;
        }
        else
        {
            a0 = (A + 1) - (A - 1) * cw + sA;
            b0 = A * ((A + 1) + (A - 1) * cw + sA); b1 = -2 * A * ((A - 1) + (A + 1) * cw); b2 = A * ((A + 1) + (A - 1) * cw - sA);
            a1 = 2 * ((A - 1) - (A + 1) * cw); a2 = (A + 1) - (A - 1) * cw - sA;
        }
        for (auto& chan : sections)
        {
            // Only coefficients are replaced; history and fade position survive, so a change
            // during playback does not restart the filter.
            auto& s = chan[b];
            s.a0 = (float) a0;
            s.b0 = (float) (b0 / a0); s.b1 = (float) (b1 / a0); s.b2 = (float) (b2 / a0);
            s.a1 = (float) (a1 / a0); s.a2 = (float) (a2 / a0);
        }
    }
}

void EffectSynthEqualizer::setSampleRate (float rate)
{
    if (rate == sampleRate) return;
    sampleRate = rate;
    UpdateValues();
}

juce::MemoryBlock EffectSynthEqualizer::getChunk()
{
    float v[9];
    for (int b = 0; b < 3; ++b)
    {
        v[b * 3] = bandFreq[b];
        v[b * 3 + 1] = bandQ[b];
        v[b * 3 + 2] = bandGain[b];
    }
    return chunkOf (v, 9);
}

int EffectSynthEqualizer::setChunk (const void* data, int size)
{
    // Nine floats, ordered frequency, Q and gain for each band as in getChunk. Data of another
    // size is refused before any setting changes.
    if (data == nullptr || size != 36) return 0;
    for (int b = 0; b < 3; ++b)
    {
        bandFreq[b] = chunkFloat (data, b * 3);
        bandQ[b] = chunkFloat (data, b * 3 + 1);
        bandGain[b] = chunkFloat (data, b * 3 + 2);
    }
    UpdateValues();
    return 1;
}

void EffectSynthEqualizer::processReplacing (float** in, float** out, int n, double, double, float, float)
{
    for (int k = 0; k < n; ++k)
    {
        float x[2] = { in[0][k], in[1][k] };
        for (int c = 0; c < 2; ++c)
            for (auto& s : sections[c])
            {
                const float y = s.b0 * x[c] + s.b1 * s.x1 + s.b2 * s.x2 - s.a1 * s.y1 - s.a2 * s.y2;
                // The history must take the section's input here, before x[c] is overwritten with
                // the output that feeds the next section.
                s.x2 = s.x1; s.x1 = x[c];
                s.y2 = s.y1; s.y1 = y;
                // Moves t 1% of the way to 1 per sample, closing about 63% of the gap in 100
                // samples. Below 1 the output blends in unfiltered input, while y1 and y2 keep the
                // pure filter output so that the recursion stays correct.
                s.t += (1.0f - s.t) * 0.01f;
                x[c] = s.t * y + (1.0f - s.t) * x[c];
            }
        out[0][k] = x[0];
        out[1][k] = x[1];
    }
}
} // namespace qel
