/*
 * Filters one sample at a time with a model picked from a fixed table. A caller looks up a Type,
 * and process limits the cutoff, dispatches on its kind and returns the output; ladder entries
 * pass through unchanged. The models keep their memory in the members between samples, and cascade
 * and crush share the first ic1/ic2 slot, so a change of type without reset can start from the old
 * model's state. A non-finite output clears the state and gives 0 for that sample.
 */
#include "engines/synth/FiltresSynth.h"
#include <algorithm>
#include <cmath>

namespace FiltresSynth
{
namespace
{
constexpr float pi = 3.14159265358979f;

// Butterworth stage Q values of the 2-, 4- and 6-pole cascades.
constexpr float qBw[3][3] = { { 0.7071f, 0.0f, 0.0f },
                              { 0.5412f, 1.3066f, 0.0f },
                              { 0.5176f, 0.7071f, 1.9319f } };

inline float roundHalfAway (float v) noexcept { return std::round (v); }

inline bool finite (float v) noexcept { return std::isfinite (v); }
} // namespace

// Ids here equal positions, but type() compares ids, so reordering rows does not change what an id
// selects. The first row is also the fallback for unknown ids.
const std::vector<Type>& types()
{
    static const std::vector<Type> table {
        { 0, "Analog", "Ladder 24", kindLadder, lowPass, 4 },
        { 1, "Classic", "Low-pass 6", kindClassic, lowPass, 1 },
        { 2, "Classic", "Low-pass 12", kindClassic, lowPass, 2 },
        { 3, "Classic", "Low-pass 24", kindClassic, lowPass, 4 },
        { 4, "Classic", "Low-pass 36", kindClassic, lowPass, 6 },
        { 5, "Classic", "Band-pass 12", kindClassic, bandPass, 2 },
        { 6, "Classic", "Band-pass 24", kindClassic, bandPass, 4 },
        { 7, "Classic", "Band-pass 36", kindClassic, bandPass, 6 },
        { 8, "Classic", "High-pass 6", kindClassic, highPass, 1 },
        { 9, "Classic", "High-pass 12", kindClassic, highPass, 2 },
        { 10, "Classic", "High-pass 24", kindClassic, highPass, 4 },
        { 11, "Classic", "High-pass 36", kindClassic, highPass, 6 },
        { 12, "Classic", "Notch 12", kindClassic, notch, 2 },
        { 13, "Classic", "Notch 24", kindClassic, notch, 4 },
        { 14, "Classic", "Notch 36", kindClassic, notch, 6 },
        { 15, "Classic", "All-pass 12", kindClassic, allPass, 2 },
        { 16, "Classic", "All-pass 24", kindClassic, allPass, 4 },
        { 17, "Classic", "All-pass 36", kindClassic, allPass, 6 },
        { 18, "Analog", "Ladder 12", kindLadder, lowPass, 2 },
        { 19, "Analog", "MS-20 Low-pass", kindMs20, lowPass, 2 },
        { 20, "Analog", "MS-20 High-pass", kindMs20, highPass, 2 },
        { 21, "Analog", "MS-20 Band-pass", kindMs20, bandPass, 2 },
        { 22, "Analog", "MS-20 Notch", kindMs20, notch, 2 },
        { 23, "LoFi", "Decimate", kindDecimator, lowPass, 0 },
        { 24, "LoFi", "Crush LP", kindCrush, lowPass, 2 },
    };
    return table;
}

const Type& type (int id)
{
    const auto& t = types();
    for (const auto& e : t)
        if (e.id == id)
            return e;
    return t.front();
}

void Multimode::setSampleRate (double sr) noexcept
{
    // The floor keeps the divisions by sampleRate defined; a NaN also becomes 1, because std::max
    // returns its first argument when the comparison is false.
    sampleRate = (float) std::max (1.0, sr);
}

void Multimode::reset() noexcept
{
    for (int j = 0; j < 3; ++j) ic1[j] = ic2[j] = 0.0f;
    onePole = s0 = s1 = p0 = p1 = 0.0f;
    held = decimPhase = 0.0f;
}

void Multimode::sanitise() noexcept
{
    // A state that left the finite range (a non-finite input, an unstable solve) is cleared so
    // that the filter recovers on the next sample instead of carrying NaN for ever.
    bool ok = finite (onePole) && finite (s0) && finite (s1) && finite (p0) && finite (p1)
           && finite (held) && finite (decimPhase);
    for (int j = 0; j < 3; ++j) ok = ok && finite (ic1[j]) && finite (ic2[j]);
    if (! ok)
        reset();
}

float Multimode::process (float x, const Type& t, float fc, float r, float drive) noexcept
{
    // The upper limit keeps the tangent below its pole at half the rate: at 44,100 Hz the cutoff
    // stops at 19,845 Hz.
    const float f = fc < 10.0f || ! finite (fc) ? 10.0f : std::min (fc, 0.45f * sampleRate);
    float y = x;
    switch (t.kind)
    {
        case kindClassic:
        {
            const float g = std::tan (pi * f / sampleRate);
            if (t.poles == 1)
            {
                // Trapezoidal one-pole step without iteration. With g = 1, state 0 and input 1, v
                // and lp are 0.5 and the state becomes 1; the next input of 1 gives lp = 1.
                const float v = (x - onePole) * g / (1.0f + g);
                const float lp = onePole + v;
                onePole = lp + v;
                y = t.mode == highPass ? x - lp : lp;
            }
            else
            {
                y = cascade (x, t.mode, t.poles, g, r);
            }
            break;
        }
        case kindMs20:      y = ms20 (x, t.mode, f, r, drive); break;
        case kindDecimator: y = decimate (x, f, r); break;
        case kindCrush:     y = crush (x, std::tan (pi * f / sampleRate), r); break;
        default:            return x;
    }
    if (! finite (y))
    {
        reset();
        return 0.0f;
    }
    return y;
}

float Multimode::cascade (float in, int mode, int poles, float g, float r) noexcept
{
    const int stages = std::max (1, poles / 2);
    const int row = std::min (stages, 3) - 1;
    const int used = poles >= 6 ? 3 : (poles >= 4 ? 2 : 1);
    float x = in;
    for (int j = 0; j < used; ++j)
    {
        float q = qBw[row][j];
        // The resonance goes to the last stage only, as j equals row there: r = 0.5 adds 6 to its
        // Q.
        if (j == row)
            q += 24.0f * r * r;
        const float k = 1.0f / q;
        const float a1 = 1.0f / (1.0f + g * (g + k));
        const float a2 = g * a1;
        const float a3 = g * a2;
        const float e = x - ic2[j];
        const float band = a1 * ic1[j] + a2 * e;
        const float low = ic2[j] + a2 * ic1[j] + a3 * e;
        // Both states advance by the trapezoidal rule, twice the output minus the old state, and
        // must do so after band and low are computed.
        ic1[j] = 2.0f * band - ic1[j];
        ic2[j] = 2.0f * low - ic2[j];
        switch (mode)
        {
            case lowPass:  x = low; break;
            case bandPass: x = k * band; break;
            case highPass: x = x - k * band - low; break;
            case notch:    x = x - k * band; break;
            case allPass:  x = x - 2.0f * k * band; break;
            default:       x = low; break;
        }
    }
    return x;
}

float Multimode::ms20 (float x, int mode, float f, float r, float drive) noexcept
{
    // Cutoff warping (limits L to [0.000907, 0.6342] and gives g = tan(pi L / 2)).
    const float L = f / (sampleRate * 0.5f);
    // t is a logarithmic position that the next line turns back into L, so the detour matters at
    // the limits: at 44,100 Hz they are about 20 Hz and 13,985 Hz. In between, 1000 Hz gives g of
    // about 0.0714.
    const float t = L < 1e-5f ? -0.64345086f : 1.0f + std::log (std::min (0.99f, L)) / 7.005336f;
    const float g = t < 0.0f ? std::tan (1.4247583e-3f)
                             : std::tan ((pi * 0.5f) * std::exp (-7.005336f * (1.0f - std::min (t, 0.935f))));
    const float k = 2.0f * std::clamp (r, 0.0f, 1.0f);
    gMs = g; twoG = 2.0f * g; kMs = k;

    const float d = std::max (drive, 1.0f);
    const float xin = x * d;

    // Every mode is f0 = tanh(a0 - s0 - c), f1 = tanh(s0 - s1 + c + a1), c = clamp(k' w, -1, 1),
    // w = s1 + wx; only the constants differ.
    float kp = k, a0 = xin, a1 = 0.0f, wx = 0.0f;
    switch (mode)
    {
        case bandPass: kp = 0.95f * k; a0 = -xin; a1 = xin; break;
        case highPass: kp = 0.85f * k; a0 = 0.0f; a1 = -xin; wx = xin; break;
        case notch:    kp = k; a0 = -xin; a1 = xin; break;
        default: break;
    }

    auto cOf = [&] (float w) { return std::clamp (kp * w, -1.0f, 1.0f); };
    const float cp = cOf (p1 + wx);
    const float f0p = std::tanh (a0 - p0 - cp);
    const float f1p = std::tanh (p0 - p1 + cp + a1);

    // Newton iteration on the implicit trapezoidal step u = p + g (f(p) + f(u)), started from the
    // previous state; at most six rounds bound the cost per sample.
    float u0 = s0, u1 = s1;
    for (int it = 0; it < 6; ++it)
    {
        const float w = u1 + wx;
        const float c = cOf (w);
        // Where the clamp saturates the feedback is constant, so its slope is 0.
        const float dc = std::abs (kp * w) <= 1.0f ? kp : 0.0f;
        const float f0 = std::tanh (a0 - u0 - c);
        const float f1 = std::tanh (u0 - u1 + c + a1);
        const float F0 = u0 - p0 - g * (f0p + f0);
        const float F1 = u1 - p1 - g * (f1p + f1);
        if (std::abs (F0) + std::abs (F1) < 1e-7f)
            break;
        const float d0 = 1.0f - f0 * f0, d1 = 1.0f - f1 * f1;
        const float j00 = 1.0f + g * d0;
        const float j01 = g * d0 * dc;
        const float j10 = -g * d1;
        const float j11 = 1.0f + g * d1 * (1.0f - dc);
        const float det = j00 * j11 - j01 * j10;
        // A vanishing determinant has no Newton step: keep the best estimate so far.
        if (! (std::abs (det) > 1e-12f) || ! finite (det))
            break;
        const float inv = 1.0f / det;
        const float n0 = u0 - (j11 * F0 - j01 * F1) * inv;
        const float n1 = u1 - (-j10 * F0 + j00 * F1) * inv;
        if (! finite (n0) || ! finite (n1))
            break;
        u0 = n0; u1 = n1;
    }
    // Both pairs are set before sanitise() so that a reset clears them together, and y is read
    // afterwards from the checked s1.
    s0 = p0 = u0;
    s1 = p1 = u1;
    sanitise();

    float y;
    switch (mode)
    {
        // For a constant input the high-pass settles at s1 = -xin, giving 0, and the notch at s1 =
        // 0, giving xin.
        case highPass: y = xin + s1; break;
        case notch:    y = xin - s1; break;
        default:       y = s1; break;
    }
    return drive > 1.0f ? y / std::sqrt (d) : y;
}

float Multimode::decimate (float x, float f, float r) noexcept
{
    // A new sample is taken about 2 f times a second: 1000 Hz at a rate of 44,100 Hz adds about
    // 0.045 per sample, so a value is held for about 22 samples.
    decimPhase += 2.0f * f / sampleRate;
    if (decimPhase >= 1.0f)
    {
        decimPhase -= std::floor (decimPhase);
        held = x;
    }
    // r = 0 gives 16 bits and r = 1 gives 3, where scale is 4 and the output moves in steps of
    // 0.25.
    const float bits = std::max (16.0f - 13.0f * r, 1.0f);
    const float scale = std::exp2 (bits - 1.0f);
    return roundHalfAway (std::clamp (held, -1.0f, 1.0f) * scale) / scale;
}

float Multimode::crush (float x, float g, float r) noexcept
{
    const float q = 24.0f * r * r + 0.7071f;
    const float k = 1.0f / q;
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float e = x - ic2[0];
    const float band = a1 * ic1[0] + a2 * e;
    const float low = ic2[0] + a2 * ic1[0] + a3 * e;
    ic1[0] = 2.0f * band - ic1[0];
    ic2[0] = 2.0f * low - ic2[0];
    // The clip and the rounding to 1/128 come after the state update, so they do not feed back:
    // 0.3 becomes 38/128 = 0.296875.
    if (low < -1.0f) return -1.0f;
    return roundHalfAway (std::min (low, 1.0f) * 128.0f) / 128.0f;
}
} // namespace FiltresSynth
