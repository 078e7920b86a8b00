/*
 * Turns audio into 2048-sample single-cycle frames, prepares band-limited copies of them and reads
 * them back, interpolating in phase and in frame position. Both loaders clear the object and pass
 * their frames to buildFromFrames, which fills the plain levels and, for a small enough frame
 * count, a second set with blended in-between frames. sample chooses between the two sets, and
 * sampleWarped bends the phase or scales the value around that call. Reads take no lock, so
 * building must be finished before a voice uses the table.
 */
#include "engines/synth/Wavetable.h"
#include "engines/common/AudioFileBounds.h"
#include "engines/synth/SynthLimits.h"
#include "engines/synth/WavetableFile.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_dsp/juce_dsp.h>
#include <cmath>
#include <complex>

namespace
{
constexpr int N = synthlimits::frameSize;
using Cplx = std::complex<float>;

/** Linear resampling of `count` source samples to one 2048-sample frame, upper neighbour clamped. */
void resampleFrame (const float* src, int count, float* dst)
{
    if (count == 1)
    {
        std::fill (dst, dst + N, src[0]);
        return;
    }
    for (int j = 0; j < N; ++j)
    {
        // p stays below count, so with 1024 source samples j = 3 reads halfway between samples 1
        // and 2. At j = 2047, p is 1023.5 and the clamped neighbour holds the last sample.
        const double p = (double) j * count / N;
        const int i = (int) p;
        const int i1 = std::min (count - 1, i + 1);
        dst[j] = src[i] + (src[i1] - src[i]) * (float) (p - i);
    }
}

// Cubic interpolation through four neighbouring samples. The mask wraps the indices, so the end of
// the cycle joins its start and phase 1.0 reads the same as 0.0; f must hold a full frame.
inline float catmullRom (const float* f, float phase) noexcept
{
    const float x = phase * (float) N;
    int i = (int) x;
    const float t = x - (float) i;
    const float ym1 = f[(i - 1) & synthlimits::frameMask];
    const float y0 = f[i & synthlimits::frameMask];
    const float y1 = f[(i + 1) & synthlimits::frameMask];
    const float y2 = f[(i + 2) & synthlimits::frameMask];
    return y0 + t * (y1 - ym1) * 0.5f
         + t * t * (ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2)
         + t * t * t * (-0.5f * ym1 + 1.5f * y0 - 1.5f * y1 + 0.5f * y2);
}

inline float frac (float x) noexcept { return x - std::floor (x); }
} // namespace

// The reset comes before the checks, so a failed load also discards the previous table. Name and
// path are set only after the build.
bool Wavetable::loadFromFile (const juce::File& file, juce::String& error)
{
    *this = Wavetable();
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (file.existsAsFile() ? formats.createReaderFor (file) : nullptr);
    if (reader == nullptr)
    {
        error = "Format audio non supporte: " + file.getFileName();
        return false;
    }

    // Samples the file can really hold; a header claiming more is not believed.
    const juce::int64 G = audiofilebounds::boundedLength (*reader, file);
    if (G <= 0 || reader->numChannels < 1)
    {
        error = "Fichier vide: " + file.getFileName();
        return false;
    }

    const int F = wavetablefile::readFrameSize (file);
    // A file shorter than one frame becomes a single stretched frame; otherwise only whole frames
    // count. With G = 5000 and F = 2048, two frames are used and the last 904 samples are dropped.
    const int frames = G < F ? 1 : (int) std::min<juce::int64> (G / F, synthlimits::maxFrames);
    // Only the samples that become frames are read.
    const int toRead = G < F ? (int) G : frames * F;

    std::vector<float> source ((size_t) toRead);
    float* dest[1] = { source.data() };
    if (! reader->read (dest, 1, 0, toRead))
    {
        error = "Fichier vide: " + file.getFileName();
        return false;
    }
    // One NaN or infinity would spread through the FFT into every sample of its frame's filtered
    // levels.
    for (auto& v : source)
        if (! std::isfinite (v)) v = 0.0f;

    std::vector<float> framed ((size_t) frames * N);
    if (G < F)
        resampleFrame (source.data(), toRead, framed.data());
    else
        for (int k = 0; k < frames; ++k)
        {
            const float* src = source.data() + (size_t) k * F;
            if (F == N)
                std::copy (src, src + N, framed.data() + (size_t) k * N);
            else
                resampleFrame (src, F, framed.data() + (size_t) k * N);
        }

    buildFromFrames (framed, frames);
    name = file.getFileNameWithoutExtension();
    path = file.getFullPathName();
    return true;
}

void Wavetable::loadFromFrames (const std::vector<float>& frames, int count)
{
    *this = Wavetable();
    // The count is limited to the whole frames really present: 5000 values with a count of 4 give
    // 2. Zero or less leaves the table empty, which sample plays as silence.
    count = juce::jlimit (0, synthlimits::maxFrames, std::min (count, (int) (frames.size() / N)));
    if (count > 0)
        buildFromFrames (frames, count);
}

void Wavetable::buildFromFrames (const std::vector<float>& frames, int count)
{
    numFrames = count;
    buildMips (frames, count, mips);
    spectralCount = 0;
    // A single frame has nothing to blend with and would make buildSpectral divide by zero. When
    // this is skipped, spectralCount stays 0 and sample falls back to the plain frames.
    if (count >= 2 && count <= synthlimits::maxSpectralSourceFrames)
    {
        std::vector<float> blended;
        buildSpectral (frames, count, blended, spectralCount);
        buildMips (blended, spectralCount, spectralMips);
    }
}

void Wavetable::buildMips (const std::vector<float>& frames, int count, std::array<std::vector<float>, numLevels>& levels)
{
    // Order 11 means 2048 points and must match N.
    juce::dsp::FFT fft (11);
    std::vector<Cplx> in ((size_t) N), spectrum ((size_t) N), masked ((size_t) N), out ((size_t) N);
    for (auto& l : levels)
        l.assign ((size_t) count * N, 0.0f);

    for (int f = 0; f < count; ++f)
    {
        const float* src = frames.data() + (size_t) f * N;
        for (int j = 0; j < N; ++j) in[(size_t) j] = Cplx (src[j], 0.0f);
        fft.perform (in.data(), spectrum.data(), false);
        std::copy (src, src + N, levels[0].data() + (size_t) f * N);
        for (int L = 1; L < numLevels; ++L)
        {
            const int H = highestHarmonic (L);
            for (int b = 0; b < N; ++b)
            {
                // Bins above N / 2 mirror the lower ones, so bin 2047 is harmonic 1 again. Masking
                // both halves alike keeps the inverse real; at level 5 harmonics 0 to 32 survive.
                const int harmonic = b <= N / 2 ? b : N - b;
                masked[(size_t) b] = harmonic <= H ? spectrum[(size_t) b] : Cplx();
            }
            fft.perform (masked.data(), out.data(), true);
            float* dst = levels[(size_t) L].data() + (size_t) f * N;
            for (int j = 0; j < N; ++j) dst[j] = out[(size_t) j].real();
        }
    }
}

// Blends frames as magnitude and phase per bin instead of as waveforms, then transforms each blend
// back. The count must be 2 to 128, or the step count below is undefined or zero.
void Wavetable::buildSpectral (const std::vector<float>& frames, int count, std::vector<float>& out, int& outCount)
{
    constexpr int B = N / 2 + 1;
    juce::dsp::FFT fft (11);
    std::vector<Cplx> in ((size_t) N), spec ((size_t) N), prev ((size_t) N);
    std::vector<float> mag ((size_t) count * B), ph ((size_t) count * B);

    for (int f = 0; f < count; ++f)
    {
        const float* src = frames.data() + (size_t) f * N;
        for (int j = 0; j < N; ++j) in[(size_t) j] = Cplx (src[j], 0.0f);
        fft.perform (in.data(), spec.data(), false);
        for (int b = 0; b < B; ++b)
        {
            const Cplx x = spec[(size_t) b];
            mag[(size_t) (f * B + b)] = std::abs (x);
            // Phase is accumulated by the shortest turn from the previous frame, so blending never
            // sweeps through a false full circle: from 3.0 to -3.0 radians it adds about 0.28
            // instead of subtracting 6.
            ph[(size_t) (f * B + b)] = f == 0 ? std::arg (x)
                                              : ph[(size_t) ((f - 1) * B + b)] + std::arg (x * std::conj (prev[(size_t) b]));
        }
        std::swap (spec, prev);
    }

    // Integer division keeps the result at 128 frames or fewer: 2 sources give 127 steps and 128
    // frames, 64 sources give 2 steps and 127 frames.
    const int S = 127 / (count - 1);
    outCount = (count - 1) * S + 1;
    out.assign ((size_t) outCount * N, 0.0f);
    std::vector<Cplx> bins ((size_t) N), result ((size_t) N);
    int index = 0;
    for (int o = 0; o < count; ++o)
    {
        // The last source frame adds one output only, which makes the total match outCount and
        // keeps index inside out.
        const int steps = o == count - 1 ? 1 : S;
        for (int t = 0; t < steps; ++t)
        {
            const float V = (float) t / (float) S;
            const float V2 = V * V, V3 = V2 * V;
            // Cubic B-spline weights, which sum to 1. At V = 0 they are 1/6, 2/3, 1/6 and 0, so
            // even a source position is smoothed with its neighbours.
            const float w[4] = { (1.0f - V) * (1.0f - V) * (1.0f - V) / 6.0f,
                                 (3.0f * V3 - 6.0f * V2 + 4.0f) / 6.0f,
                                 (-3.0f * V3 + 3.0f * V2 + 3.0f * V + 1.0f) / 6.0f,
                                 V3 / 6.0f };
            const int src[4] = { std::max (o - 1, 0), o, std::min (o + 1, count - 1), std::min (o + 2, count - 1) };
            for (int b = 0; b < B; ++b)
            {
                float m = 0.0f, p = 0.0f;
                for (int q = 0; q < 4; ++q)
                {
                    m += w[q] * mag[(size_t) (src[q] * B + b)];
                    p += w[q] * ph[(size_t) (src[q] * B + b)];
                }
                Cplx v (m * std::cos (p), m * std::sin (p));
                // These two bins are their own mirror image and must be real for a real waveform;
                // the loop after this one fills the other mirrored bins with conjugates.
                if (b == 0 || b == N / 2)
                    v = Cplx (v.real(), 0.0f);
                bins[(size_t) b] = v;
            }
            for (int b = N / 2 + 1; b < N; ++b)
                bins[(size_t) b] = std::conj (bins[(size_t) (N - b)]);
            fft.perform (bins.data(), result.data(), true);
            float* dst = out.data() + (size_t) index * N;
            for (int j = 0; j < N; ++j) dst[j] = result[(size_t) j].real();
            ++index;
        }
    }
}

float Wavetable::sample (float position, float phase, int level, bool spectral) const noexcept
{
    if (numFrames < 1)
        return 0.0f;
    const bool useSpectral = spectral && spectralCount >= 1;
    const int count = useSpectral ? spectralCount : numFrames;
    const auto& levels = useSpectral ? spectralMips : mips;
    const float* data = levels[(size_t) juce::jlimit (0, numLevels - 1, level)].data();
    // Converting a NaN or infinite phase to an index would be undefined, so it reads as 0.
    const float ph = std::isfinite (phase) ? phase : 0.0f;
    if (count == 1)
        return catmullRom (data, ph);
    const float pos = std::isfinite (position) ? juce::jlimit (0.0f, 1.0f, position) : 0.0f;
    // With 5 frames, position 0.6 gives q = 2.4: frames 2 and 3 mixed 60 to 40. At position 1 both
    // indices are the last frame.
    const float q = (float) (count - 1) * pos;
    const int a = (int) q;
    const int b = std::min (count - 1, a + 1);
    const float va = catmullRom (data + (size_t) a * N, ph);
    const float vb = catmullRom (data + (size_t) b * N, ph);
    return va + (vb - va) * (q - (float) a);
}

// Warp 0 leaves modes 1, 4 and 5 unchanged, while modes 2 and 3 are neutral at 0.5. The level is
// passed on as given, so the caller has to allow for the faster phase movement a warp causes.
float Wavetable::sampleWarped (float position, float p, int level, int warpMode, float w, bool spectral) const noexcept
{
    constexpr float twoPi = 6.28318530718f;
    switch (warpMode)
    {
        // The cycle repeats 1 to 4 times as w goes from 0 to 1: p = 0.4 at w = 1 becomes 1.6 and
        // wraps to 0.6.
        case 1: return sample (position, frac (p * (3.0f * w + 1.0f)), level, spectral);
        // The exponent runs from 0.25 to 4. The clamp matters because pow of a negative base with
        // a fractional exponent is NaN.
        case 2: return sample (position, std::pow (juce::jlimit (0.0f, 1.0f, p), std::exp2 (4.0f * w - 2.0f)), level, spectral);
        case 3:
        {
            // The limits keep both divisions away from zero. Phase c lands on mid-cycle: with c =
            // 0.25, p = 0.25 reads 0.5.
            const float c = juce::jlimit (0.02f, 0.98f, w);
            const float q = p < c ? 0.5f * p / c : 0.5f + 0.5f * (p - c) / (1.0f - c);
            return sample (position, q, level, spectral);
        }
        case 4: return sample (position, frac (p + 0.5f * w * std::sin (twoPi * p)), level, spectral);
        // The gain swings between 1 - w and 1 twice per cycle; at w = 1 it is 1 at p = 0.125 and 0
        // at p = 0.375.
        case 5: return sample (position, p, level, spectral) * (w * (0.5f * std::sin (2.0f * twoPi * p) + 0.5f) + 1.0f - w);
        default: return sample (position, p, level, spectral);
    }
}
