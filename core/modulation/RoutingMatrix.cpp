/*
 * Adds up the modulation routes per destination once per block, while their settings may be
 * changing. Writers that touch several fields bracket the change with the route's edit count;
 * evaluate reads the count before and after the fields and trusts them only if it was even and
 * unchanged. Otherwise it repeats the route's last contribution, so it never waits for a writer. A
 * new route needs claimSlot first, which sets active, and then start, which does not.
 */
#include "core/modulation/RoutingMatrix.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// Indexed by the Source enum, so the order must match it; destNames follows the destination
// indices in the same way.
constexpr const char* sourceNames[RoutingMatrix::numSources] = {
    "None", "Mod Wheel (CC1)", "Expression (CC11)", "Breath (CC2)", "Pressure (MPE)", "Velocity", "Pitch Bend",
    "Timbre / CC74 (Y axis)", "Custom CC", "Macro 1", "Macro 2", "Macro 3", "Macro 4", "Macro 5"
};
constexpr const char* destNames[RoutingMatrix::numDests] = {
    "None", "Sampler: Filter Cutoff", "Sampler: Filter Reso", "Sampler: Volume", "Sampler: Pitch", "Sampler: Attack",
    "Sampler: Release", "Synth: Filter Cutoff", "Synth: Resonance", "Synth: Gain", "Synth: Filter Env Amt",
    "Synth: Tune", "Synth: Fine Tune", "LFO 1: Depth", "LFO 2: Depth", "LFO 3: Depth", "LFO 4: Depth"
};

/** Brackets a change of several fields of a route: the count is odd while it lasts. */
struct Edition
{
    // Only one edit of a route may be open at a time: a second one inside it would make the count
    // even while fields are still changing.
    explicit Edition (std::atomic<unsigned>& c) noexcept : count (c)
    {
        count.fetch_add (1, std::memory_order_relaxed);
        // Keeps the odd count ahead of the field stores, so a reader that picks up a new field
        // also finds the count changed on its second look.
        std::atomic_thread_fence (std::memory_order_release);
    }
    ~Edition() { count.fetch_add (1, std::memory_order_release); }
    std::atomic<unsigned>& count;
};

// Leaves `enabled` and the edit count alone, so callers open an Edition around it. The values
// repeat the member initialisers of Route and must stay in step with them.
void effacer (RoutingMatrix::Route& r) noexcept
{
    r.active.store (false); r.source.store (0); r.dest.store (0); r.customCC.store (0);
    r.amount.store (0.5f); r.rangeMin.store (0.0f); r.rangeMax.store (1.0f); r.slewRise.store (0.0f); r.slewFall.store (0.0f);
}
} // namespace

const char* RoutingMatrix::sourceName (int s) noexcept { return s >= 0 && s < numSources ? sourceNames[s] : ""; }
const char* RoutingMatrix::destName (int d) noexcept { return d >= 0 && d < numDests ? destNames[d] : ""; }

void RoutingMatrix::Route::copySettingsFrom (const Route& o) noexcept
{
    // The edit count belongs to the slot and is not copied, and neither is the remembered last
    // contribution.
    const Edition edition (edits);
    active.store (o.active.load()); enabled.store (o.enabled.load());
    source.store (o.source.load()); dest.store (o.dest.load()); customCC.store (o.customCC.load());
    amount.store (o.amount.load()); rangeMin.store (o.rangeMin.load()); rangeMax.store (o.rangeMax.load());
    slewRise.store (o.slewRise.load()); slewFall.store (o.slewFall.load());
}

void RoutingMatrix::Route::clear() noexcept
{
    const Edition edition (edits);
    enabled.store (false);
    effacer (*this);
    enabled.store (true);
}

void RoutingMatrix::Route::start (int newSource, int newDest, float newAmount) noexcept
{
    const Edition edition (edits);
    enabled.store (false);
    customCC.store (0); rangeMin.store (0.0f); rangeMax.store (1.0f); slewRise.store (0.0f); slewFall.store (0.0f);
    source.store (newSource); dest.store (newDest); amount.store (newAmount);
    enabled.store (true);
}

void RoutingMatrix::Route::clearKeepingSwitch() noexcept
{
    const Edition edition (edits);
    effacer (*this);
}

int RoutingMatrix::claimSlot() noexcept
{
    for (int i = 0; i < numRoutes; ++i)
    {
        // Reset on every pass, because a failed exchange overwrites it with true. Testing and
        // claiming are a single atomic step, so two callers cannot get the same slot.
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
        // A route being edited repeats its previous block.
        const auto repeter = [&route, sums]
        {
            if (route.lastDest > 0 && route.lastDest < numDests)
                sums[route.lastDest] += route.lastValue;
        };
        const unsigned edition = route.edits.load (std::memory_order_acquire);
        if ((edition & 1u) != 0) { repeter(); continue; }
        const bool on = route.active.load (relaxed) && route.enabled.load (relaxed);
        const int src = route.source.load (relaxed);
        const int dst = route.dest.load (relaxed);
        const float amount = route.amount.load (relaxed);
        const float lo = route.rangeMin.load (relaxed), hi = route.rangeMax.load (relaxed);
        const float rise = route.slewRise.load (relaxed), fall = route.slewFall.load (relaxed);
        // Keeps the field loads above from moving past the second read of the count, which would
        // defeat the comparison.
        std::atomic_thread_fence (std::memory_order_acquire);
        if (route.edits.load (relaxed) != edition) { repeter(); continue; }
        // Cleared before the checks, so a route that is off or has no valid source or destination
        // leaves nothing to repeat later.
        route.lastDest = 0;
        route.lastValue = 0.0f;
        if (! on || src < 1 || src >= numSources || dst < 1 || dst >= numDests) continue;

        // Macros are mapped onto the range and ignore amount: range 0.2..0.8 with a macro at 0.5
        // gives 0.5. The other sources use amount and ignore the range.
        float value = src >= srcMacro1 ? lo + (hi - lo) * sources[src] : amount * sources[src];
        if (! std::isfinite (value)) value = 0.0f;

        // Slew times are milliseconds per change of 1.0. With rise 100, a block of 480 samples at
        // 48000 may climb 0.1, so a jump from 0 to 1 takes about ten blocks. If only one direction
        // has a time, the other follows at once.
        if (r > 0.0 && (rise > 0.001f || fall > 0.001f))
        {
            const float delta = value - route.slewState;
            if (delta > 0.0f)
                route.slewState += rise > 0.001f ? std::min (delta, (float) (n / (r * 0.001 * rise))) : delta;
            else if (delta < 0.0f)
                route.slewState -= fall > 0.001f ? std::min (-delta, (float) (n / (r * 0.001 * fall))) : -delta;
            value = route.slewState;
        }
        // Routes to the same destination add up, and the sum is not limited here.
        sums[dst] += value;
        route.lastDest = dst;
        route.lastValue = value;
    }
}
