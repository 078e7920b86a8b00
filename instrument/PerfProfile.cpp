#include "instrument/PerfProfile.h"
#include "effects/FxSlotType.h"
#include "instrument/MixerTitles.h"
#include "instrument/PluginProcessor.h"
#include "effects/FxSlotChain.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include <algorithm>

namespace PerfProfile
{
void collect (const OndavellProcessor& p, std::vector<Row>& rows)
{
    rows.clear();
    auto add = [&rows] (juce::String name, float ms)
    {
        if (ms > 0.001f)
            rows.push_back ({ std::move (name), ms });
    };
    add ("MIDI / Arp / Player", p.midiStageMs);
    add ("Master FX (total)", p.masterFxRenderMs);
    for (int n = 1; n <= 4; ++n)
        add ("Sampler L" + juce::String (n) + " (total)", p.layerRenderMs[(size_t) n - 1]);
    for (int n = 1; n <= 4; ++n)
        add ("Synth S" + juce::String (n) + " (total)", p.moogRenderMs[(size_t) n - 1]);
    for (int n = 1; n <= 4; ++n)
        add ("Physical L" + juce::String (n) + " " + MixerTitles::physicalModel (p.layerPhysModel[(size_t) n - 1].load()),
             p.physRenderMs[(size_t) n - 1]);

    auto chain = [&add] (const FxSlotChain& c, const juce::String& label)
    {
        for (int s = 0; s < FxSlotChain::numSlots; ++s)
        {
            const int type = c.slots[(size_t) s].type.load (std::memory_order_relaxed);
            if (type != 0)
                add (label + juce::String::fromUTF8 (" \xc2\xb7 ") + fxSlotTypeInfo (type).name,
                     c.slotCostMs[(size_t) s].load (std::memory_order_relaxed));
        }
    };
    for (size_t n = 0; n < 4; ++n)
    {
        chain (p.samplerLayers[n].fxChain, "FX L" + juce::String ((int) n + 1));
        chain (p.synthLayers[n].chain, "FX S" + juce::String ((int) n + 1));
    }
    chain (p.masterFxChain, "FX Master");
    std::stable_sort (rows.begin(), rows.end(), [] (const Row& a, const Row& b) { return a.ms > b.ms; });
}

float share (float ms, float blockMs) noexcept { return juce::jlimit (0.0f, 1.0f, ms / std::max (blockMs, 0.01f)); }

juce::String valueText (float ms, float blockMs)
{
    return juce::String (ms, 2) + " ms  " + juce::String (share (ms, blockMs) * 100.0f, 1) + " %";
}

int band (float s) noexcept { return s > 0.6f ? 2 : s > 0.25f ? 1 : 0; }
} // namespace PerfProfile
