#pragma once
#include <algorithm>
#include <cmath>

namespace Physique
{
/** The acoustic piano's felt hammer: its mass and the felt's power-law stiffness for one key,
    thrown at the strings by a strike and solved sample by sample against them while it touches
    them. A plain value inside the piano; allocates nothing. Thread: audio. */
class FeltHammer
{
public:
    /** The hammer and felt of key `note`: hardness 0..1 (0.5 the key's own felt), `measured` the
        measured piano's felt, una corda 0..1 moving the hammer onto softer felt. */
    void voice (float note, float hardness, bool measured, float unaCorda) noexcept;
    /** Throws the hammer at the strings at `speed` (m/s) from their rest position. */
    void throwAt (float speed) noexcept
    {
        vitesse = speed;
        position = 0;
        echantillonsContact = 0;
        contact = true;
    }
    /** Takes the hammer off the strings at once. */
    void lift() noexcept { contact = false; }
    bool touching() const noexcept { return contact; }

    /** One sample against strings displaced by u at the striking point, whose admittance there
        is `admittance` (T the sample period): the felt's force, solved with the hammer's move
        under it; the hammer leaves once it falls back past the strings, or after `limit`
        samples of contact. */
    __attribute__ ((always_inline)) float push (float u, float T, float admittance, int limit) noexcept
    {
        float F = 0;
        const float d0 = vitesse * T + position - u;
        if (d0 > 0.0f)
        {
            const float K = feltStiffness, p = exponent;
            const float c = T * T / masse + admittance;
            float lo = 0, hi = d0 / c;
            F = std::min (0.5f * hi, K * std::pow (d0, p));
            for (int it = 0; it < 12; ++it)
            {
                const float d = std::max (0.0f, d0 - c * F);
                const float dp1 = std::pow (d, p - 1.0f);
                const float g = F - K * dp1 * d;
                if (g > 0.0f)
                    hi = F;
                else
                    lo = F;
                float Fn = F - g / (1.0f + K * p * dp1 * c);
                if (! (Fn > lo && Fn < hi))
                    Fn = 0.5f * (lo + hi);
                const bool converged = std::abs (Fn - F) < (F + 1.0f) * 1.0e-6f;
                F = Fn;
                if (converged)
                    break;
            }
        }
        vitesse -= F / masse * T;
        position += T * vitesse;
        const bool timeUp = echantillonsContact >= limit;
        ++echantillonsContact;
        if (timeUp || (vitesse < 0.0f && position - (admittance * F + u) < -0.002f))
            contact = false;
        return F;
    }

    // Read by tests.
    float speed() const noexcept { return vitesse; }
    float stiffness() const noexcept { return feltStiffness; }

private:
    float masse = 0.00297f, feltStiffness = 0, exponent = 3;
    bool contact = false;
    int echantillonsContact = 0;
    float position = 0, vitesse = 0;
};
} // namespace Physique
