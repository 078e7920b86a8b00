#include "core/modulation/ModEnvData.h"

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
