/*
 * Compares captured tables, picks the partial that carries the played pitch, and resets the
 * player's edits. Counts are clamped to the array sizes before use, so an out-of-range count
 * cannot lead outside them.
 */
#include "engines/physical/TableCapturee.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace Physique
{
bool TableCapturee::memeContenu (const TableCapturee& o) const noexcept
{
    if (count != o.count || hitCount != o.hitCount || std::memcmp (&root, &o.root, 4) != 0
        || std::memcmp (&ring, &o.ring, 4) != 0 || std::strncmp (name, o.name, sizeof (name)) != 0)
        return false;
    const size_t n = (size_t) std::clamp (count, 0, 32) * 4, h = (size_t) std::clamp (hitCount, 0, 3072) * 4;
    return std::memcmp (ratios, o.ratios, n) == 0 && std::memcmp (rings, o.rings, n) == 0
        && std::memcmp (levels, o.levels, n) == 0 && std::memcmp (hit, o.hit, h) == 0;
}

void RetouchesCapture::toutAZero() noexcept
{
    for (size_t i = 0; i < 32; ++i)
    {
        editLevel[i].store (0.0f);
        editRing[i].store (0.0f);
        editTune[i].store (0.0f);
        editMute[i].store (0);
    }
    // Raised after the stores, so a reader that sees the new version no longer finds the values
    // from before the reset.
    version.fetch_add (1);
}
} // namespace Physique

int Physique::TableCapturee::partielCle (int capKey) const noexcept
{
    const int n = std::clamp (count, 0, 32);
    if (n == 0)
        return 0;
    // A key beyond the last partial takes the last: 40 with 12 partials gives index 11.
    if (capKey >= 1)
        return std::min (capKey, n) - 1;
    for (int j = 0; j < n; ++j)
        if (std::abs (ratios[j] - 1.0f) <= 1e-5f)
            return j;
    return 0;
}
