/*
 * Prepares the burst that add plays sample by sample: start designs the band-pass, levels it
 * through normalisation, then designs the body resonators and works out how long they ring. For a
 * record without noise, start returns before changing anything, so clear has to run first or an
 * earlier burst would carry on.
 */
#include "engines/dna/DNAPluckNoise.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr float kLn1000 = 6.9078f;
constexpr double kPi = 3.14159265358979323846;
} // namespace

void DNAPluckNoise::BandPass::set (float f0, float alphaDivisor, double rate) noexcept
{
    const double w0 = 2.0 * kPi * f0 / rate;
    const double alpha = std::sin (w0) / alphaDivisor;
    b0 = (float) (alpha / (1.0 + alpha));
    a1 = (float) (-2.0 * std::cos (w0) / (1.0 + alpha));
    a2 = (float) ((1.0 - alpha) / (1.0 + alpha));
    clearState();
}

void DNAPluckNoise::clear() noexcept
{
    noise = {};
    for (auto& b : body) b = {};
    bodyInUse = 0;
    envelope = decay = 0.0f;
    left = 0;
}

float DNAPluckNoise::normalisation (float colour, double rate) noexcept
{
    if (cacheColour == colour && cacheRate == rate)
        return cacheGain;
    // The probe copies the coefficients, so noise.set must already have run; its own seed leaves
    // the playing generator undisturbed.
    BandPass probe = noise;
    probe.clearState();
    uint32_t s = 19088743u;
    double sum = 0.0;
    for (int i = 0; i < 4096; ++i)
    {
        s = s * 1664525u + 1013904223u;
        const float y = probe.process ((float) (int32_t) s * 4.656612873077393e-10f);
        sum += (double) y * y;
    }
    const double mean = sum / 4096.0;
    cacheGain = mean > 0.0 ? (float) (1.0 / std::sqrt (mean)) : 1.0f;
    cacheColour = colour;
    cacheRate = rate;
    return cacheGain;
}

void DNAPluckNoise::start (const DNAParams& p, float niveauDb, float w, double rate) noexcept
{
    if (! (p.noiseDb > -199.0f && p.noiseT60Ms > 0.0f && p.noiseColorHz > 0.0f))
        return;
    const float f0 = std::min (p.noiseColorHz, (float) (0.45 * rate));
    noise.set (f0, 1.4f, rate);
    const float norm = normalisation (p.noiseColorHz, rate);
    envelope = (1.0f - w) * std::pow (10.0f, (niveauDb + p.noiseDb) / 20.0f) * norm;
    // Per-sample factor that loses 60 dB over the T60: 100 ms at 48 kHz is 4800 samples of about
    // 0.99856.
    decay = (float) std::exp (-kLn1000 / (p.noiseT60Ms / 1000.0 * rate));
    double longest = 0.0;
    bodyInUse = std::clamp (p.bodyModeCount, 0, DNAParams::MAX_BODY);
    for (int m = 0; m < bodyInUse; ++m)
    {
        const float hz = p.bodyHz[(size_t) m];
        const float q = p.bodyQ[(size_t) m] * p.bodyQScale;
        body[(size_t) m].set (std::min (hz, (float) (0.45 * rate)), 2.0f * std::max (q, 0.1f), rate);
        if (hz > 0.0f)
            longest = std::max (longest, (double) kLn1000 * q / (kPi * hz));
    }
    // Counted down only once the envelope is under 1e-7. A 200 Hz mode with q 20 rings 0.22 s, so
    // at 48 kHz this is 10618 samples. A residual share w of 1 gives a zero envelope and no burst.
    left = envelope > 0.0f ? (int) std::floor (longest * rate) + 64 : 0;
}
