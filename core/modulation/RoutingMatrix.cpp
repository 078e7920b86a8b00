#include "core/modulation/RoutingMatrix.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

constexpr const char* sourceNames[RoutingMatrix::numSources] = {
    "None", "Mod Wheel (CC1)", "Expression (CC11)", "Breath (CC2)", "Pressure (MPE)", "Velocity", "Pitch Bend",
    "Timbre / CC74 (ERAE Y)", "Custom CC", "Macro 1", "Macro 2", "Macro 3", "Macro 4", "Macro 5"
};
constexpr const char* destNames[RoutingMatrix::numDests] = {
    "None", "Sampler: Filter Cutoff", "Sampler: Filter Reso", "Sampler: Volume", "Sampler: Pitch", "Sampler: Attack",
    "Sampler: Release", "Synth: Filter Cutoff", "Synth: Resonance", "Synth: Gain", "Synth: Filter Env Amt",
    "Synth: Tune", "Synth: Fine Tune", "LFO 1: Depth", "LFO 2: Depth", "LFO 3: Depth", "LFO 4: Depth"
};
} // namespace

const char* RoutingMatrix::sourceName (int s) noexcept { return s >= 0 && s < numSources ? sourceNames[s] : ""; }
const char* RoutingMatrix::destName (int d) noexcept { return d >= 0 && d < numDests ? destNames[d] : ""; }

void RoutingMatrix::Route::copySettingsFrom (const Route& o) noexcept
{
    active.store (o.active.load()); enabled.store (o.enabled.load());
    source.store (o.source.load()); dest.store (o.dest.load()); customCC.store (o.customCC.load());
    amount.store (o.amount.load()); rangeMin.store (o.rangeMin.load()); rangeMax.store (o.rangeMax.load());
    slewRise.store (o.slewRise.load()); slewFall.store (o.slewFall.load());
}

void RoutingMatrix::Route::clear() noexcept
{
    clearKeepingSwitch();
    enabled.store (true);
}

void RoutingMatrix::Route::clearKeepingSwitch() noexcept
{
    active.store (false); source.store (0); dest.store (0); customCC.store (0);
    amount.store (0.5f); rangeMin.store (0.0f); rangeMax.store (1.0f); slewRise.store (0.0f); slewFall.store (0.0f);
}

int RoutingMatrix::claimSlot() noexcept
{
    for (int i = 0; i < numRoutes; ++i)
    {
        bool expected = false;
        if (routes[(size_t) i].active.compare_exchange_strong (expected, true))
            return i;
    }
    return -1;
}

void RoutingMatrix::evaluate (const float* sources, int n, double r, float* sums) noexcept
{
    std::fill (sums, sums + numDests, 0.0f);
    if (slewReset.take())
        for (auto& route : routes)
            route.slewState = 0.0f;
    for (auto& route : routes)
    {
        if (! route.active.load (relaxed) || ! route.enabled.load (relaxed)) continue;
        const int src = route.source.load (relaxed);
        const int dst = route.dest.load (relaxed);
        if (src < 1 || src >= numSources || dst < 1 || dst >= numDests) continue;

        float value;
        if (src >= srcMacro1)
        {
            const float lo = route.rangeMin.load (relaxed), hi = route.rangeMax.load (relaxed);
            value = lo + (hi - lo) * sources[src];
        }
        else
            value = route.amount.load (relaxed) * sources[src];
        if (! std::isfinite (value)) value = 0.0f;

        const float rise = route.slewRise.load (relaxed), fall = route.slewFall.load (relaxed);
        if (r > 0.0 && (rise > 0.001f || fall > 0.001f))
        {
            const float delta = value - route.slewState;
            if (delta > 0.0f)
                route.slewState += rise > 0.001f ? std::min (delta, (float) (n / (r * 0.001 * rise))) : delta;
            else if (delta < 0.0f)
                route.slewState -= fall > 0.001f ? std::min (-delta, (float) (n / (r * 0.001 * fall))) : -delta;
            value = route.slewState;
        }
        sums[dst] += value;
    }
}
