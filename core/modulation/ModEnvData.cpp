#include "core/modulation/ModEnvData.h"
#include <algorithm>

namespace
{
const std::array<ParamDesc, ModEnvData::numStages>& rows()
{
    static const std::array<ParamDesc, ModEnvData::numStages> table {
        ParamDesc { "attack", "Env Attack", "s", 0.01, 0.001, 15.0, true, 0.0, ParamDesc::skewAt (0.001, 15.0, 0.5), nullptr, 15.0 },
        ParamDesc { "hold", "Env Hold", "s", 0.0, 0.0, 5.0, true, 0.0, ParamDesc::skewAt (0.0, 5.0, 0.2), nullptr, 5.0 },
        ParamDesc { "decay", "Env Decay", "s", 0.2, 0.001, 15.0, true, 0.0, ParamDesc::skewAt (0.001, 15.0, 0.5), nullptr, 15.0 },
        ParamDesc { "sustain", "Env Sustain", "", 0.8, 0.0, 1.0, true, 0.0, 1.0, nullptr, 1.0 },
        ParamDesc { "release", "Env Release", "s", 0.5, 0.001, 15.0, true, 0.0, ParamDesc::skewAt (0.001, 15.0, 0.5), nullptr, 15.0 },
    };
    return table;
}
} // namespace

const std::array<ParamDesc, ModEnvData::numStages>& ModEnvData::desc = rows();

ModEnvData::ModEnvData() noexcept
{
    const auto& d = rows();
    for (int i = 0; i < numStages; ++i)
        stageValue (i).store ((float) d[(size_t) i].defaultValue);
}

std::atomic<float>& ModEnvData::stageValue (int i) noexcept
{
    const std::array<std::atomic<float>*, numStages> values { &attack, &hold, &decay, &sustain, &release };
    return *values[(size_t) std::clamp (i, 0, numStages - 1)];
}

ParamRef ModEnvData::ref (int i)
{
    const auto k = (size_t) std::clamp (i, 0, numStages - 1);
    const std::array<ModAmounts*, numStages> amounts { &attackMod, &holdMod, &decayMod, &sustainMod, &releaseMod };
    return ParamRef::of (desc[k], stageValue (i), amounts[k]);
}

ModEnvData& ModEnvData::operator= (const ModEnvData& o) noexcept
{
    for (auto [to, from] : { std::pair { &attack, &o.attack }, { &hold, &o.hold }, { &decay, &o.decay },
                             { &sustain, &o.sustain }, { &release, &o.release }, { &atkCurve, &o.atkCurve },
                             { &decCurve, &o.decCurve }, { &relCurve, &o.relCurve } })
        to->store (from->load());
    trig.store (o.trig.load());
    attackMod = o.attackMod; holdMod = o.holdMod; decayMod = o.decayMod;
    sustainMod = o.sustainMod; releaseMod = o.releaseMod;
    return *this;
}
