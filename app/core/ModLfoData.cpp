/*
 * Copies the LFO settings one atomic at a time, so a concurrent reader can see old and new values
 * mixed, and bounds the point count on both write and read.
 */
#include "app/core/ModLfoData.h"
#include <algorithm>

ModLfoData& ModLfoData::operator= (const ModLfoData& o) noexcept
{
    // A braced list deduces one pair type, so fields of another type need their own loop.
    for (auto [to, from] : { std::pair { &wave, &o.wave }, { &syncDiv, &o.syncDiv }, { &trigMode, &o.trigMode },
                             { &gridX, &o.gridX }, { &direction, &o.direction }, { &numPoints, &o.numPoints } })
        to->store (from->load());
    for (auto [to, from] : { std::pair { &rate, &o.rate }, { &depth, &o.depth }, { &phase, &o.phase },
                             { &smoothMs, &o.smoothMs }, { &delayMs, &o.delayMs } })
        to->store (from->load());
    synced.store (o.synced.load());
    // Copies every slot, including those beyond numPoints.
    for (size_t i = 0; i < points.size(); ++i)
    {
        points[i].t.store (o.points[i].t.load());
        points[i].v.store (o.points[i].v.load());
    }
    depthMod = o.depthMod; rateMod = o.rateMod; phaseMod = o.phaseMod;
    smoothMod = o.smoothMod; delayMod = o.delayMod;
    return *this;
}

void ModLfoData::setNumPoints (int n) noexcept
{
    numPoints.store (std::clamp (n, 0, maxPoints));
}

int ModLfoData::pointCount() const noexcept
{
    // Clamped again because operator= stores numPoints without going through setNumPoints.
    return std::clamp (numPoints.load (std::memory_order_relaxed), 0, maxPoints);
}
