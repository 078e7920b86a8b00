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

namespace
{
// The init synth sound. Five values are the nearest floats to uneven decimals and are stored as
// they stand: a layer reset twice, or saved and read back, keeps exactly the same sound.
struct FloatInit { std::atomic<float> MoogParams::* field; float value; };
struct IntInit { std::atomic<int> MoogParams::* field; int value; };
struct FlagInit { std::atomic<bool> MoogParams::* field; bool value; };

const FloatInit synthFloats[] = {
    { &MoogParams::filterCutoff, 0.0f },        { &MoogParams::filterReso, 0.0f },
    { &MoogParams::fltEnvAmt, 1.0f },           { &MoogParams::ampAttack, 0.001f },
    { &MoogParams::ampDecay, 3.6134558f },      { &MoogParams::ampSustain, 0.8f },
    { &MoogParams::ampRelease, 0.3f },          { &MoogParams::fltAttack, 0.001f },
    { &MoogParams::fltDecay, 10.0f },           { &MoogParams::fltSustain, 1.0f },
    { &MoogParams::fltRelease, 0.3f },          { &MoogParams::layerGain, 0.20097485f },
    { &MoogParams::gainVca, 0.19906043f },      { &MoogParams::fmDepth, 0.0f },
    { &MoogParams::unisonDetune, 0.0f },        { &MoogParams::unisonSpread, 0.0f },
    { &MoogParams::tuneSemis, 0.0f },           { &MoogParams::fineCents, 0.0f },
    { &MoogParams::pan, 0.0f },                 { &MoogParams::glideMs, 0.0f },
    { &MoogParams::pressureThreshold, 0.15797241f }, { &MoogParams::pressureCurve, 1.0f },
    { &MoogParams::pressureSmoothMs, 42.42975f }, { &MoogParams::analogDrift, 0.0f },
    { &MoogParams::filterDrive, 0.25f },        { &MoogParams::filterBassComp, 0.0f },
    { &MoogParams::trackResoDrive, 0.0f },      { &MoogParams::trackResoSemis, 0.0f },
    { &MoogParams::wtPosition, 0.0f },          { &MoogParams::wtWarp, 0.5f },
    { &MoogParams::osc1Level, 1.0f },           { &MoogParams::osc1Pan, 0.0f },
    { &MoogParams::wt2Position, 0.0f },         { &MoogParams::wt2Warp, 0.5f },
    { &MoogParams::osc2Level, 0.5f },           { &MoogParams::osc2Pan, 0.0f },
    { &MoogParams::osc2Fine, 0.0f },            { &MoogParams::subLevel, 0.5f },
    { &MoogParams::noiseLevel, 0.3f },          { &MoogParams::noiseTuneSemis, 0.0f },
    { &MoogParams::noiseFineCents, 0.0f },      { &MoogParams::noiseFilterCutoffHz, 20000.0f },
    { &MoogParams::noiseFilterReso, 0.3f },     { &MoogParams::trackBoostDb, 0.0f },
    { &MoogParams::trackBoostQ, 1.0f },         { &MoogParams::trackBoostSemis, 0.0f },
    { &MoogParams::trackReso, 0.0f },
};

const IntInit synthInts[] = {
    { &MoogParams::waveform, 0 },     { &MoogParams::fmSource, 0 },    { &MoogParams::unisonVoices, 1 },
    { &MoogParams::filterType, 0 },   { &MoogParams::wtWarpMode, 0 },  { &MoogParams::osc2Waveform, 5 },
    { &MoogParams::wt2WarpMode, 0 },  { &MoogParams::osc2Semis, 0 },   { &MoogParams::subWave, 0 },
    { &MoogParams::subOctave, -1 },   { &MoogParams::subSemis, 0 },    { &MoogParams::noiseColor, 0 },
    { &MoogParams::noiseFilterType, 0 },
};

const FlagInit synthFlags[] = {
    { &MoogParams::enabled, true },         { &MoogParams::mono, false },
    { &MoogParams::legato, false },         { &MoogParams::velEnabled, true },
    { &MoogParams::wtSpectral, true },      { &MoogParams::osc2Enabled, false },
    { &MoogParams::subEnabled, false },     { &MoogParams::noiseEnabled, false },
    { &MoogParams::noiseDirectOut, false }, { &MoogParams::noiseMono, false },
    { &MoogParams::noiseKeytrack, false },  { &MoogParams::noiseOneShot, false },
    { &MoogParams::noiseFilterEnabled, false },
};

constexpr int initPolyphony = 16;

// The sampler layer's start settings.
void resetSamplerSettings (SamplerEngine& s)
{
    s.env.enabled = true;
    s.env.attack = 0.01f;
    s.env.decay = 0.1f;
    s.env.sustain = 1.0f;
    s.env.release = 0.3f;
    s.env.hold = 0.0f;
    s.modMatrix = SamplerEngine::ModMatrix {};
    // The layer's output, pressure and zone groups are not part of its start sound and stay.
    for (auto* m : { &s.gainMod, &s.adsrAtkMod, &s.adsrDecMod, &s.adsrSusMod, &s.adsrRelMod, &s.adsrHoldMod,
                     &s.tuneMod, &s.fineMod, &s.panMod, &s.glideMod })
        m->reset();
    s.gain = 1.0f;
    s.outputGain = 1.0f;
    s.pan = 0.0f;
    s.glideMs = 0.0f;
    s.tuneSemis = 0.0f;
    s.fineCents = 0.0f;
    s.mono = false;
    s.legato = false;
    s.velEnabled = true;
    s.pressureThreshold = 0.0f;
    s.pressureCurve = 1.0f;
    s.pressureSmooth = 25.0f;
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
    p.routeSlots.requestSlewReset();
}

void resetMasterStrips (OndavellProcessor& p)
{
    auto& chain = p.masterFxChain;
    chain.viderSlots();
    chain.reset();
    const double rate = p.getSampleRate();
    chain.reloadConvIRs (rate > 0.0 ? rate : 44100.0, p.getBlockSize());

    p.masterVolume = 1.0f;
    p.niveauDb = 0.0f;
    p.setNiveauPour ({});
    p.masterPan = 0.0f;
    p.masterMuted = false;
    p.groupAVolume = 1.0f;
    p.groupBVolume = 1.0f;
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
    for (size_t m = 0; m < 7; ++m)
        p.physiqueEngines[m].remettreAZero();
    p.modelShown = 0;
    p.physPartSolo = false;
    p.physPartMuted = false;
    for (size_t k = 0; k < 4; ++k)
    {
        p.layerPhysModel[k] = (int) k;
        p.physSolo[k] = false;
        p.physMuted[k] = false;
    }
    p.physEditLayer = 0;
}
} // namespace

namespace Resets
{
void resetMoogLayer (OndavellProcessor& p, int layer)
{
    const auto i = (size_t) layer;
    auto& engine = p.synthLayers[i];
    auto& params = engine.params;
    engine.demanderSilence();   // held notes and voices cleared at the top of the layer's next block

    for (const auto& f : synthFloats)
        (params.*f.field).store (f.value);
    for (const auto& f : synthInts)
        (params.*f.field).store (f.value);
    for (const auto& f : synthFlags)
        (params.*f.field).store (f.value);

    params.noiseFile.clear();
    engine.setNoiseSample (nullptr);
    for (int r = 0; r < MoogParams::numModRecords; ++r)
        params.modRecord (r).reset();
    engine.setWavetable (nullptr, 1);
    engine.setWavetable (nullptr, 2);
    engine.synth.maxPolyphony = initPolyphony;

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
    p.layerActive[i] = true;
    p.layerGroup[i] = 0;
    p.layerName[i].clear();
    p.presetFxSnapshots.clear (layer);
    p.layerMissingSf2[i].clear();
    p.layerMissingSamples[i] = 0;

    resetMoogLayer (p, layer);
    p.moogActive[i] = false;
}

void resetAllLayers (OndavellProcessor& p)
{
    for (int i = 0; i < 4; ++i)
        resetLayer (p, i);
    for (auto& active : p.layerActive)
        active = false;

    resetPhysicalLayers (p);

    EngineBlocksXml::resetDnaValues (p);
    EngineBlocksXml::setDnaSwitch (p, false);
    p.dnaSolo = false;
    p.dnaMuted = false;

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
        p.moogActive[(size_t) k] = k == 0;
    }

    resetGlobalModulators (p);
    resetRoutes (p);
    resetMasterStrips (p);
    p.globalPerf.resetToDefaults();
    // Elements of a newer version carried from the last document belong to the sound just left.
    p.carriedElements.clear();

    ++p.stateChangeCounter;
}
} // namespace Resets
