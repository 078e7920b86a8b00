#pragma once
#include <algorithm>

namespace Physique
{
/** How many samples a released wind model (flute, brass, sax) stays under the silence floor
    before its voice ends: four periods of the note it plays, at least 10 ms and at most 50 ms.
    A tail at the note's pitch cannot look silent for that long while it still sounds, and a
    high note is not kept rendering nothing for the whole 50 ms a low one needs. */
inline int gardeSilenceVent (float tauxEch, float frequence) noexcept
{
    const float periodes = frequence > 0.0f ? 4.0f * tauxEch / frequence : 0.05f * tauxEch;
    return (int) std::clamp (periodes, 0.01f * tauxEch, 0.05f * tauxEch);
}
/** The same for the models that do not ring at one pitch (the guitar, the objects): 50 ms. */
inline int gardeSilenceFixe (float tauxEch) noexcept
{
    return (int) (0.05f * tauxEch);
}
} // namespace Physique
