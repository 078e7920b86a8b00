// The editor benchmarks' busy effect chain.
#include "bench/FxChainBenchSetup.h"
#include "effects/FxSlotParams.h"

namespace fxchainbench
{
void remplirChaineMixte (FxSlotChain& chain)
{
    static const int types[FxSlotChain::numSlots] = { 2, 38, 21, 35, 8, 22, 12, 42 };   // delay, phaser, retro color, shaper, comp, utility, cloud seed, amp
    for (size_t i = 0; i < (size_t) FxSlotChain::numSlots; ++i)
    {
        auto& s = chain.slots[i];
        s.type = types[i];
        s.enabled = true;
        s.mix = 0.5f;
        FxSlotParams::visitModRecords (s, [] (const char*, ModAmounts& m)
        {
            for (auto* a : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack })
                a->store (0.3f);
            for (size_t k = 0; k < 4; ++k) { m.lfo[k].store (0.2f); m.env[k].store (0.2f); }
        });
    }
}
} // namespace fxchainbench
