#pragma once
// The processor rig of the whole-state benchmarks: two prepared processors, the first with every
// block of the document away from its construction values (without banks, samples or tables, so
// that only the document's own work is timed).
#include "instrument/PluginProcessor.h"
#include "effects/FxSlotChain.h"
#include "engines/dna/DNAEngine.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "sequencing/ArpData.h"
#include <juce_events/juce_events.h>
#include <memory>

namespace statebench
{
inline void fill (ModAmounts& m, float v)
{
    m.cc74 = v;
    m.pressure = -v;
    m.lfo[1] = 0.5f * v;
    m.slewRise = 3.0f;
}

/** Every block away from its construction values. */
inline void setBlocks (OndavellProcessor& p)
{
    const juce::File scale ("/usr/share/yoshimi/examples/Microtonal Tuning Demo.scl");
    for (size_t i = 0; i < 4; ++i)
    {
        p.synthLayers[i].params.filterCutoff = 0.3f;
        fill (p.synthLayers[i].params.modRecord ((int) i), 0.2f);
        p.engineName[i] = "Engine";
        p.layerName[i] = "Layer";
        fill (p.layerVolumeMod[i], 0.1f);
        fill (p.physPanMod[i], 0.1f);
        p.samplerLayers[i].gain = 0.7f;
        fill (p.samplerLayers[i].tuneMod, 0.3f);
        for (size_t s = 0; s < 8; ++s)
        {
            auto& slot = p.synthLayers[i].chain.slots[s];
            slot.type = (int) (1 + s);
            slot.enabled = true;
            fill (slot.knobMod1, 0.2f);
            p.samplerLayers[i].fxChain.slots[s].type = (int) (2 + s);
        }
    }
    for (size_t s = 0; s < 8; ++s)
    {
        p.masterFxChain.slots[s].type = (int) (3 + s);
        fill (p.masterFxChain.slots[s].mixMod, 0.25f);
    }
    for (int r : { 2, 9 })
    {
        p.routeSlots[r].active = true;
        p.routeSlots[r].source = 4;
        p.routeSlots[r].dest = 7;
    }
    if (scale.existsAsFile())
        p.tuning.loadSclFile (scale);
    p.tuning.enabled = true;
    p.globalPerf.enabled = true;
    fill (p.globalPerf.glideMod, 0.4f);
    fill (p.modLfos[2].rateMod, 0.3f);
    p.layerPhysModel[0] = 6;
    fill (p.dnaEngine.params.mod[3], 0.2f);
    fill (p.dnaEngine.params.modelMod[4], 0.2f);
    p.arpData.pattern = 3;
    p.arpData.stepPitch[4] = 7;
    fill (p.arpData.rateMod, 0.2f);
    p.macros808.on = true;
    p.macros808.values[2] = 0.6f;
}

/** Two prepared processors, on the heap (a processor is too large for a stack). */
struct Rig
{
    juce::ScopedJuceInitialiser_GUI init;
    std::unique_ptr<OndavellProcessor> source = std::make_unique<OndavellProcessor>(),
                                       target = std::make_unique<OndavellProcessor>();
    Rig()
    {
        for (auto* p : { source.get(), target.get() })
            p->prepareToPlay (48000.0, 512);
        setBlocks (*source);
    }
};
} // namespace statebench
