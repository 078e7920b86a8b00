/*
 * Turns the horn setting into shelf coefficients and a compensating gain.
 */
#include "engines/physical/SaxHorn.h"
#include <cmath>

namespace Physique
{
void SaxHorn::design (float h, float fe) noexcept
{
    if (std::abs (h - dernier) <= 0.0001f)
        return;
    if (h > 0.001f)
    {
        // Cleared only on switching on, so a moving setting keeps the filter's running state.
        if (! actif)
            filtre.clearState();
        actif = true;
        Physique::etagereHaute (filtre, 1000.0f, std::pow (10.0f, 18.0f * h / 40.0f), 0.8f, fe);
    }
    else
        actif = false;
    dernier = h;
    gain = std::pow (10.0f, -7.0f * h / 20.0f);
}
} // namespace Physique
