/*
 * Filters a stereo signal in place with one shared set of coefficients and separate integrator
 * states per channel. Each call handles a mode change, moves the cutoff towards its target,
 * derives the coefficients and then runs the channels.
 */
#include "engines/common/FiltreStereo.h"
#include <algorithm>
#include <cmath>

namespace Sortie
{
namespace
{
struct Coefs { float k, a1, a2, a3; };

void filtrerCanal (float* x, int n, float* etat, int mode, const Coefs& c) noexcept
{
    float ic1 = etat[0], ic2 = etat[1];
    for (int i = 0; i < n; ++i)
    {
        const float v = x[i];
        const float d = v - ic2;
        const float bp = c.a1 * ic1 + c.a2 * d;
        const float lp = ic2 + c.a2 * ic1 + c.a3 * d;
        ic1 = 2.0f * bp - ic1;
        ic2 = 2.0f * lp - ic2;
        // The high-pass is what remains of the input once the damped band and the low band are
        // taken away.
        x[i] = mode == 1 ? lp : (mode == 2 ? bp : v - c.k * bp - lp);
    }
    // The states feed back into themselves, so a NaN left here would spoil every later block.
    if (! std::isfinite (ic1) || ! std::isfinite (ic2))
        ic1 = ic2 = 0.0f;
    etat[0] = ic1;
    etat[1] = ic2;
}

float borner (float x, float lo, float hi) noexcept
{
    // NaN falls to the low bound rather than slipping through std::clamp.
    return x >= lo ? (x <= hi ? x : hi) : lo;
}
} // namespace

void FiltreStereo::effacer() noexcept
{
    etatG[0] = etatG[1] = etatD[0] = etatD[1] = 0.0f;
    coupureLissee = 0.0f;
}

void FiltreStereo::traiter (float* left, float* right, int n, int modeVoulu, float cutoffHz,
                            float resonance, float sampleRate) noexcept
{
    if (modeVoulu != mode)
    {
        mode = modeVoulu;
        etatG[0] = etatG[1] = etatD[0] = etatD[1] = 0.0f;
    }
    if (mode == 0)
    {
        coupureLissee = 0.0f;
        return;
    }
    if (n <= 0 || left == nullptr || ! (sampleRate > 0.0f))
        return;

    const float cible = borner (cutoffHz, 20.0f, 20000.0f);
    // From 1000 Hz towards 2000 Hz, one call reaches 1000 * 2^0.35, about 1275 Hz. With no cutoff
    // yet, it starts on the target.
    const float fc = coupureLissee > 0.0f ? coupureLissee * std::pow (cible / coupureLissee, 0.35f) : cible;
    coupureLissee = fc;

    // The 0.45 limit keeps the tangent away from its pole at half the sample rate.
    const float g = std::tan (3.14159265358979f * std::min (0.45f * sampleRate, fc) / sampleRate);
    const float r = borner (resonance, 0.0f, 1.0f);
    Coefs c;
    c.k = 1.414f * (1.0f - r) + 0.06f * r;
    c.a1 = 1.0f / (1.0f + g * (g + c.k));
    c.a2 = g * c.a1;
    c.a3 = g * c.a2;

    filtrerCanal (left, n, etatG, mode, c);
    if (right != nullptr)
        filtrerCanal (right, n, etatD, mode, c);
}
} // namespace Sortie
