#pragma once
#include <cmath>

namespace Physique
{
/** The brass player's lips: a two-pole resonator at the lips' pitch, driven by the pressure
    across them, whose output opens the valve between the mouth and the tube. Designed again only
    when the lips' pitch moves. A plain value inside the tube. Thread: audio (one owner). */
struct BrassLips
{
    float y1 = 0, y2 = 0, a1 = 0, a2 = 0, b0 = 0;

    /** The resonator at wl radians per sample. */
    void tune (float wl) noexcept
    {
        if (wl == tunedFor)
            return;
        const float rl = std::exp (-wl / 20.0f);
        a1 = -2.0f * rl * std::cos (wl);
        a2 = rl * rl;
        b0 = 15.0f * (1.0f - rl) * std::sqrt (1.0f - 2.0f * rl * std::cos (2.0f * wl) + rl * rl);
        tunedFor = wl;
    }

private:
    float tunedFor = -1.0f;
};
} // namespace Physique
