/*
 * Turns an object's output into a buzz by measuring how far it passes a contact threshold and
 * shaping that excess according to the kind. accorder and reglerNez prepare coefficients, then
 * traiter runs once per sample and returns only the difference to add. Kinds 0 and 1 share the
 * band filter states, and kind 2 uses its own resonators; periode must be kept up to date by the
 * owner.
 */
#include "engines/physical/Frisement.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr float deuxPi = 6.28318530717958647692f;
}

void Frisement::accorder (int kind, float tone, float sr) noexcept
{
    // The cache holds the rate too: a new rate redesigns the coefficients.
    if (kind == typeCache && std::abs (tone - timbreCache) < 0.002f && sr == tauxCache)
        return;
    typeCache = kind;
    timbreCache = tone;
    tauxCache = sr;
    const float t = std::clamp (tone, 0.0f, 1.0f);
    // The two one-pole corners frame a band: the upper runs from 1500 to 12000 Hz and the lower
    // from 300 to about 2000 Hz as tone goes from 0 to 1.
    coefHaut = 1.0f - std::exp (-deuxPi * std::min (0.45f * sr, 1500.0f * std::exp2 (3.0f * t)) / sr);
    coefBas = 1.0f - std::exp (-deuxPi * std::min (0.45f * sr, 300.0f * std::pow (6.67f, t)) / sr);
    static const float mult[4] = { 1.0f, 1.71f, 2.53f, 3.48f };
    static const float durees[4] = { 0.06f, 0.045f, 0.035f, 0.025f };
    const float B = 1200.0f * std::exp2 (2.0f * t);
    for (int k = 0; k < 4; ++k)
    {
        const float w = deuxPi * std::min (0.45f * sr, B * mult[k]) / sr;
        // exp(-6.9078) is 0.001, so each resonator falls by 60 dB in its listed duration.
        const float r = std::exp (-6.9078f / (durees[k] * sr));
        coefA[k] = r * std::cos (w);
        coefB[k] = r * std::sin (w);
    }
    gainResonateurs = 1.0f - std::exp (-6.9078f / (0.06f * sr));
    relache = std::exp (-1.0f / (0.05f * sr));
    lissage = 1.0f - std::exp (-1.0f / (0.02f * sr));
}

void Frisement::reglerNez (float amount, float hz, float sr) noexcept
{
    nez = std::clamp (amount, 0.0f, 1.0f);
    // Minus 1 because the band is added to the dry signal: at full nose, 5.62 - 1 = 4.62; at 0 it
    // adds nothing.
    gainNez = std::pow (10.0f, 15.0f * nez / 20.0f) - 1.0f;
    const float F = hz < 50.0f ? 50.0f : std::min (hz, 0.45f * sr);
    nez1.design (0.53333f * F, 2.0f, sr);
    nez2.design (0.70667f * F, 2.0f, sr);
    nez3.design (F, 4.0f, sr);
}

float Frisement::traiter (float x, float A, float h, int kind) noexcept
{
    const float v = (kind == 2 ? std::abs (x) : x) - h;
    float e = std::clamp (v, 0.0f, 2.0f);
    const float ep = exces;
    exces = e;
    if (kind == 1)
    {
        e *= aleaSigne (graine);
        passeBas += (e - passeBas) * coefBas;
        passeBande += ((e - passeBas) - passeBande) * coefHaut;
        return 2.5f * A * passeBande;
    }
    if (kind == 2)
    {
        // Only a rise of the excess strikes the resonators; a held contact adds nothing.
        const float d = std::max (e - ep, 0.0f);
        float somme = 0.0f;
        for (int k = 0; k < 4; ++k)
        {
            // Computed before re changes, because the rotation needs both old values.
            const float nouveau = coefB[k] * re[k] + coefA[k] * im[k];
            re[k] = coefA[k] * re[k] - coefB[k] * im[k] + d;
            im[k] = nouveau;
            somme += nouveau;
        }
        return 200.0f * A * gainResonateurs * somme;
    }
    passeBas += (e - passeBas) * coefBas;
    passeBande += ((e - passeBas) - passeBande) * coefHaut;
    const float ax = std::abs (x);
    enveloppe = ax > enveloppe ? ax : enveloppe * relache;
    float D = 0.0f;
    // D is the envelope's place between h and 1 on a log scale: h = 0.1 and an envelope of 0.316
    // give 0.5.
    if (enveloppe > h)
        D = std::min (std::log (enveloppe / h) / std::log (std::max (1.0f / h, 1.5f)), 1.0f);
    retardLisse += (0.12f * D + 0.03f - retardLisse) * lissage;
    ligne[index] = x;
    const float pos = (float) index - retardLisse * periode + 4096.0f;
    const int i0 = (int) pos;
    const float fr = pos - (float) i0;
    const float a = ligne[i0 & 4095], b = ligne[(i0 + 1) & 4095];
    const float R = a + (b - a) * fr;
    index = (index + 1) & 4095;
    const float Q = std::min (4.0f * D, 1.0f) * 0.85f * A;
    // Keeps the squared weights of direct and delayed signal summing to 1.
    const float S = 1.0f / std::sqrt (Q * Q + 1.0f);
    float y = 0.8f * A * passeBande + S * x - Q * S * R;
    const float g1 = -0.92f * std::min (1.0f, 3.0f * A) * std::min (1.0f, 2.0f * nez);
    y += g1 * nez1.process (y);
    y += g1 * nez2.process (y);
    y += std::min (1.0f, 3.0f * A) * gainNez * nez3.process (y);
    return y - x;
}
} // namespace Physique
