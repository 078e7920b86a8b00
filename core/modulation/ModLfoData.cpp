#include "core/modulation/ModLfoData.h"
#include <algorithm>

ModLfoData& ModLfoData::operator= (const ModLfoData& o) noexcept
{
    for (auto [to, from] : { std::pair { &wave, &o.wave }, { &syncDiv, &o.syncDiv }, { &trigMode, &o.trigMode },
                             { &gridX, &o.gridX }, { &direction, &o.direction } })
        to->store (from->load());
    for (auto [to, from] : { std::pair { &rate, &o.rate }, { &depth, &o.depth }, { &phase, &o.phase },
                             { &smoothMs, &o.smoothMs }, { &delayMs, &o.delayMs } })
        to->store (from->load());
    synced.store (o.synced.load());

    // The audio thread reads the shape while this runs: it must never see a count that covers
    // points not yet copied. A count that grows is published after the points, one that shrinks
    // before them.
    const int newCount = o.numPoints.load (std::memory_order_acquire);
    const bool grows = newCount > numPoints.load (std::memory_order_relaxed);
    if (! grows)
        numPoints.store (newCount, std::memory_order_release);
    for (size_t i = 0; i < points.size(); ++i)
    {
        points[i].t.store (o.points[i].t.load());
        points[i].v.store (o.points[i].v.load());
    }
    if (grows)
        numPoints.store (newCount, std::memory_order_release);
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
    return std::clamp (numPoints.load (std::memory_order_acquire), 0, maxPoints);
}
