/*
 * Puts the instrument back to its start state at three widths: one synth layer, one numbered layer
 * with its sampler and synth, or everything. The wider resets call the narrower ones and then
 * overwrite some of what those set, mainly the active switches, so the order of the steps decides
 * the final state. Values are written straight into the processor's fields and engines, and the
 * helpers above each cover one area for the full reset.
 */
#include "instrument/operations/Resets.h"
#include "instrument/PluginProcessor.h"
#include "effects/FxSlotChain.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "sequencing/ArpData.h"
#include "state/PresetFxSnapshots.h"
#include "instrument/document/EngineBlocksXml.h"
#include "instrument/document/StateDocument.h"
#include "core/params/RowDefaults.h"

namespace
{
// The sampler layer's start settings.
void resetSamplerSettings (SamplerEngine& s)
{
    // The ten amounts below are listed by hand, so a new one keeps its old setting until it is
    // added to the list or deliberately left out, like the groups named there.
    s.resetValuesToDefaults();
    s.modMatrix = SamplerEngine::ModMatrix {};
    // The layer's output, pressure and zone groups are not part of its start sound and stay.
    for (auto* m : { &s.gainMod, &s.adsrAtkMod, &s.adsrDecMod, &s.adsrSusMod, &s.adsrRelMod, &s.adsrHoldMod,
                     &s.tuneMod, &s.fineMod, &s.panMod, &s.glideMod })
        m->reset();
    // The layer's bank setting (layers at once) is not part of its start sound either.
    for (auto [field, row] : { std::pair { &s.mono, SamplerEngine::monoSwitch }, { &s.legato, SamplerEngine::legatoSwitch },
                               { &s.velEnabled, SamplerEngine::velSwitch } })
        storeRowDefault (SamplerEngine::switches[row], *field);
}

void resetGlobalModulators (OndavellProcessor& p)
{
    for (auto& env : p.modEnvs)
        env = ModEnvData();
    for (auto& lfo : p.modLfos)
        lfo = ModLfoData();
    p.arpData = ArpData();
}

void resetRoutes (OndavellProcessor& p)
{
    for (int i = 0; i < RoutingMatrix::numRoutes; ++i)
        p.routeSlots[i].clearKeepingSwitch();
    // Requested once, after all the slots have been cleared.
    p.routeSlots.requestSlewReset();
}

void resetMasterStrips (OndavellProcessor& p)
{
    auto& chain = p.masterFxChain;
    chain.viderSlots();
    chain.reset();
    // The rate is 0 until the host has prepared the processor; 44100 then stands in so that the
    // impulse responses are loaded for a usable rate.
    const double rate = p.getSampleRate();
    chain.reloadConvIRs (rate > 0.0 ? rate : 44100.0, p.getBlockSize());

    p.masterVolume = 1.0f;
    p.niveauDb = 0.0f;
    p.setLevelFor ({});
    p.masterPan = 0.0f;
    p.masterMuted = false;
    p.groupAVolume = 1.0f;
    p.groupBVolume = 1.0f;
    // The solo and mute flags of these four layers are not set here but in resetPhysicalLayers.
    for (size_t k = 0; k < 4; ++k)
    {
        p.physVolume[k] = 1.0f;
        p.physPan[k] = 0.0f;
        p.physVolumeMod[k].reset();
        p.physPanMod[k].reset();
    }
    p.dnaVolume = 1.0f;
    p.dnaPan = 0.0f;
    p.dnaVolumeMod.reset();
    p.dnaPanMod.reset();
}

void resetPhysicalLayers (OndavellProcessor& p)
{
    // There are seven engines but four layers, so the two loops have different bounds.
    for (size_t m = 0; m < 7; ++m)
        p.physiqueEngines[m].remettreAZero();
    p.modelShown = 0;
    p.physPartSolo = false;
    p.physPartMuted = false;
    for (size_t k = 0; k < 4; ++k)
    {
        // Layer k plays model k, so models 4 to 6 start in no layer. Layer 0 is the edited one and
        // plays model 0, which keeps physEditLayer and modelShown in agreement.
        p.layerPhysModel[k] = (int) k;
        p.physSolo[k] = false;
        p.physMuted[k] = false;
    }
    p.physEditLayer = 0;
}
} // namespace

namespace Resets
{
// layer must be 0..3, since it is used as an index unchecked; resetLayer tests it first and
// resetAllLayers counts within the range. moogActive is left alone, so the caller decides whether
// the layer ends up active.
void resetMoogLayer (OndavellProcessor& p, int layer)
{
    const auto i = (size_t) layer;
    auto& engine = p.synthLayers[i];
    auto& params = engine.params;
    engine.demanderSilence();   // held notes and voices cleared at the top of the layer's next block

    params.resetToInit();   // the init sound's values from the layer's rows
    params.noiseFile.clear();
    // The file name and the loaded sample are separate, so both are cleared; the two wavetable
    // slots are numbered from 1.
    engine.setNoiseSample (nullptr);
    engine.setWavetable (nullptr, 1);
    engine.setWavetable (nullptr, 2);
    // The polyphony is held by the synth rather than by params, so it is set here from its own
    // row's init value.
    engine.synth.maxPolyphony = (int) MoogParams::stored (MoogParams::maxPolyphonyAttribute()).init;

    p.engineName[i].clear();
    p.moogName[i].clear();
    engine.chain.viderSlots();

    p.moogVolume[i] = 1.0f;
    p.moogPan[i] = 0.0f;
    p.moogMuted[i] = false;
    p.moogSolo[i] = false;
    p.moogGroup[i] = 0;
}

void resetLayer (OndavellProcessor& p, int layer)
{
    // The cast folds both bounds into one test: -1 becomes a very large unsigned number and is
    // refused just as 4 is.
    if ((unsigned) layer > 3u)
        return;
    const auto i = (size_t) layer;
    auto& sampler = p.samplerLayers[i];
    sampler.createNewPreset ({});   // voices stopped by request; bank, path, zones and kept zones dropped
    PresetFxSnapshots::resetToDefaults (sampler);
    resetSamplerSettings (sampler);

    p.layerVolume[i] = 1.0f;
    p.layerPan[i] = 0.0f;
    p.layerMuted[i] = false;
    p.layerSolo[i] = false;
    // A layer reset on its own ends with its sampler active and its synth inactive.
    p.layerActive[i] = true;
    p.layerGroup[i] = 0;
    p.layerName[i].clear();
    p.presetFxSnapshots.clear (layer);
    // The notes about files the old sound could not find go too, or they would be held against the
    // empty layer.
    p.stateDocument().layerMissingSf2[i].clear();
    p.stateDocument().layerMissingSamples[i] = 0;

    resetMoogLayer (p, layer);
    p.moogActive[i] = false;
}

void resetAllLayers (OndavellProcessor& p)
{
    for (int i = 0; i < 4; ++i)
        resetLayer (p, i);
    // resetLayer has just set each of these to true, so this loop has to come after it.
    for (auto& active : p.layerActive)
        active = false;

    resetPhysicalLayers (p);

    EngineBlocksXml::resetDnaValues (p);
    EngineBlocksXml::setDnaSwitch (p, false);
    p.dnaSolo = false;
    p.dnaMuted = false;

    // The part solo and mute flags live in the processor, not in the engines, so resetting an
    // engine does not clear them.
    p.fmEngine.remettreAZero();
    p.fmPartSolo = false;
    p.fmPartMuted = false;
    p.samplerPartSolo = false;
    p.samplerPartMuted = false;
    p.synthPartSolo = false;
    p.synthPartMuted = false;

    for (int k = 0; k < 4; ++k)
    {
        resetMoogLayer (p, k);
        // Only synth layer 0 ends up active. This overrides the false that resetLayer stored, and
        // with the sampler layers off it leaves layer 0 as the one active layer among the two
        // groups.
        p.moogActive[(size_t) k] = k == 0;
    }

    resetGlobalModulators (p);
    resetRoutes (p);
    resetMasterStrips (p);
    p.globalPerf.resetToDefaults();
    // Elements of a newer version carried from the last document belong to the sound just left.
    p.stateDocument().carriedElements.clear();

    // Raised once, after all the values are in place. resetLayer and resetMoogLayer do not raise
    // it themselves.
    ++p.stateChangeCounter;
}
} // namespace Resets
