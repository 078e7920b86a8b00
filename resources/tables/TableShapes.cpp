/*
 * Draws single-cycle waveforms and lists them as named tables of frames. A cycle comes about in
 * one of two ways: additive turns harmonic amplitudes and phases into spectrum bins, while
 * bandLimited samples a function of the cycle position finely and keeps only its lower harmonics.
 * Both end in inverse, and neither sets the bin of the constant part, so a cycle has zero mean.
 * The table functions draw nothing themselves: each entry holds a function that computes a frame
 * from its index and the frame count alone.
 */
#include "TableShapes.h"
#include <juce_dsp/juce_dsp.h>
#include <algorithm>
#include <cmath>
#include <complex>

namespace tableshapes
{
namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double twoPi = 2.0 * pi;

/** Position of frame f in 0..1. */
double along (int f, int count) { return count > 1 ? (double) f / (double) (count - 1) : 0.0; }
double lerp (double a, double b, double x) { return a + (b - a) * x; }
double expSweep (double a, double b, double x) { return a * std::pow (b / a, x); }
double frac (double x) { return x - std::floor (x); }

/** Small deterministic noise source, so every build writes the same bytes. */
struct Lcg
{
    uint32_t state;
    explicit Lcg (uint32_t seed) : state (seed * 2654435761u + 12345u) {}
    // The shift drops the low 8 bits, the least random ones in a generator of this kind, and
    // leaves 24, so the result runs from 0 up to, but not including, 1.
    double next() { state = state * 1664525u + 1013904223u; return (double) (state >> 8) / 16777216.0; }
};

/** Amplitude weight of harmonic h when only `count` (fractional) harmonics sound. */
double softLimit (int h, double count) { return std::clamp (count - (double) h + 1.0, 0.0, 1.0); }

// Peaks at 1 on the centre and falls to 0.707 (-3 dB) half a width to either side. Callers pass
// hertz or harmonic numbers; the three arguments only have to agree.
double resonance (double f, double centre, double width)
{
    const double d = (f - centre) / (0.5 * width);
    return 1.0 / std::sqrt (1.0 + d * d);
}

// bins must hold cycleLength / 2 + 1 values. Order 11 means 2048 points and has to match
// cycleLength; JUCE wants twice that many floats as work space and divides the result by the
// transform size.
Cycle inverse (std::vector<std::complex<float>>& bins)
{
    juce::dsp::FFT fft (11);
    std::vector<float> work ((size_t) cycleLength * 2, 0.0f);
    for (int b = 0; b <= cycleLength / 2; ++b)
    {
        work[(size_t) (2 * b)] = bins[(size_t) b].real();
        work[(size_t) (2 * b + 1)] = bins[(size_t) b].imag();
    }
    fft.performRealOnlyInverseTransform (work.data());
    return Cycle (work.begin(), work.begin() + cycleLength);
}

std::vector<double> sawAmps (double count)
{
    std::vector<double> a ((size_t) highestHarmonic);
    for (int h = 1; h <= highestHarmonic; ++h)
        a[(size_t) (h - 1)] = softLimit (h, count) / h;
    return a;
}

Cycle sine() { return additive ({ 1.0 }); }
Cycle triangle() { return bandLimited ([] (double p) { return 1.0 - 4.0 * std::abs (frac (p + 0.25) - 0.5); }); }
Cycle saw() { return bandLimited ([] (double p) { return 2.0 * frac (p + 0.5) - 1.0; }); }
Cycle pulse (double width) { return bandLimited ([width] (double p) { return p < width ? 1.0 : -1.0; }); }
Cycle square() { return pulse (0.5); }

/** Signed amplitudes of the classic shapes, for morphing in the spectral domain. */
std::vector<double> shapeAmps (int shape)
{
    std::vector<double> a ((size_t) highestHarmonic, 0.0);
    for (int h = 1; h <= highestHarmonic; ++h)
    {
        const bool odd = (h % 2) == 1;
        double v = 0.0;
        switch (shape)
        {
            case 0: v = h == 1 ? 1.0 : 0.0; break;
            case 1: v = odd ? (8.0 / (pi * pi)) * (((h - 1) / 2) % 2 == 0 ? 1.0 : -1.0) / (h * h) : 0.0; break;
            case 2: v = odd ? (4.0 / pi) / h : 0.0; break;
            default: v = (2.0 / pi) * (odd ? 1.0 : -1.0) / h; break;
        }
        a[(size_t) (h - 1)] = v;
    }
    return a;
}

/** Harmonic amplitudes of a voice at 110 Hz through three formants. */
std::vector<double> vowel (double f1, double f2, double f3)
{
    std::vector<double> a;
    for (int h = 1; h * 110.0 < 6000.0; ++h)
    {
        const double f = 110.0 * h;
        const double source = 1.0 / h;
        a.push_back (source * (resonance (f, f1, 90.0 + 0.05 * f1) + 0.6 * resonance (f, f2, 110.0 + 0.05 * f2)
                                + 0.3 * resonance (f, f3, 150.0 + 0.05 * f3)) + 0.002 / h);
    }
    return a;
}
} // namespace

Cycle additive (const std::vector<double>& amps, const std::vector<double>& phases)
{
    std::vector<std::complex<float>> bins ((size_t) cycleLength / 2 + 1);
    const int count = std::min ((int) amps.size(), highestHarmonic);
    for (int h = 1; h <= count; ++h)
    {
        // The inverse transform yields cosines; the quarter turn back makes phase 0 a sine
        // starting at zero. Missing phases count as 0.
        const double phase = (h - 1 < (int) phases.size() ? phases[(size_t) (h - 1)] : 0.0) - pi / 2.0;
        // Half of cycleLength makes up for the division in inverse and for the mirrored bin's
        // equal share, so an amplitude of 1 peaks at 1.
        bins[(size_t) h] = std::polar ((float) (0.5 * cycleLength * amps[(size_t) (h - 1)]), (float) phase);
    }
    return inverse (bins);
}

Cycle bandLimited (const std::function<double (double)>& shape, int maxHarmonic)
{
    // fine is 2048 * 8 = 16384 = 2^14, so order has to change together with over. At this density
    // the harmonics that fold back onto bin h begin at 16384 - h, far above the kept range.
    constexpr int over = 8, order = 14, fine = cycleLength * over;
    juce::dsp::FFT fft (order);
    std::vector<float> work ((size_t) fine * 2, 0.0f);
    for (int i = 0; i < fine; ++i)
        work[(size_t) i] = (float) shape ((i + 0.5) / fine);
    fft.performRealOnlyForwardTransform (work.data());

    std::vector<std::complex<float>> bins ((size_t) cycleLength / 2 + 1);
    // Starting at 1 leaves the constant part out. The forward sums run over eight times as many
    // samples as a cycle has, hence the division by over.
    for (int h = 1; h <= std::min (maxHarmonic, highestHarmonic); ++h)
        bins[(size_t) h] = std::complex<float> (work[(size_t) (2 * h)], work[(size_t) (2 * h + 1)]) / (float) over;
    return inverse (bins);
}

std::vector<TableDef> mainTables()
{
    std::vector<TableDef> t;
    t.push_back ({ "Additive Saw Sweep.wav", 32, [] (int f, int n) { return additive (sawAmps (expSweep (1.0, 512.0, along (f, n)))); } });
    t.push_back ({ "Additive Square Sweep.wav", 32, [] (int f, int n) {
        auto a = sawAmps (expSweep (1.0, 512.0, along (f, n)));
        for (size_t i = 1; i < a.size(); i += 2) a[i] = 0.0;
        return additive (a); } });
    t.push_back ({ "Harmonic Morph.wav", 32, [] (int f, int n) {
        const double x = 3.0 * along (f, n);
        // The cap keeps s + 1 a valid shape in the last frame, where x = 3 gives s = 2 with weight
        // 1. Frame 16 has an x of about 1.55, so it lies 55 % of the way from triangle to square.
        const int s = std::min (2, (int) x);
        const auto a = shapeAmps (s), b = shapeAmps (s + 1);
        std::vector<double> m (a.size());
        for (size_t i = 0; i < m.size(); ++i) m[i] = lerp (a[i], b[i], x - s);
        return additive (m); } });
    t.push_back ({ "Pulse Canyon.wav", 32, [] (int f, int n) { return pulse (lerp (0.5, 0.03, along (f, n))); } });
    t.push_back ({ "Vowel Morph.wav", 32, [] (int f, int n) {
        static const double v[5][3] = { { 800, 1150, 2900 }, { 400, 1600, 2700 }, { 350, 1900, 2800 },
                                        { 450, 800, 2830 }, { 325, 700, 2530 } };
        const double x = 4.0 * along (f, n);
        const int s = std::min (3, (int) x);
        const double w = x - s;
        return additive (vowel (lerp (v[s][0], v[s + 1][0], w), lerp (v[s][1], v[s + 1][1], w),
                                lerp (v[s][2], v[s + 1][2], w))); } });
    t.push_back ({ "Formant Sweep.wav", 32, [] (int f, int n) {
        const double c = expSweep (2.0, 64.0, along (f, n));
        std::vector<double> a (128);
        for (int h = 1; h <= 128; ++h) a[(size_t) (h - 1)] = (0.1 + 3.0 * resonance (h, c, 0.3 * c + 1.0)) / h;
        return additive (a); } });
    t.push_back ({ "Sync Sweep.wav", 32, [] (int f, int n) {
        // r = 1 is a plain saw. At r = 2.5 the ramp runs two and a half times and is cut off at
        // the end of the cycle, the jump of a synced oscillator.
        const double r = expSweep (1.0, 8.0, along (f, n));
        return bandLimited ([r] (double p) { return 2.0 * frac (p * r) - 1.0; }); } });
    t.push_back ({ "Sync Sine.wav", 32, [] (int f, int n) {
        const double r = expSweep (1.0, 6.0, along (f, n));
        return bandLimited ([r] (double p) { return std::sin (twoPi * frac (p * r)); }); } });
    t.push_back ({ "Air Pocket.wav", 16, [] (int f, int n) {
        const double x = along (f, n);
        // Seeded anew in each frame, so a harmonic gets the same jitter and phase in all of them
        // and only the breath level moves with x.
        Lcg rng (7);
        std::vector<double> a (400), ph (400);
        for (int h = 1; h <= 400; ++h)
        {
            const double jitter = 0.3 + 0.7 * rng.next();
            ph[(size_t) (h - 1)] = h > 6 ? twoPi * rng.next() : 0.0;
            const double breath = h > 6 ? lerp (0.05, 0.6, x) * jitter : 1.0;
            a[(size_t) (h - 1)] = breath / std::pow (h, 1.2);
        }
        return additive (a, ph); } });
    t.push_back ({ "Low Strings.wav", 16, [] (int f, int n) {
        const double bright = expSweep (6.0, 160.0, along (f, n));
        std::vector<double> a (600);
        for (int h = 1; h <= 600; ++h)
        {
            const double hz = 55.0 * h;
            const double body = 0.4 + resonance (hz, 280.0, 120.0) + 0.7 * resonance (hz, 1000.0, 300.0)
                              + 0.4 * resonance (hz, 2600.0, 600.0);
            a[(size_t) (h - 1)] = body * std::exp (-h / bright) / h;
        }
        return additive (a); } });
    t.push_back ({ "Notch Walker.wav", 32, [] (int f, int n) {
        const double c = expSweep (2.0, 48.0, along (f, n));
        auto a = sawAmps (300.0);
        for (int h = 1; h <= (int) a.size(); ++h)
            for (double centre : { c, 2.0 * c })
            {
                // At a notch centre the factor is exactly 0, and it nears 1 further out. The 0.6
                // keeps low notches from getting too narrow: with c = 2, harmonic 2 vanishes and
                // harmonic 1 keeps about 0.71 of its level.
                const double d = (h - centre) / (0.15 * centre + 0.6);
                a[(size_t) (h - 1)] *= 1.0 - std::exp (-d * d);
            }
        return additive (a); } });
    t.push_back ({ "Fifth Stack.wav", 16, [] (int f, int n) {
        static const int stack[] = { 1, 2, 3, 4, 6, 8, 12, 16 };
        const double x = along (f, n) * 8.0;
        std::vector<double> a (16, 0.0);
        // Entries fade in one after another as x grows; k = 0 is full from the start. In frame 3,
        // x = 1.6: harmonics 1 and 2 are fully in, and harmonic 3 has 0.6 * 0.64 = 0.384.
        for (int k = 0; k < 8; ++k)
            a[(size_t) (stack[k] - 1)] = std::clamp (x - k + 1.0, 0.0, 1.0) * std::pow (0.8, k);
        return additive (a); } });
    t.push_back ({ "Patch Cable.wav", 32, [] (int f, int n) {
        const double index = lerp (0.0, 6.0, along (f, n));
        return bandLimited ([index] (double p) { return std::sin (twoPi * p + index * std::sin (twoPi * 2.0 * p)); }); } });
    t.push_back ({ "Octave Steps.wav", 16, [] (int f, int n) {
        const double top = along (f, n) * 9.0;
        std::vector<double> a (512, 0.0);
        for (int k = 0; k <= 9; ++k)
            a[(size_t) ((1 << k) - 1)] = std::clamp (top - k + 1.0, 0.0, 1.0) / std::sqrt ((double) (1 << k));
        return additive (a); } });
    t.push_back ({ "Four Shapes.wav", 4, [] (int f, int) {
        switch (f) { case 0: return sine(); case 1: return triangle(); case 2: return saw(); default: return square(); } } });
    t.push_back ({ "Wide Shapes.wav", 8, [] (int f, int) {
        switch (f)
        {
            case 0: return sine();
            case 1: return triangle();
            case 2: return saw();
            case 3: return square();
            case 4: return pulse (0.25);
            case 5: return bandLimited ([] (double p) { return std::max (0.0, std::sin (twoPi * p)); });
            case 6: return bandLimited ([] (double p) { return std::exp (-5.0 * p) * 2.0 - 1.0; });
            // Four steps: -1, -1/3, 1/3 and 1.
            default: return bandLimited ([] (double p) { return std::floor (p * 4.0) / 1.5 - 1.0; });
        } } });
    t.push_back ({ "Organ Drawbars.wav", 16, [] (int f, int n) {
        static const int bars[] = { 1, 3, 2, 4, 6, 8, 10, 12, 16 };
        const double x = along (f, n) * 9.0;
        std::vector<double> a (16, 0.0);
        for (int k = 0; k < 9; ++k)
            a[(size_t) (bars[k] - 1)] += std::clamp (x - k + 1.0, 0.0, 1.0) * (k < 3 ? 1.0 : 0.6);
        return additive (a); } });
    t.push_back ({ "Odd Even Morph.wav", 16, [] (int f, int n) {
        const double x = along (f, n);
        auto a = sawAmps (200.0);
        // Starts at 2 so the fundamental stays put. At x = 0 only odd harmonics sound; at x = 1
        // the even ones are full and the other odd ones are down to a tenth.
        for (int h = 2; h <= (int) a.size(); ++h)
            a[(size_t) (h - 1)] *= (h % 2 == 1) ? 1.0 - 0.9 * x : x;
        return additive (a); } });
    return t;
}

std::vector<TableDef> aggressiveTables()
{
    std::vector<TableDef> t;
    t.push_back ({ "Aggressive/Fold Drive.wav", 32, [] (int f, int n) {
        const double g = expSweep (1.0, 10.0, along (f, n));
        // asin (sin ()) reflects values beyond pi / 2 back inward. At g = 1 the argument just
        // reaches pi / 2 and the sine passes unchanged; at g = 2 its peak is folded back to 0.
        return bandLimited ([g] (double p) { return std::asin (std::sin (g * std::sin (twoPi * p) * pi / 2.0)) * 2.0 / pi; }); } });
    t.push_back ({ "Aggressive/Tanh Drive.wav", 16, [] (int f, int n) {
        const double g = expSweep (1.0, 40.0, along (f, n));
        return bandLimited ([g] (double p) { return std::tanh (g * std::sin (twoPi * p)) / std::tanh (g); }); } });
    t.push_back ({ "Aggressive/Sync Scream.wav", 32, [] (int f, int n) {
        const double r = expSweep (1.0, 16.0, along (f, n));
        // The 1 - p factor brings the cycle to 0 at its end whatever r is, so the jump back to -1
        // has the same height in each frame.
        return bandLimited ([r] (double p) { return (2.0 * frac (p * r) - 1.0) * (1.0 - p); }); } });
    t.push_back ({ "Aggressive/Crushed Saw.wav", 16, [] (int f, int n) {
        const double levels = std::round (expSweep (128.0, 2.0, along (f, n)));
        return bandLimited ([levels] (double p) { return (std::floor (p * levels) + 0.5) / levels * 2.0 - 1.0; }); } });
    t.push_back ({ "Aggressive/Ring Metal.wav", 16, [] (int f, int n) {
        // m must be whole for the product to repeat with the cycle. It equals f + 2, and the
        // product holds harmonics m - 1 and m + 1: 1 and 3 in frame 0.
        const double m = std::round (lerp (2.0, 17.0, along (f, n)));
        return bandLimited ([m] (double p) { return std::sin (twoPi * p) * std::sin (twoPi * p * m); }); } });
    t.push_back ({ "Aggressive/Hard Clip.wav", 16, [] (int f, int n) {
        const double g = expSweep (1.0, 30.0, along (f, n));
        return bandLimited ([g] (double p) { return std::clamp (g * std::sin (twoPi * p), -1.0, 1.0); }); } });
    return t;
}
} // namespace tableshapes
