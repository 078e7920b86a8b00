// Build-time generator of the three vinyl noise recordings of the lo-fi effects.
//   ondavell-generate-vinylnoise OUTPUT.cpp
// writes the tables VinylNoise::crackle, VinylNoise::hiss and VinylNoise::staticMist as signed
// 16-bit mono samples at 44.1 kHz. A seeded generator makes the same bytes on every build:
//  - crackle: sparse clicks and the odd louder pop, each a short decaying burst, through a
//    band-pass around 2.5 kHz with a little low thump left in;
//  - hiss: white noise, high-passed at 600 Hz and low-passed at 9 kHz;
//  - static haze: a dense stream of tiny clicks through a band-pass around 5 kHz.
// Each table loops: its last 2048 samples are faded into its first ones.
#include "effects/VinylNoise.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr double rate = 44100.0;
constexpr double pi = 3.14159265358979323846;

/** xorshift64*: the same numbers on every platform and compiler. */
struct Random
{
    uint64_t s;
    explicit Random (uint64_t seed) : s (seed ? seed : 1) {}
    uint64_t next() { s ^= s >> 12; s ^= s << 25; s ^= s >> 27; return s * 2685821657736338717ull; }
    double uniform() { return (double) (next() >> 11) * (1.0 / 9007199254740992.0); }   // [0, 1)
    double bipolar() { return 2.0 * uniform() - 1.0; }
};

/** Audio EQ Cookbook section in double precision. */
struct Section
{
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Section make (int kind, double f, double q)   // 0 LP, 1 HP, 2 BP
    {
        const double w = 2 * pi * f / rate, c = std::cos (w), al = std::sin (w) / (2 * q);
        Section s;
        double nb0, nb1, nb2;
        if (kind == 0) { nb0 = (1 - c) / 2; nb1 = 1 - c; nb2 = (1 - c) / 2; }
        else if (kind == 1) { nb0 = (1 + c) / 2; nb1 = -(1 + c); nb2 = (1 + c) / 2; }
        else { nb0 = al; nb1 = 0; nb2 = -al; }
        const double a0 = 1 + al;
        s.b0 = nb0 / a0; s.b1 = nb1 / a0; s.b2 = nb2 / a0; s.a1 = -2 * c / a0; s.a2 = (1 - al) / a0;
        return s;
    }
    double run (double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};

constexpr int fade = 2048;

/** A stream of decaying bursts: `perSecond` on average, amplitude drawn by `amp`. */
template <typename Amp>
std::vector<double> bursts (int length, double perSecond, double decayMs, Random& rng, Amp&& amp)
{
    std::vector<double> out ((size_t) length, 0.0);
    const double p = perSecond / rate;
    for (int i = 0; i < length; ++i)
    {
        if (rng.uniform() >= p) continue;
        const double a = amp (rng);
        const double tau = decayMs * (0.5 + rng.uniform()) * 0.001 * rate;
        const int len = std::min (length - i, (int) (tau * 6) + 2);
        for (int k = 0; k < len; ++k)
            out[(size_t) (i + k)] += a * std::exp (-k / tau) * rng.bipolar();
    }
    return out;
}

/** Loops the signal over `length` samples (the extra tail fades into the head), scales it to the
    peak and converts it to 16 bits. */
std::vector<int16_t> finish (std::vector<double> x, int length, double peakTarget)
{
    for (int i = 0; i < fade; ++i)
    {
        const double t = (double) i / fade;
        x[(size_t) i] = x[(size_t) i] * t + x[(size_t) (length + i)] * (1.0 - t);
    }
    x.resize ((size_t) length);
    double peak = 0.0;
    for (double v : x) peak = std::max (peak, std::abs (v));
    const double g = peak > 0 ? peakTarget * 32767.0 / peak : 0.0;
    std::vector<int16_t> out ((size_t) length);
    for (int i = 0; i < length; ++i)
        out[(size_t) i] = (int16_t) std::lround (std::clamp (x[(size_t) i] * g, -32767.0, 32767.0));
    return out;
}

std::vector<int16_t> makeCrackle (int length)
{
    Random rng (0x5eed0001);
    auto x = bursts (length + fade, 9.0, 0.25, rng, [] (Random& r) {
        const double u = r.uniform();
        return u < 0.06 ? 0.6 + 0.4 * r.uniform() : 0.05 + 0.25 * u * u;   // mostly ticks, a few pops
    });
    auto bp = Section::make (2, 2500.0, 0.8);
    auto lp = Section::make (0, 300.0, 0.7);
    for (auto& v : x) v = bp.run (v) + 0.35 * lp.run (v);
    return finish (std::move (x), length, 0.9);
}

std::vector<int16_t> makeHiss (int length)
{
    Random rng (0x5eed0002);
    std::vector<double> x ((size_t) (length + fade));
    auto hp = Section::make (1, 600.0, 0.7);
    auto lp = Section::make (0, 9000.0, 0.7);
    for (auto& v : x) v = lp.run (hp.run (rng.bipolar()));
    return finish (std::move (x), length, 0.35);
}

std::vector<int16_t> makeStaticMist (int length)
{
    Random rng (0x5eed0003);
    auto x = bursts (length + fade, 400.0, 0.06, rng, [] (Random& r) { const double u = r.uniform(); return 0.1 + 0.9 * u * u * u; });
    auto bp = Section::make (2, 5000.0, 0.6);
    for (auto& v : x) v = bp.run (v);
    return finish (std::move (x), length, 0.5);
}

void writeTable (std::FILE* f, const char* name, const std::vector<int16_t>& t)
{
    std::fprintf (f, "alignas (16) const std::int16_t %s[%zu] = {", name, t.size());
    for (size_t i = 0; i < t.size(); ++i)
        std::fprintf (f, "%s%d", i == 0 ? "\n" : (i % 24 == 0 ? ",\n" : ","), (int) t[i]);
    std::fprintf (f, "\n};\n\n");
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: ondavell-generate-vinylnoise OUTPUT.cpp\n");
        return 2;
    }
    const std::string target = argv[1], temp = target + ".part";
    std::FILE* f = std::fopen (temp.c_str(), "w");
    if (f == nullptr)
        return 1;
    std::fprintf (f, "// Generated by ondavell-generate-vinylnoise; do not edit.\n"
                     "#include \"effects/VinylNoise.h\"\n\nnamespace VinylNoise\n{\n");
    writeTable (f, "crackle", makeCrackle (VinylNoise::crackleLength));
    writeTable (f, "hiss", makeHiss (VinylNoise::hissLength));
    writeTable (f, "staticMist", makeStaticMist (VinylNoise::staticMistLength));
    std::fprintf (f, "} // namespace VinylNoise\n");
    const bool ok = std::fclose (f) == 0;
    if (! ok || std::rename (temp.c_str(), target.c_str()) != 0)
        return 1;
    return 0;
}
