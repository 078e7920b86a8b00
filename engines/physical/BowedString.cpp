/*
 * Manages the bowed string's two delay lines and splits the loop between them at the bow. tune
 * sets the delays and losses that step then reads, and allocate must come before step.
 */
#include "engines/physical/BowedString.h"
#include "engines/physical/GuideOnde.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
void BowedString::allocate()
{
    bowMemory = ZeroedPages (2 * (size_t) GuideOnde::taille * sizeof (float));
    ligneSillet = static_cast<float*> (bowMemory.get());
    ligneChevalet = ligneSillet + GuideOnde::taille;
    bowLinesClean = true;
}

void BowedString::clear() noexcept
{
    // step marks the lines as used, so clearing an untouched string skips the fill.
    if (isAllocated() && ! bowLinesClean)
        std::fill (ligneSillet, ligneSillet + 2 * GuideOnde::taille, 0.0f);
    bowLinesClean = true;
    etatChevalet = 0.0f;
}

void BowedString::tune (float material, float f0, float sr, float N, float p, float D) noexcept
{
    const float bf = material < 0.0f ? 0.6f : 0.6f * std::pow (0.08f, std::min (1.0f, material));
    coefChevalet = bf;
    const float w = 6.28318530717958647692f * f0 / sr;
    const float bridgeDelay = std::atan2 (bf * std::sin (w), 1.0f - bf * std::cos (w)) / std::max (w, 1e-4f);
    const float P = std::max (N - bridgeDelay, 4.0f);
    // p = 0 bows the middle and p = 1 bows at 0.04 of the loop from the bridge.
    const float beta = std::min (std::max (0.5f - 0.46f * p, 0.02f), 0.5f);
    retardChevalet = std::clamp (P * beta, 1.0f, 8188.0f);
    retardSillet = std::clamp (P - retardChevalet, 1.0f, 8188.0f);
    // One pass lasts N / sr seconds, so the wave falls by 60 dB in D seconds.
    perteArchet = std::pow (10.0f, -3.0f * N / (std::max (0.01f, D) * sr));
}
} // namespace Physique
