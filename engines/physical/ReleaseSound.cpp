/*
 * Strikes a tuned copy of object A and renders its first samples ahead, to measure how loud they
 * will be under the envelope. The playback gain comes from that measure and from the output power
 * followed by addTo, so the power must have been followed before the key is released. Playback
 * starts only once the buffer and gain are ready.
 */
#include "engines/physical/ReleaseSound.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
float clamp01 (float x) noexcept { return std::min (std::max (x, 0.0f), 1.0f); }
} // namespace

void ReleaseSound::demarrer (const Reglages& r, float frequenceA, float timbre, float gainA, float sr) noexcept
{
    // An empty buffer or near-silent output starts nothing; the later division by the buffer's
    // size relies on this.
    if (! (r.epRelLevel > 0.0f && r.A.on && ! rendered.empty() && std::sqrt (puissance) >= 1e-6f))
        return;
    constexpr float twoPi = 6.28318530717958647692f;
    objectC.effacerSignal();
    objectC.invaliderCle();
    const float hitA = clamp01 (r.A.hit + (1.0f - r.A.hit) * timbre * r.timbreHit);
    objectC.accorder (r.A, frequenceA, sr, hitA, r.release, false, nullptr, 0, 0, 0);
    const float hs = clamp01 (r.malletStiff - 0.8f * 0.32677165f * r.malletVel);
    // The strike lasts from 6 ms down to 0.15 ms as hardness or bell rises: 288 to 7 samples at 48
    // kHz.
    const int Lr = std::max (2, (int) (0.006f * std::pow (0.025f, clamp01 (r.epRelBell) * (1.0f - hs) + hs) * sr));
    // Dividing by the length keeps the pulse's sum the same for short and long strikes.
    const float Ar = r.malletLevel * r.forceMarteau * 0.17550686f * 2.0f / (float) Lr;
    const float kMicro = 12.0f * r.pickupBark * r.pickupBark + 1.0f;
    const FormeMicro fm = formeMicro (r, kMicro);
    const float aRel = std::max (r.epRelAttack, 1e-5f), ddRel = std::max (r.epRelDecay, 1e-4f);
    const float pw = std::exp2 (std::clamp (r.epRelCurve, -1.0f, 1.0f));
    double E = 0.0;
    for (size_t j = 0; j < rendered.size(); ++j)
    {
        const float e = (int) j < Lr ? (1.0f - std::cos (twoPi * (float) j / (float) Lr)) * Ar : 0.0f;
        float smp = objectC.traiter (e, 0.0f);
        // With the magnet not allowed, micro needs no state carried between samples, so fresh
        // zeros do.
        float previous = 0, magnet = 0;
        if (r.pickupBark > 0.001f)
            smp = micro (smp, previous, magnet, r, fm, false, 0, 0, 0, 0, 0);
        smp *= gainA;
        // Stored without the envelope, which addTo applies at playback; only the energy sum
        // includes it.
        rendered[j] = smp;
        const float t = (float) j / sr;
        const float w = (1.0f - std::exp (-t / aRel)) * std::exp (-std::pow (t / ddRel, pw));
        E += (double) (smp * w) * (double) (smp * w);
    }
    const float rms = (float) std::sqrt (E / (double) rendered.size());
    if (rms >= 1e-9f)
    {
        // With power 0.04, level 0.5 and rms 0.01 the gain is 0.2 * 0.5 / 0.01 = 10.
        gain = std::sqrt (puissance) * r.epRelLevel / rms;
        position = 0;
        actif = true;
    }
}
} // namespace Physique
