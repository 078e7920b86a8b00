/*
 * Keeps one table of the five envelope stages and draws on it for the starting values and for
 * binding a stage to its value and modulation record. A single index picks from the table,
 * values() and the record list in ref(), so all three must keep the order of the Stage enum. The
 * curves and the retrigger rule stay outside that index and take their defaults from settings.
 */
#include "core/modulation/ModEnvData.h"
#include "core/params/RowDefaults.h"
#include "core/params/SmartNumberText.h"
#include <algorithm>

namespace
{
const std::array<ParamDesc, ModEnvData::numStages>& rows()
{
    static const std::array<ParamDesc, ModEnvData::numStages> table {
        ParamDesc { "attack", "Env Attack", "s", 0.01, 0.001, 15.0, true, 0.0, ParamDesc::skewAt (0.001, 15.0, 0.5), nullptr, 15.0 }.withText (fixedRowText<3>),
        ParamDesc { "hold", "Env Hold", "s", 0.0, 0.0, 5.0, true, 0.0, ParamDesc::skewAt (0.0, 5.0, 0.2), nullptr, 5.0 }.withText (fixedRowText<3>),
        ParamDesc { "decay", "Env Decay", "s", 0.2, 0.001, 15.0, true, 0.0, ParamDesc::skewAt (0.001, 15.0, 0.5), nullptr, 15.0 }.withText (fixedRowText<3>),
        ParamDesc { "sustain", "Env Sustain", "", 0.8, 0.0, 1.0, true, 0.0, 1.0, nullptr, 1.0 }.withText (fixedRowText<2>),
        ParamDesc { "release", "Env Release", "s", 0.5, 0.001, 15.0, true, 0.0, ParamDesc::skewAt (0.001, 15.0, 0.5), nullptr, 15.0 }.withText (fixedRowText<3>),
    };
    return table;
}
} // namespace

// ref() reads the table through this reference, so it must not run before this binding; the
// constructor calls rows() and has no such limit.
const std::array<ParamDesc, ModEnvData::numStages>& ModEnvData::desc = rows();

ModEnvData::ModEnvData() noexcept
{
    // The atomics have no initialisers in the class, so each needs a store here; the ModAmounts
    // records start neutral by themselves.
    storeRowDefaults (rows(), values());
    storeRowDefault (settings[atkCurveSetting], atkCurve);
    storeRowDefault (settings[decCurveSetting], decCurve);
    storeRowDefault (settings[relCurveSetting], relCurve);
    storeRowDefault (settings[trigSetting], trig);
}

std::array<std::atomic<float>*, ModEnvData::numStages> ModEnvData::values() noexcept
{
    return { &attack, &hold, &decay, &sustain, &release };
}

ParamRef ModEnvData::ref (int i)
{
    const auto k = (size_t) std::clamp (i, 0, numStages - 1);
    // With i = 3, k joins the sustain row, the sustain value and sustainMod; i = 7 is held at 4
    // and binds release.
    const std::array<ModAmounts*, numStages> amounts { &attackMod, &holdMod, &decayMod, &sustainMod, &releaseMod };
    return ParamRef::of (desc[k], *values()[k], amounts[k]);
}

ModEnvData& ModEnvData::operator= (const ModEnvData& o) noexcept
{
    // Each store is atomic but the copy as a whole is not: a concurrent reader may see the new
    // attack beside the old decay.
    for (auto [to, from] : { std::pair { &attack, &o.attack }, { &hold, &o.hold }, { &decay, &o.decay },
                             { &sustain, &o.sustain }, { &release, &o.release }, { &atkCurve, &o.atkCurve },
                             { &decCurve, &o.decCurve }, { &relCurve, &o.relCurve } })
        to->store (from->load());
    // An atomic int, so it cannot join the list of float pointers above.
    trig.store (o.trig.load());
    attackMod = o.attackMod; holdMod = o.holdMod; decayMod = o.decayMod;
    sustainMod = o.sustainMod; releaseMod = o.releaseMod;
    return *this;
}
