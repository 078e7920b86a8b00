#include "engines/synth/MoogParams.h"

namespace
{
struct RecordEntry { ModAmounts MoogParams::* member; const char* name; };

const RecordEntry records[MoogParams::numModRecords] = {
    { &MoogParams::cutoffMod, "cutoffMod" }, { &MoogParams::resoMod, "resoMod" },
    { &MoogParams::envAmtMod, "envAmtMod" }, { &MoogParams::gainMod, "gainMod" },
    { &MoogParams::fmMod, "fmMod" }, { &MoogParams::ampAtkMod, "ampAtkMod" },
    { &MoogParams::ampDecMod, "ampDecMod" }, { &MoogParams::ampSusMod, "ampSusMod" },
    { &MoogParams::ampRelMod, "ampRelMod" }, { &MoogParams::fltAtkMod, "fltAtkMod" },
    { &MoogParams::fltDecMod, "fltDecMod" }, { &MoogParams::fltSusMod, "fltSusMod" },
    { &MoogParams::fltRelMod, "fltRelMod" }, { &MoogParams::volumeMod, "volumeMod" },
    { &MoogParams::panMod, "panMod" }, { &MoogParams::glideMod, "glideMod" },
    { &MoogParams::tuneMod, "tuneMod" }, { &MoogParams::fineMod, "fineMod" },
    { &MoogParams::wtPosMod, "wtPosMod" }, { &MoogParams::wtWarpMod, "wtWarpMod" },
    { &MoogParams::wt2PosMod, "wt2PosMod" }, { &MoogParams::osc1LevelMod, "osc1LevelMod" },
    { &MoogParams::osc2LevelMod, "osc2LevelMod" }, { &MoogParams::osc1PanMod, "osc1PanMod" },
    { &MoogParams::osc2PanMod, "osc2PanMod" }, { &MoogParams::osc2SemisMod, "osc2SemisMod" },
    { &MoogParams::wt2WarpMod, "wt2WarpMod" }, { &MoogParams::osc2FineMod, "osc2FineMod" },
    { &MoogParams::subLevelMod, "subLevelMod" }, { &MoogParams::subTuneMod, "subTuneMod" },
    { &MoogParams::noiseLevelMod, "noiseLevelMod" }, { &MoogParams::noiseTuneMod, "noiseTuneMod" },
    { &MoogParams::noiseFineMod, "noiseFineMod" }, { &MoogParams::noiseFilterCutoffMod, "noiseFilterCutoffMod" },
    { &MoogParams::noiseFilterResoMod, "noiseFilterResoMod" }, { &MoogParams::uniDetuneMod, "uniDetuneMod" },
    { &MoogParams::uniSpreadMod, "uniSpreadMod" }, { &MoogParams::pressThreshMod, "pressThreshMod" },
    { &MoogParams::pressCurveMod, "pressCurveMod" }, { &MoogParams::pressSmoothMod, "pressSmoothMod" },
    { &MoogParams::driftMod, "driftMod" }, { &MoogParams::ladderDriveMod, "ladderDriveMod" },
    { &MoogParams::bassCompMod, "bassCompMod" }, { &MoogParams::suiviBoostDbMod, "suiviBoostDbMod" },
    { &MoogParams::suiviLargeurMod, "suiviLargeurMod" }, { &MoogParams::suiviBoostStMod, "suiviBoostStMod" },
    { &MoogParams::suiviResoMod, "suiviResoMod" }, { &MoogParams::suiviResoDriveMod, "suiviResoDriveMod" },
    { &MoogParams::suiviResoStMod, "suiviResoStMod" },
};
} // namespace

ModAmounts& MoogParams::modRecord (int index) noexcept
{
    return this->*records[juce::jlimit (0, numModRecords - 1, index)].member;
}

const char* MoogParams::modRecordName (int index) noexcept
{
    return index >= 0 && index < numModRecords ? records[index].name : "";
}

juce::String MoogParams::wtPath() const
{
    const auto* t = wavetable1.latestPublished();
    return t != nullptr ? t->path : unresolvedWtPath[0];
}

juce::String MoogParams::wt2Path() const
{
    const auto* t = wavetable2.latestPublished();
    return t != nullptr ? t->path : unresolvedWtPath[1];
}

void MoogParams::resetToDefaults() noexcept
{
    enabled = true; waveform = 0; filterCutoff = 0.65f; filterReso = 0.25f; fltEnvAmt = 0.5f;
    ampAttack = 0.01f; ampDecay = 0.1f; ampSustain = 0.8f; ampRelease = 0.3f;
    fltAttack = 0.005f; fltDecay = 0.4f; fltSustain = 0.15f; fltRelease = 0.3f;
    layerGain = 0.5f; gainVca = 0.5f; pressureThreshold = 0.0f; pressureCurve = 1.0f; pressureSmoothMs = 25.0f;
    routeCutoff = 0.0f; routeVca = 0.0f; routeTune = 0.0f; routeReso = 0.0f; routeEnvAmt = 0.0f; routeFine = 0.0f;
    pan = 0.0f; glideMs = 0.0f; mono = false; legato = false; velEnabled = true; tuneSemis = 0.0f; fineCents = 0.0f;
    lastNoteHz = 0.0f; effGlideMs = 0.0f; effTuneSemis = 0.0f; effFineCents = 0.0f;
    unisonVoices = 1; unisonDetune = 12.0f; unisonSpread = 0.6f; analogDrift = 0.3f; filterDrive = 1.0f;
    filterType = 0; filterBassComp = 0.0f; fmDepth = 0.0f; fmSource = 0;
    wtPosition = 0.0f; wtWarpMode = 0; wtWarp = 0.5f; osc1Level = 1.0f; osc1Pan = 0.0f; wtSpectral = true;
    osc2Enabled = false; osc2Waveform = 5; wt2Position = 0.0f; wt2WarpMode = 0; wt2Warp = 0.5f;
    osc2Level = 0.5f; osc2Pan = 0.0f; osc2Semis = 0; osc2Fine = 0.0f;
    subEnabled = false; subWave = 0; subLevel = 0.5f; subOctave = -1; subSemis = 0;
    noiseEnabled = false; noiseLevel = 0.3f; noiseDirectOut = false; noiseMono = false;
    noiseTuneSemis = 0.0f; noiseFineCents = 0.0f; noiseKeytrack = false; noiseOneShot = false; noiseColor = 0;
    noiseFilterEnabled = false; noiseFilterType = 0; noiseFilterCutoffHz = 20000.0f; noiseFilterReso = 0.3f;
    trackBoostDb = 0.0f; trackBoostQ = 1.0f; trackBoostSemis = 0.0f;
    trackReso = 0.0f; trackResoDrive = 0.0f; trackResoSemis = 0.0f;
    for (int i = 0; i < numModRecords; ++i)
        modRecord (i).reset();
}
