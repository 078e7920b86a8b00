/*
 * Rings 88 damped rotating resonators from the mixed voices and adds a synthesised pedal noise.
 * regler() picks the decay and the keys that take input from the pedal's position, so a movement
 * given to pedale() reaches the resonators at the next regler(). traiter() then runs both parts
 * and adds the same mono sum to each channel.
 */
#include "engines/physical/PedaleTiges.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr float deuxPi = 6.28318530717958647692f;
}

void PedaleTiges::preparer (float sampleRate) noexcept
{
    frequenceEch = sampleRate > 0.0f ? sampleRate : 44100.0f;
    for (int k = 0; k < nbTouches; ++k)
    {
        // Index 48 is the 440 Hz A, and index 87 comes to 440 * 2^(39/12), about 4186 Hz.
        const double f = std::min (0.45 * frequenceEch, 440.0 * std::pow (2.0, (k - 48) / 12.0));
        omega[k] = (float) (2.0 * 3.14159265358979323846 * f / frequenceEch);
        etatA[k] = etatB[k] = 0.0f;
    }
    // No real decay equals -1, so the next regler() works out the coefficients for the new rate.
    tempsDecay = -1.0f;
    pedaleBaissee = false;
    enCours = false;
    rebonds = 0;
    filtre1.clearState();
    filtre2.clearState();
    filtre3.clearState();
}

void PedaleTiges::regler (float decay, float niveauEntree, const bool* libres) noexcept
{
    // With the pedal up, T is twice the decay: 0.5 gives 1 s, and 10 or more gives 20 s.
    const float T = pedaleBaissee ? 4.0f : (decay < 0.02f ? 0.04f : std::max (2.0f * std::min (decay, 10.0f), 0.02f));
    if (T != tempsDecay)
    {
        tempsDecay = T;
        // exp(-6.9078) is about 0.001, so a state left alone falls by 60 dB in T seconds.
        amortissement = std::exp (-6.9078f / (T * frequenceEch));
        for (int k = 0; k < nbTouches; ++k)
        {
            coefCos[k] = amortissement * std::cos (omega[k]);
            coefSin[k] = amortissement * std::sin (omega[k]);
        }
    }
    niveau = niveauEntree;
    for (int k = 0; k < nbTouches; ++k)
        actif[k] = libres[k] && pedaleBaissee && niveau > 0.0f;
}

float PedaleTiges::aleatoire() noexcept
{
    graine = (int32_t) ((uint32_t) graine * 1664525u + 1013904223u);
    return (float) graine / 2147483648.0f;
}

void PedaleTiges::pedale (bool baissee, float A) noexcept
{
    if (baissee == pedaleBaissee)
        return;
    pedaleBaissee = baissee;
    if (! (A > 0.0f))
        return;
    const float e = 1.0f + 0.12f * aleatoire();
    const float a = 0.03f * A;
    ampTon = e * a * (baissee ? 0.7f : 1.0f);
    ampBruit2 = e * a * (baissee ? 0.25f : 0.15f);
    ampBruit3 = e * a * (baissee ? 0.35f : 0.5f);
    const int l = (int) ((baissee ? 0.05f : 0.035f) * frequenceEch);
    // At least one sample, because bruitMecanique() divides by longueur.
    restant = longueur = l < 2 ? 1 : l;
    freqTon = baissee ? 75.0f : 95.0f;
    phaseTon = 0.0f;
    rebonds = baissee ? 0 : 2;
    pause = (int) (0.022f * frequenceEch);
    filtre1.design (baissee ? 320.0f : 1100.0f, 1.2f, frequenceEch);
    filtre2.design (740.0f, 25.0f, frequenceEch);
    filtre3.design (baissee ? 4500.0f : 2200.0f, 0.9f, frequenceEch);
}

float PedaleTiges::bruitMecanique() noexcept
{
    if (restant < 1)
    {
        if (rebonds < 1)
            return 0.0f;
        // Counts down the silence between bounces; a release's tone peaks run 1, 0.4, 0.16 of the
        // first.
        if (pause-- > 1)
            return 0.0f;
        rebonds -= 1;
        ampTon *= 0.4f;
        ampBruit2 *= 0.5f;
        ampBruit3 *= 0.45f;
        const int l = (int) (0.018f * frequenceEch);
        restant = longueur = l < 2 ? 1 : l;
        pause = (int) (0.016f * frequenceEch);
    }
    const float E = (float) restant / (float) longueur;
    // The pitch sinks as E falls: a 95 Hz tone heads towards 76 Hz.
    phaseTon += (0.2f * E + 0.8f) * deuxPi * freqTon / frequenceEch;
    if (phaseTon > deuxPi)
        phaseTon -= deuxPi;
    const float x = aleatoire();
    restant -= 1;
    const float y1 = filtre1.process (x);
    const float y2 = filtre2.process (x);
    const float y3 = filtre3.process (x);
    const float E2 = E * E;
    return (std::sin (phaseTon) * E2 + 0.5f * y1 * E2 * E) * ampTon + y2 * ampBruit2 * E + y3 * ampBruit3 * E2 * E2;
}

void PedaleTiges::traiter (float* left, float* right, int n) noexcept
{
    bool unActif = false;
    for (int k = 0; k < nbTouches; ++k)
        unActif = unActif || actif[k];
    if (unActif)
        enCours = true;
    const float g = (1.0f - amortissement) * niveau;
    for (int i = 0; i < n; ++i)
    {
        float somme = 0.0f;
        if (enCours)
        {
            const float x = right != nullptr ? (left[i] + right[i]) * 0.5f : left[i];
            for (int k = 0; k < nbTouches; ++k)
            {
                // A key without input still turns and decays its state, so its ring fades instead
                // of being cut.
                const float u = (actif[k] ? x * g : 0.0f) + etatA[k];
                const float b = etatB[k];
                etatA[k] = coefCos[k] * u - coefSin[k] * b;
                etatB[k] = coefSin[k] * u + coefCos[k] * b;
                somme += etatB[k];
            }
        }
        const float out = bruitMecanique() + somme;
        left[i] += out;
        if (right != nullptr)
            right[i] += out;
    }
    if (! unActif && enCours)
    {
        float m = 0.0f;
        for (int k = 0; k < nbTouches; ++k)
            m = std::max (m, std::abs (etatA[k]) + std::abs (etatB[k]));
        // Below this floor the bank is cleared and skipped until a key takes input again.
        if (m < 0.000001f)
        {
            enCours = false;
            std::fill (etatA, etatA + nbTouches, 0.0f);
            std::fill (etatB, etatB + nbTouches, 0.0f);
        }
    }
}
} // namespace Physique
