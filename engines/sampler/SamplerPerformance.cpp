/*
 * Chooses between the global block and the layer for a block's glide and tuning, stores the result
 * in atomics for the voices, and hands the playing modes back to the caller. The layer's own
 * values are stored without modulation, which the voices add themselves.
 */
#include "engines/sampler/SamplerPerformance.h"
#include "core/realtime/LiveSources.h"
#include <algorithm>

SamplerPerformance::Modes SamplerPerformance::settle (const GlobalPerformanceParams* gp, const Own& own) noexcept
{
    constexpr auto rl = std::memory_order_relaxed;
    if (gp != nullptr && gp->enabled.load (rl))
    {
        const auto live = liveBlockSources();
        effGlideMs.store (std::max (0.0f, gp->glideMs.load (rl) + gp->glideMod.offsetWithoutKeyCurve (live)), rl);
        const Modes modes { gp->mono.load (rl), gp->legato.load (rl) };
        // Clamped after the offset, so 20 semitones plus 10 plays as 24.
        effTuneSemis.store (std::clamp (gp->tuneSemis.load (rl) + gp->tuneMod.offsetWithoutKeyCurve (live), -24.0f, 24.0f), rl);
        effFineCents.store (std::clamp (gp->fineCents.load (rl) + gp->fineMod.offsetWithoutKeyCurve (live), -100.0f, 100.0f), rl);
        return modes;
    }
    effGlideMs.store (own.glideMs, rl);
    effTuneSemis.store (own.tuneSemis, rl);
    effFineCents.store (own.fineCents, rl);
    return { own.mono, own.legato };
}
