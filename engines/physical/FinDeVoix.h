#pragma once

namespace Physique
{
/** How many samples a released objects, sax, wind or guitar model stays under its silence floor
    before its voice ends, and before a mono note no longer glides in from its pitch: 50 ms. */
inline int gardeSilenceFixe (float tauxEch) noexcept
{
    return (int) (0.05f * tauxEch);
}
} // namespace Physique
