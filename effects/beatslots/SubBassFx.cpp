/*
 * Adds a generated low-end signal to the input, in place, using one of four generators picked per
 * block. Setters only store values and raise a dirty flag; the next process call redesigns the
 * whole biquad bank before it touches samples. The channels are averaged and band-limited, the
 * chosen generator derives one mono signal from that, and both channels receive it before mix and
 * output gain. Filters and followers carry state between calls, so blocks have to arrive in
 * playing order.
 */
#include "effects/beatslots/SubBassFx.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <algorithm>
#include <cmath>

namespace BeatSlotsFx
{
namespace
{
/** x rounded to the nearest integer, halves to even. */
int nearest (float x) noexcept { return (int) std::nearbyint (x); }

enum class Shape { lowPass, highPass, allPass };

// Coefficients are divided by a0, so the leading denominator term is an implied 1. The all-pass
// numerator is the denominator in reverse order, which keeps the magnitude at 1 and changes phase
// alone.
void design (float& b0, float& b1, float& b2, float& a1, float& a2, Shape shape, double g, double rate) noexcept
{
    const double w0 = 2.0 * juce::MathConstants<double>::pi * g / rate;
    const double cw = std::cos (w0), sw = std::sin (w0);
    // The divisor is 2Q: 1.414 gives a Q of about 0.707, and 1.8 gives 0.9.
    const double alpha = sw / (shape == Shape::allPass ? 1.8 : 1.414);
    double nb0, nb1, nb2;
    if (shape == Shape::lowPass) { nb0 = nb2 = (1.0 - cw) / 2.0; nb1 = 1.0 - cw; }
    else if (shape == Shape::highPass) { nb0 = nb2 = (1.0 + cw) / 2.0; nb1 = -(1.0 + cw); }
    else { nb0 = 1.0 - alpha; nb1 = -2.0 * cw; nb2 = 1.0 + alpha; }
    const double a0 = 1.0 + alpha;
    b0 = (float) (nb0 / a0); b1 = (float) (nb1 / a0); b2 = (float) (nb2 / a0);
    a1 = (float) (-2.0 * cw / a0); a2 = (float) ((1.0 - alpha) / a0);
}

// Exponential, so equal knob steps are equal musical intervals: 0 gives 30 Hz, 0.4466 about 70 Hz
// and 1 gives 200 Hz.
float freqOf (float v) noexcept { return 30.0f * std::pow (6.6666665f, v); }
} // namespace

// The sign flips only on the upward crossing, once per input cycle, so it forms a square wave an
// octave down: a 60 Hz tone gives 30 Hz. The threshold, a tenth of the envelope plus a small
// floor, is hysteresis that keeps ripple near zero from adding flips.
void SubBassFx::Follower::update (float s) noexcept
{
    const float a = std::abs (s);
    level += (a - level) * (a > level ? attackCoef : releaseCoef);
    const float t = 0.1f * level + 0.00001f;
    if (s > t && polarity < 0.0f)
    {
        polarity = 1.0f;
        sign = -sign;
    }
    else if (s < -t && polarity > 0.0f)
        polarity = -1.0f;
}

void SubBassFx::setSampleRate (double rate)
{
    sampleRate = rate > 0.0 ? rate : 44100.0;
    const float sr = (float) sampleRate;
    for (auto& f : followers)
    {
        f.attackCoef = 1.0f - std::exp (-1.0f / (0.003f * sr));
        f.releaseCoef = 1.0f - std::exp (-1.0f / (0.06f * sr));
    }
    dirty = true;
}

void SubBassFx::setParam (int index, float value)
{
    if (index < 0 || index > 6) return;
    values[index] = std::clamp (value, 0.0f, 1.0f);
    dirty = true;
}

void SubBassFx::updateCoefficients() noexcept
{
    const double f = freqOf (values[2]);
    const double top = 0.45 * sampleRate;
    // Multiples of f are held below Nyquist, beyond which the design no longer gives stable
    // sections.
    const auto at = [top] (double g) { return g < 5.0 ? 5.0 : std::min (g, top); };
    const auto set = [this] (int index, Shape shape, double g) {
        auto& s = sections[(size_t) index];
        design (s.b0, s.b1, s.b2, s.a1, s.a2, shape, g, sampleRate);
    };
    set (0, Shape::highPass, std::min (20.0, top));
    for (int i : { 1, 2 }) set (i, Shape::lowPass, at (f));
    for (int i : { 3, 4 }) set (i, Shape::highPass, at (1.5 * f));
    set (5, Shape::lowPass, at (6.0 * f));
    set (6, Shape::highPass, at (f));
    set (7, Shape::lowPass, at (2.0 * f));
    for (int i : { 8, 9 }) set (i, Shape::lowPass, at (0.6 * f));
    for (int i = 10; i < 18; ++i) set (i, Shape::allPass, at (f));
    // Gives 2..8, so the Phased loop stays within sections 10..17; a value of 0.5 gives 2 + 3 = 5.
    allpassCount = 2 + nearest (6.0f * values[3]);
}

void SubBassFx::process (float* left, float* right, int n, double, double)
{
    juce::ScopedNoDenormals noDenormals;
    if (dirty)
    {
        updateCoefficients();
        dirty = false;
    }
    const int m = nearest (3.0f * values[0]);
    const float character = values[3];
    const float gain = std::pow (10.0f, (values[4] - 0.5f) * 24.0f / 20.0f);
    const float drive = 9.0f * character + 1.0f;
    const float norm = std::tanh (drive);
    const float e = 1.0f - 0.7f * character;
    const float k = 1.0f - 0.35f * character;
    const bool listen = values[5] >= 0.5f;
    const float amount = values[1], mix = values[6];
    auto& s = sections;
    for (int i = 0; i < n; ++i)
    {
        const float xL = left[i];
        const float xR = right != nullptr ? right[i] : xL;
        const float mono = (xL + xR) * 0.5f;
        // Runs in every mode, so these three filters are up to date when the mode changes.
        const float low = s[2].process (s[1].process (s[0].process (mono)));
        float w = 0.0f;
        switch (m)
        {
            case 0:
                // Saturation creates harmonics; the two high-passes at 1.5 f then reduce the
                // fundamental and the low-pass at 6 f trims the top.
                w = 1.5f * s[5].process (s[4].process (s[3].process (std::tanh (low * drive) / norm)));
                break;
            case 1:
            {
                const float band = s[7].process (s[6].process (mono));
                followers[0].update (low);
                followers[1].update (band);
                float v = followers[0].level * followers[0].sign + 0.5f * followers[1].level * followers[1].sign;
                v = v + (std::tanh (2.5f * v) - v) * character;
                w = 1.4f * s[9].process (s[8].process (v));
                break;
            }
            case 2:
            {
                followers[0].update (low);
                const float lv = followers[0].level;
                // An exponent below 1 lifts quiet notes: at character 1, a level of 0.01 becomes
                // 0.01^0.3 * 0.65, about 0.16. The cutoff turns near-silence into 0 before that
                // curve can raise it.
                const float d = lv <= 0.000001f ? 0.0f : followers[0].sign * std::pow (lv, e) * k;
                w = 1.2f * s[9].process (s[8].process (d));
                break;
            }
            default:
            {
                float a = low;
                for (int j = 0; j < allpassCount; ++j) a = s[(size_t) (10 + j)].process (a);
                // The difference vanishes where the all-pass chain leaves the phase unchanged and
                // is largest where it inverts it.
                w = a - low;
                break;
            }
        }
        const auto out = [&] (float x) {
            // Listen removes the input from the wet side only; mix still blends it back, so
            // hearing w alone needs mix at 1.
            const float v = listen ? w : x + amount * w;
            return (x + (v - x) * mix) * gain;
        };
        left[i] = out (xL);
        if (right != nullptr) right[i] = out (xR);
    }
}

juce::String SubBassFx::displayFor (int index, float value)
{
    switch (index)
    {
        case 0:
        {
            static const char* const names[4] = { "Punchy", "Warm", "Deep", "Phased" };
            return names[std::clamp (nearest (3.0f * value), 0, 3)];
        }
        case 2: return juce::String (nearest (value < 0.0f ? 30.0f : freqOf (std::min (value, 1.0f)))) + " Hz";
        case 4:
        {
            const float db = (value - 0.5f) * 24.0f;
            return (db >= 0.0f ? "+" : "") + juce::String (db, 1) + " dB";
        }
        case 5: return value >= 0.5f ? "On" : "Off";
        default: return juce::String (nearest (100.0f * value)) + " %";
    }
}
} // namespace BeatSlotsFx
