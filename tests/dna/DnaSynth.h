#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace dnatest
{
/** A synthetic plucked note with known ground truth: a stiff string (f0, B) plucked at `pluck`,
    partial k of amplitude a1 |sin(pi k pluck)| / k and T60 t60(k); partial `dropPartial` with a
    second, fast-decaying vibration; partial `beatPartial` with a second vibration `beatHz` above it;
    a decaying noise burst; a body resonance; a late sympathetic sine; a faint noise floor.
    Silence of `lead` seconds comes before the note. */
struct SynthNote
{
    double sampleRate = 44100.0, seconds = 4.0, lead = 0.05;
    double f0 = 330.0, B = 2.0e-4, pluck = 0.13, a1 = 0.3;
    int partials = 40;
    int dropPartial = 2, beatPartial = 4;
    double dropT60 = 0.3, beatHz = 0.6, beatShare = 0.6;
    double noiseDb = -30.0, noiseT60 = 0.03;
    double bodyHz = 495.0, bodyT60 = 0.5, bodyDb = -45.0;
    double sympHz = 415.0, sympDb = -45.0, sympT60 = 4.0, sympStart = 0.2;
    double floorDb = -95.0;

    double t60 (int k) const { return 3.0 / (1.0 + 0.15 * (k - 1)); }
    double hz (int k) const { return k * f0 * std::sqrt (1.0 + B * k * k); }
    double amp (int k) const { return a1 * std::abs (std::sin (M_PI * k * pluck)) / std::sin (M_PI * pluck) / k; }

    std::vector<float> render() const
    {
        const int n = (int) (seconds * sampleRate), s0 = (int) (lead * sampleRate);
        std::vector<double> out ((size_t) n, 0.0);
        const auto ring = [&] (double freq, double a, double t60s, double phase, int from)
        {
            const double w = 2.0 * M_PI * freq / sampleRate, d = std::exp (-6.907755 / (t60s * sampleRate));
            for (int i = from; i < n; ++i)
            {
                out[(size_t) i] += a * std::sin (phase + w * (i - from));
                a *= d;
            }
        };
        for (int k = 1; k <= partials && hz (k) < 0.45 * sampleRate; ++k)
        {
            const double phase = std::fmod (k * 2.399963, 2.0 * M_PI);
            ring (hz (k), amp (k), t60 (k), phase, s0);
            if (k == dropPartial) ring (hz (k), amp (k), dropT60, phase + 0.5, s0);
            if (k == beatPartial) ring (hz (k) + beatHz, amp (k) * beatShare, t60 (k), phase + 1.0, s0);
        }
        uint32_t seed = 12345u;
        const auto noise = [&seed] { seed = seed * 1664525u + 1013904223u; return (double) (int32_t) seed / 2147483648.0; };
        double e = std::pow (10.0, noiseDb / 20.0) * std::sqrt (3.0);
        const double dn = std::exp (-6.907755 / (noiseT60 * sampleRate));
        for (int i = s0; i < n; ++i, e *= dn)
            out[(size_t) i] += e * noise();
        ring (bodyHz, std::pow (10.0, bodyDb / 20.0), bodyT60, 0.3, s0);
        const double sa = std::pow (10.0, sympDb / 20.0), ds = std::exp (-6.907755 / (sympT60 * sampleRate));
        const int ss = s0 + (int) (sympStart * sampleRate), ramp = (int) (0.2 * sampleRate);
        double a = sa;
        for (int i = ss; i < n; ++i, a *= ds)
            out[(size_t) i] += a * std::min (1.0, (i - ss) / (double) ramp) * std::sin (2.0 * M_PI * sympHz * (i - ss) / sampleRate);
        const double fl = std::pow (10.0, floorDb / 20.0) * std::sqrt (3.0);
        std::vector<float> f ((size_t) n);
        for (int i = 0; i < n; ++i)
            f[(size_t) i] = (float) (out[(size_t) i] + fl * noise());
        return f;
    }
};
} // namespace dnatest
