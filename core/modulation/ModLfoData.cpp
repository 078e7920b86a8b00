/*
 * Holds the value table, defaults, indexed access and copying of one LFO's settings. The rows, the
 * pointers from values() and the modulation records in ref() share the order of the Value enum, so
 * a change to one must be made in all. The copy constructor runs the assignment, which stores
 * field by field. The point count decides how much of the drawn shape a reader uses, so it is
 * ordered against the point stores.
 */
#include "core/modulation/ModLfoData.h"
#include "core/params/RowDefaults.h"
#include "core/params/SmartNumberText.h"
#include <juce_core/juce_core.h>
#include <algorithm>
#include <cmath>


namespace
{
const std::array<ParamDesc, ModLfoData::numValues>& rows()
{
    static const std::array<ParamDesc, ModLfoData::numValues> table {
        ParamDesc { "rate", "LFO Rate", "Hz", 1.0, 0.01, 20.0, true, 0.001, ParamDesc::skewAt (0.01, 20.0, 1.0), nullptr, 20.0 }.withText (fixedRowText<2>),
        ParamDesc { "depth", "Depth", "", 1.0, 0.0, 1.0, true, 0.001 }.withText (fixedRowText<2>),
        ParamDesc { "phase", "LFO Phase", "", 0.0, 0.0, 1.0, true, 0.001 }.withText (fixedRowText<2>),
        ParamDesc { "smoothMs", "LFO Smooth", "ms", 0.0, 0.0, 200.0, true, 0.1, ParamDesc::skewAt (0.0, 200.0, 20.0) }.withText (fixedRowText<1>),
        ParamDesc { "delayMs", "LFO Delay", "ms", 0.0, 0.0, 2000.0, true, 1.0, ParamDesc::skewAt (0.0, 2000.0, 200.0) }.withText (fixedRowText<0>),
    };
    return table;
}
} // namespace

const std::array<ParamDesc, ModLfoData::numValues>& ModLfoData::desc = rows();

ModLfoData::ModLfoData() noexcept
{
    // Uses rows() and not desc, since desc may still be unbound when a static object in another
    // source file is constructed.
    storeRowDefaults (rows(), values());
    storeRowDefault (settings[waveSetting], wave);
    storeRowDefault (settings[syncedSetting], synced);
    storeRowDefault (settings[syncDivSetting], syncDiv);
    storeRowDefault (settings[trigModeSetting], trigMode);
    storeRowDefault (settings[gridXSetting], gridX);
    storeRowDefault (settings[directionSetting], direction);
}

std::array<std::atomic<float>*, ModLfoData::numValues> ModLfoData::values() noexcept
{
    return { &rate, &depth, &phase, &smoothMs, &delayMs };
}

ParamRef ModLfoData::ref (int i)
{
    // An index out of range lands on the nearest row: -1 gives the rate, 9 the start delay.
    const auto k = (size_t) std::clamp (i, 0, numValues - 1);
    const std::array<ModAmounts*, numValues> amounts { &rateMod, &depthMod, &phaseMod, &smoothMod, &delayMod };
    return ParamRef::of (desc[k], *values()[k], amounts[k]);
}

ModLfoData& ModLfoData::operator= (const ModLfoData& o) noexcept
{
    // The pairs in one braced list must share a type, so ints and floats have separate loops and
    // the single bool is stored alone.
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
    // From 3 to 5 points, the count stays 3 until the copy is done; from 5 to 3, it drops first.
    // Equal counts take the second path.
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
    // A count of 40 becomes 32, and a negative one becomes 0, which selects the built-in wave.
    numPoints.store (std::clamp (n, 0, maxPoints));
}

int ModLfoData::pointCount() const noexcept
{
    // Clamped again on reading because the assignment stores the other object's count as it finds
    // it, and readers index the array with it.
    return std::clamp (numPoints.load (std::memory_order_acquire), 0, maxPoints);
}
