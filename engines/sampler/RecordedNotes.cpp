#include "engines/sampler/RecordedNotes.h"
#include "engines/sampler/SampleMapping.h"
#include "core/dsp/DNAFFT.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr int order = 14, frameSize = 1 << order;   // about 2.7 Hz a bin at 44.1 kHz
constexpr double lowest = 40.0, highest = 4200.0;     // the fundamentals looked for, Hz

struct Peak
{
    double hz = 0.0, level = 0.0;   // level: summed magnitude
    bool explained = false;
};

// The local maxima of the summed spectrum within 40 dB of its strongest, refined on a parabola.
std::vector<Peak> peaksOf (const std::vector<double>& m, double binHz)
{
    std::vector<Peak> peaks;
    const int lo = std::max (2, (int) (lowest * 0.9 / binHz)), hi = std::min ((int) m.size() - 3, (int) (5.0 * highest / binHz));
    double top = 0.0;
    for (int k = lo; k <= hi; ++k)
        top = std::max (top, m[(size_t) k]);
    if (top <= 0.0)
        return peaks;
    for (int k = lo; k <= hi; ++k)
    {
        const double v = m[(size_t) k];
        if (v < 0.01 * top || v < m[(size_t) k - 1] || v <= m[(size_t) k + 1] || v < m[(size_t) k - 2] || v <= m[(size_t) k + 2])
            continue;
        const double a = std::log (m[(size_t) k - 1] + 1e-30), b = std::log (v), c = std::log (m[(size_t) k + 1] + 1e-30);
        const double den = a - 2.0 * b + c;
        const double d = std::abs (den) > 1e-12 ? std::clamp (0.5 * (a - c) / den, -0.5, 0.5) : 0.0;
        peaks.push_back ({ (k + d) * binHz, v, false });
    }
    return peaks;
}

// The peak standing at `hz` within 2 %, or null.
Peak* at (std::vector<Peak>& peaks, double hz)
{
    Peak* best = nullptr;
    for (auto& p : peaks)
        if (std::abs (p.hz - hz) < 0.02 * hz && (best == nullptr || p.level > best->level))
            best = &p;
    return best;
}

// What the series on `f0` gathers of the peaks not yet explained (its first eight harmonics).
double support (std::vector<Peak>& peaks, double f0)
{
    double sum = 0.0;
    for (int h = 1; h <= 8; ++h)
        if (const auto* p = at (peaks, h * f0); p != nullptr && ! p->explained)
            sum += p->level / std::sqrt ((double) h);
    return sum;
}

int noteOf (double hz) { return juce::jlimit (0, 127, (int) std::lround (12.0 * std::log2 (hz / 440.0) + 69.0)); }
} // namespace

namespace RecordedNotes
{
std::vector<int> find (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    std::vector<int> notes;
    if (audio.getNumChannels() < 1 || audio.getNumSamples() < 2048 || sampleRate < 8000.0)
        return notes;
    const int frames = std::min (audio.getNumSamples(), (int) (20.0 * sampleRate));
    const float* x = audio.getReadPointer (0);
    double energy = 0.0;
    for (int i = 0; i < frames; ++i)
        energy += (double) x[i] * x[i];
    if (std::sqrt (energy / frames) < 0.001)
        return notes;

    // Hann frames, half overlapping; a recording shorter than a frame is one zero-padded frame.
    DNAFFT fft (order);
    std::vector<double> frame ((size_t) frameSize), sum ((size_t) frameSize / 2 + 1, 0.0);
    const int length = std::min (frames, frameSize);
    for (int start = 0; start == 0 || start + length <= frames; start += length / 2)
    {
        std::fill (frame.begin(), frame.end(), 0.0);
        for (int i = 0; i < length; ++i)
            frame[(size_t) i] = (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / (length - 1))) * x[start + i];
        fft.transformer (frame.data());
        for (size_t k = 0; k < sum.size(); ++k)
            sum[k] += std::abs (fft.work()[k]);
    }
    auto peaks = peaksOf (sum, sampleRate / frameSize);

    // Each series is named by a peak that is its fundamental; the strongest support wins.
    struct Series { double f0 = 0.0, score = 0.0, fundamental = 0.0; };
    const auto strongest = [&]
    {
        Series best;
        for (const auto& p : peaks)
            if (! p.explained && p.hz >= lowest && p.hz <= highest)
                if (const double s = support (peaks, p.hz); s > best.score)
                    best = { p.hz, s, p.level };
        return best;
    };
    const auto explain = [&] (double f0)
    {
        for (int h = 1; h <= 16; ++h)
            if (auto* p = at (peaks, h * f0))
                p->explained = true;
    };
    const auto first = strongest();
    if (first.score <= 0.0)
        return notes;
    notes.push_back (noteOf (first.f0));
    explain (first.f0);

    const auto second = strongest();
    if (second.score <= 0.0 || second.fundamental < first.fundamental * 0.178   // 15 dB under the first
        || noteOf (second.f0) == notes[0] || at (peaks, 2.0 * second.f0) == nullptr)
        return notes;
    // Two series whose fundamentals are small multiples of one lower fundamental that sounds
    // (a first that is a harmonic of the second included) are one note's partials, not two notes.
    for (int m = 1; m <= 4; ++m)
        for (int n = 1; n <= 4; ++n)
        {
            const double common = first.f0 / m;
            if (std::abs (second.f0 / common - n) > 0.01 * n)
                continue;
            if (n == 1 || m == 1 ? m != n : at (peaks, common) != nullptr && at (peaks, common)->level > 0.03 * first.fundamental)
                return notes;
        }
    notes.push_back (noteOf (second.f0));
    return notes;
}

juce::String question (const juce::String& fileName, const std::vector<int>& notes)
{
    if (notes.size() < 2)
        return {};
    return fileName + " holds two notes, " + SampleMapping::noteName (notes[0]) + " and " + SampleMapping::noteName (notes[1])
         + ": which note is it? Its zone is rooted at " + SampleMapping::noteName (notes[0])
         + " and plays both; set its root to the note it is, or cut the recording to one note.";
}
} // namespace RecordedNotes
