// The whole-state benchmarks' rig: the document's blocks moved away from their construction values.
#include "bench/StateBenchRig.h"
#include "effects/FxSlotParams.h"

namespace statebench
{
// The view objects are built from the processor and written through, so the values land in the
// processor that Rig passes in.
void setBlocks (OndavellProcessor& processor)
{
    const SoundEngines engines (processor);
    const EditingSide editing (processor);
    const MixerValues mixer (processor);
    const ModulationRecords modulation (processor);
    const PerformanceSide performance (processor);
    const PhysicalSide physical (processor);
    const juce::File scale ("/usr/share/yoshimi/examples/Microtonal Tuning Demo.scl");
    for (size_t i = 0; i < 4; ++i)
    {
        engines.synthLayers[i].params.filterCutoff = 0.3f;
        // Each layer fills the record of its own index. With v = 0.2, fill sets cc74 to 0.2,
        // pressure to -0.2 and lfo[1] to 0.1, while slewRise is 3 whatever v is.
        fill (engines.synthLayers[i].params.modRecord ((int) i), 0.2f);
        editing.engineName[i] = "Engine";
        editing.layerName[i] = "Layer";
        fill (mixer.layerVolumeMod[i], 0.1f);
        fill (mixer.physPanMod[i], 0.1f);
        engines.samplerLayers[i].gain = 0.7f;
        fill (engines.samplerLayers[i].tuneMod, 0.3f);
        for (size_t s = 0; s < 8; ++s)
        {
            auto& slot = engines.synthLayers[i].chain.slots[s];
            // Types are offset per chain: 1 to 8 here, 2 to 9 in the sampler chain, 3 to 10 in the
            // master chain. Slot 0 therefore holds 1, 2 and 3, and no two chains share a type at
            // the same index.
            slot.type = (int) (1 + s);
            slot.enabled = true;
            fill (slot.knobMod1, 0.2f);
            engines.samplerLayers[i].fxChain.slots[s].type = (int) (2 + s);
        }
    }
    for (size_t s = 0; s < 8; ++s)
    {
        engines.masterFxChain.slots[s].type = (int) (3 + s);
        fill (engines.masterFxChain.slots[s].mixMod, 0.25f);
    }
    // Two routes that are not neighbours, so the active ones have untouched slots between them.
    for (int r : { 2, 9 })
    {
        modulation.routeSlots[r].active = true;
        modulation.routeSlots[r].source = 4;
        modulation.routeSlots[r].dest = 7;
    }
    // The scale is loaded only where this file is installed, so the tuning part of the state can
    // differ between machines. Tuning is enabled either way.
    if (scale.existsAsFile())
        performance.tuning.loadSclFile (scale);
    performance.tuning.enabled = true;
    performance.globalPerf.enabled = true;
    fill (performance.globalPerf.glideMod, 0.4f);
    fill (modulation.modLfos[2].rateMod, 0.3f);
    physical.layerPhysModel[0] = 6;
    fill (engines.dnaEngine.params.mod[3], 0.2f);
    fill (engines.dnaEngine.params.modelMod[4], 0.2f);
    performance.arpData.pattern = 3;
    performance.arpData.stepPitch[4] = 7;
    fill (performance.arpData.rateMod, 0.2f);
    editing.macros808.on = true;
    editing.macros808.values[2] = 0.6f;
}
} // namespace statebench
