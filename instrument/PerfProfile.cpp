/*
 * Gathers the measured costs of the stages, layers and effect slots into one list and formats them
 * for display. `collect` fills and sorts the rows; `valueText` turns a cost into text by way of
 * `share`, and `band` grades such a share.
 */
#include "instrument/PerfProfile.h"
#include "effects/FxSlotType.h"
#include "instrument/MixerTitles.h"
#include "instrument/DriverSide.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include <algorithm>
#include "effects/FxSlotParams.h"

namespace PerfProfile
{
void collect (OndavellProcessor& processor, std::vector<Row>& rows)
{
    const DriverSide timings (processor);
    const PhysicalSide physical (processor);
    const SoundEngines engines (processor);
    rows.clear();
    // Every row passes through here, so idle layers and slots drop out in one place.
    auto add = [&rows] (juce::String name, float ms)
    {
        if (ms > 0.001f)
            rows.push_back ({ std::move (name), ms });
    };
    add ("MIDI / Arp / Player", timings.midiStageMs);
    add ("Master FX (total)", timings.masterFxRenderMs);
    for (int n = 1; n <= 4; ++n)
        add ("Sampler L" + juce::String (n) + " (total)", timings.layerRenderMs[(size_t) n - 1]);
    for (int n = 1; n <= 4; ++n)
        add ("Synth S" + juce::String (n) + " (total)", timings.moogRenderMs[(size_t) n - 1]);
    for (int n = 1; n <= 4; ++n)
        add ("Physical L" + juce::String (n) + " " + MixerTitles::physicalModel (physical.layerPhysModel[(size_t) n - 1].load()),
             timings.physRenderMs[(size_t) n - 1]);

    auto chain = [&add] (const FxSlotChain& c, const juce::String& label)
    {
        for (int s = 0; s < FxSlotChain::numSlots; ++s)
        {
            // The type is read once into a local, so the empty test and the name lookup agree even
            // if the slot changes meanwhile. Type 0 is an empty slot.
            const int type = c.slots[(size_t) s].type.load (std::memory_order_relaxed);
            if (type != 0)
                add (label + juce::String::fromUTF8 (" \xc2\xb7 ") + fxSlotTypeInfo (type).name,
                     c.slotCostMs[(size_t) s].load (std::memory_order_relaxed));
        }
    };
    for (size_t n = 0; n < 4; ++n)
    {
        chain (engines.samplerLayers[n].fxChain, "FX L" + juce::String ((int) n + 1));
        chain (engines.synthLayers[n].chain, "FX S" + juce::String ((int) n + 1));
    }
    chain (engines.masterFxChain, "FX Master");
    // The stable sort keeps rows of equal cost in the order they were added, so they do not swap
    // places between refreshes.
    std::stable_sort (rows.begin(), rows.end(), [] (const Row& a, const Row& b) { return a.ms > b.ms; });
}

// The lower bound on the budget avoids a division by zero when no block length is known yet.
float share (float ms, float blockMs) noexcept { return juce::jlimit (0.0f, 1.0f, ms / std::max (blockMs, 0.01f)); }

juce::String valueText (float ms, float blockMs)
{
    // Only the percentage is clamped: 12 ms in a 10 ms block reads "12.00 ms  100.0 %".
    return juce::String (ms, 2) + " ms  " + juce::String (share (ms, blockMs) * 100.0f, 1) + " %";
}

int band (float s) noexcept { return s > 0.6f ? 2 : s > 0.25f ? 1 : 0; }
} // namespace PerfProfile
