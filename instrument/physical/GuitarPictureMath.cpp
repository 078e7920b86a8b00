/*
 * Computes the times, ratios and amplitudes behind the guitar drawings, without any state.
 * `ringTime` yields the T that the time functions take; T is a divisor in the decays, so it must
 * stay above 0.
 */
#include "instrument/physical/GuitarPictureMath.h"
#include "engines/physical/CaisseGuitare.h"
#include <algorithm>
#include <cmath>

namespace GuitarPictureMath
{
float ringTime (float decay) noexcept { return 0.3f * std::pow (100.0f, std::clamp (decay, 0.0f, 1.0f)); }

float shownSpan (float T) noexcept { return 0.6f * T < 1.0f ? 1.0f : std::min (0.6f * T, 12.0f); }

float highsRingTime (float T, float damping) noexcept { return T * (0.6f - 0.5f * damping); }

// An exponent of -3 is 60 dB in amplitude: at t = 0.6 T the result is 0.001.
float knock (float t, float T) noexcept { return std::pow (10.0f, -3.0f * t / (0.6f * T)); }

float noteEnvelope (float t, float T, float angle, float beat) noexcept
{
    const float a = angle * juce::MathConstants<float>::halfPi, s = std::sin (a), c = std::cos (a);
    const float g = std::pow (10.0f, -3.0f * t / T);
    // `beat` sets both depth and speed. At 1 the swell runs at 0.4 Hz and dips to 0.65 after 1.25
    // s; at 0 it stays at 1.
    const float m = 1.0f - 0.35f * beat * (1.0f - std::cos (juce::MathConstants<float>::twoPi * 0.4f * beat * t)) / 2.0f;
    // The divisor is the mix's own value at t = 0, which makes the envelope start at 1 for each
    // angle in 0..1.
    return std::clamp ((c * knock (t, T) + 0.55f * s * g) * m / (c + 0.55f * s), 0.0f, 1.0f);
}

float stretchedRatio (int n, float stiff) noexcept
{
    const float B = 0.016f * stiff * stiff, k = (float) n;
    // Dividing by sqrt (1 + B) keeps partial 1 at exactly 1. With stiff = 1, partial 10 lands near
    // 16.0 instead of 10.
    return k * std::sqrt (1.0f + B * k * k) / std::sqrt (1.0f + B);
}

float partialHeight (int n, float position, float damping) noexcept
{
    // Position 1 means the middle of the string: there the sine vanishes for even partials, and
    // the 0.25 floor keeps their bars visible.
    const float k = (float) n, p = position / 2.0f;
    return std::pow (k, -0.55f) * (0.25f + 0.75f * std::abs (std::sin (k * juce::MathConstants<float>::pi * p)))
         * std::exp (-0.1f * k * damping);
}

const char* angleCaption (float angle) noexcept
{
    if (angle < 0.35f)
        return "into the top: short, knocked";
    if (angle > 0.65f)
        return "along the top: long, it sings";
    return "between: a knock, then it sings";
}

float bodySizeFactor (float size) noexcept { return std::exp2 ((0.5f - size) * 0.8f); }

float bodyResponse (float f, int body, float size, float air, float top, float mix) noexcept
{
    const int kind = body >= 1 && body <= 3 ? body : 0;
    const float s = bodySizeFactor (size), fc = 150.0f * s;
    const float hp = f < fc ? (f / fc) * (f / fc) : 1.0f;
    float a = (1.0f - mix) + mix * hp;
    // With no body in the mix `a` is exactly 1, the dry string, and the modes can be skipped.
    if (mix == 0.0f)
        return a;
    const auto* modes = Physique::CaisseGuitare::modes (kind);
    for (int i = 0; i < 24; ++i)
    {
        const auto& m = modes[i];
        const float fs = m.hz * s;
        // Group 1 follows TOP by up to 6 dB either way, group 0 follows AIR by up to 7 dB; other
        // groups keep their table level.
        const float g = m.db + (m.groupe == 1 ? (top - 0.5f) * 12.0f : m.groupe == 0 ? (air - 0.5f) * 14.0f : 0.0f);
        // Zero at the mode's own frequency, where the resonance adds its full height.
        const float x = m.q * (f / fs - fs / f);
        a += 6.0f * mix * std::pow (10.0f, g / 20.0f) / std::sqrt (1.0f + x * x);
    }
    return a;
}
} // namespace GuitarPictureMath
