/*
 * Allocates, clears and resamples the circular delay lines, whose power-of-two length lets an
 * index wrap with a bit mask.
 */
#include "engines/physical/WindBore.h"
#include "engines/physical/Biquad.h"
#include <algorithm>

namespace Physique
{
void WindBore::prepare (float sr)
{
    int L = 16;
    // At 44100 the line needs 2450 + 16 = 2466 samples, so L doubles up to 4096.
    while (L < (int) (sr / 18.0f) + 16)
        L *= 2;
    tube.assign ((size_t) L, 0.0f);
    jet.assign ((size_t) L, 0.0f);
    masqueTube = masqueJet = L - 1;
    tampon.assign ((size_t) L + 1, 0.0f);
    ecritureTube = ecritureJet = 0;
}

void WindBore::clear() noexcept
{
    std::fill (tube.begin(), tube.end(), 0.0f);
    std::fill (jet.begin(), jet.end(), 0.0f);
    ecritureTube = ecritureJet = 0;
}

void WindBore::stretch (float from, float to) noexcept
{
    if (from < 2.0f || to < 2.0f)
        return;
    const int m = std::min (masqueTube - 8, (int) to + 4);
    if (m <= 0 || m >= (int) tampon.size())
        return;
    // Going from 100 to 200 gives 0.5: the new sample 10 steps back is read 5 steps back.
    const float rapport = from / to;
    const float ceiling = (float) (masqueTube - 4);
    for (int k = 1; k <= m; ++k)
    {
        const float x = (float) k * rapport;
        tampon[(size_t) k] = lireLagrange (tube.data(), masqueTube, ecritureTube, x >= 1.0f ? (x <= ceiling ? x : ceiling) : 1.0f);
    }
    // Copied back only now, since the loop above still reads the old contents.
    for (int k = 1; k <= m; ++k)
        tube[(size_t) ((ecritureTube - k) & masqueTube)] = tampon[(size_t) k];
}
} // namespace Physique
