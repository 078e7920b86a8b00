/*
 * Adds the modulation to a parameter's stored value so that views can show what is sounding. Each
 * source is multiplied by its depth and the clamp comes last, on the whole sum: 0.7 plus a timbre
 * of 1 at depth 0.5 gives 1.2, shown as 1 in a 0..1 range.
 */
#include "ui/physical/views/ValeurVive.h"
#include "core/realtime/LiveSources.h"
#include "engines/physical/PhysiqueParams.h"

namespace PhysiqueUI
{
float valeurVive (const PhysiqueParams& params, int index, float lo, float hi) noexcept
{
    const auto& m = params.mods[(size_t) index];
    float v = params.get (index) + MpeLiveSource::cc74.load (std::memory_order_relaxed) * m.cc74.load (std::memory_order_relaxed)
            + MpeLiveSource::pressure.load (std::memory_order_relaxed) * m.pressure.load (std::memory_order_relaxed);
    // The relaxed loads are independent, so one sum may mix values from neighbouring audio blocks;
    // that is good enough for display only.
    for (size_t k = 0; k < 4; ++k)
        v += LfoLiveSource::value[k].load (std::memory_order_relaxed) * m.lfo[k].load (std::memory_order_relaxed)
           + EnvLiveSource::value[k].load (std::memory_order_relaxed) * m.env[k].load (std::memory_order_relaxed);
    return v < lo ? lo : v > hi ? hi : v;
}

float valeurViveDansPlage (const PhysiqueParams& params, int index) noexcept
{
    const auto& d = PhysiqueParams::desc (index);
    return d.modulatable ? valeurVive (params, index, (float) d.minimum, (float) d.maximum) : params.get (index);
}
} // namespace PhysiqueUI
