#include "engines/synth/MoogParams.h"
#include <algorithm>
#include <cmath>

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

/** A row of the knob table, the field it reads and writes (a real or a whole number) and its
    modulation record (null for none). */
struct ValueRow
{
    ParamDesc desc;
    std::atomic<float> MoogParams::* real;
    std::atomic<int> MoogParams::* whole;
    ModAmounts MoogParams::* record;
};

using P = MoogParams;

ParamDesc knob (const char* id, const char* label, const char* unit, double def, double lo, double hi,
                double reach, double step = 0.0, double skew = 1.0, const char* modUnit = nullptr)
{
    return ParamDesc { id, label, unit, def, lo, hi, true, step, skew, modUnit, reach };
}

/** A time knob: half a turn at 0.4 s. */
ParamDesc timeKnob (const char* id, const char* label, double def, double hi)
{
    return knob (id, label, "s", def, 0.001, hi, hi, 0.0, ParamDesc::skewAt (0.001, hi, 0.4));
}

const ValueRow valueRows[MoogParams::numValues] = {
    { knob ("filterCutoff", "Cutoff", "%", 0.65, 0, 1, 1, 0.0, 1.0, ""), &P::filterCutoff, nullptr, &P::cutoffMod },
    { knob ("filterReso", "Reso", "%", 0.25, 0, 1, 1, 0.0, 1.0, ""), &P::filterReso, nullptr, &P::resoMod },
    { knob ("fltEnvAmt", "Env Amt", "%", 0.5, 0, 1, 1, 0.0, 1.0, ""), &P::fltEnvAmt, nullptr, &P::envAmtMod },
    { timeKnob ("ampAttack", "Amp Attack", 0.01, 10), &P::ampAttack, nullptr, &P::ampAtkMod },
    { timeKnob ("ampDecay", "Amp Decay", 0.1, 10), &P::ampDecay, nullptr, &P::ampDecMod },
    { knob ("ampSustain", "Amp Sustain", "", 0.8, 0, 1, 1), &P::ampSustain, nullptr, &P::ampSusMod },
    { timeKnob ("ampRelease", "Amp Release", 0.3, 15), &P::ampRelease, nullptr, &P::ampRelMod },
    { timeKnob ("fltAttack", "Flt Attack", 0.005, 10), &P::fltAttack, nullptr, &P::fltAtkMod },
    { timeKnob ("fltDecay", "Flt Decay", 0.4, 10), &P::fltDecay, nullptr, &P::fltDecMod },
    { knob ("fltSustain", "Flt Sustain", "", 0.15, 0, 1, 1), &P::fltSustain, nullptr, &P::fltSusMod },
    { timeKnob ("fltRelease", "Flt Release", 0.3, 15), &P::fltRelease, nullptr, &P::fltRelMod },
    { knob ("layerGain", "Volume", "%", 0.5, 0, 1, 1, 0.0, 1.0, ""), &P::layerGain, nullptr, &P::volumeMod },
    { knob ("gainVca", "Gain", "%", 0.5, 0, 1, 1, 0.0, 1.0, ""), &P::gainVca, nullptr, &P::gainMod },
    { knob ("pan", "Pan", "", 0, -1, 1, 2), &P::pan, nullptr, &P::panMod },
    { knob ("glideMs", "Glide", "ms", 0, 0, 2000, 2000, 0.0, ParamDesc::skewAt (0, 2000, 200)), &P::glideMs, nullptr, &P::glideMod },
    { knob ("tuneSemis", "Tune", "st", 0, -24, 24, 48, 1.0), &P::tuneSemis, nullptr, &P::tuneMod },
    { knob ("fineCents", "Fine", "c", 0, -100, 100, 200), &P::fineCents, nullptr, &P::fineMod },
    { knob ("fmDepth", "FM Depth", "st", 0, 0, 24, 24, 0.0, ParamDesc::skewAt (0, 24, 6)), &P::fmDepth, nullptr, &P::fmMod },
    { ParamDesc { "unisonVoices", "Voices", "", 1, 1, 7, false, 1.0 }, nullptr, &P::unisonVoices, nullptr },
    { knob ("unisonDetune", "Unison Detune", "c", 12, 0, 50, 50), &P::unisonDetune, nullptr, &P::uniDetuneMod },
    { knob ("unisonSpread", "Unison Spread", "%", 0.6, 0, 1, 1, 0.0, 1.0, ""), &P::unisonSpread, nullptr, &P::uniSpreadMod },
    { knob ("wtPosition", "WT Pos", "", 0, 0, 1, 1), &P::wtPosition, nullptr, &P::wtPosMod },
    { knob ("wtWarp", "WT Warp", "", 0.5, 0, 1, 1), &P::wtWarp, nullptr, &P::wtWarpMod },
    { knob ("osc1Level", "OSC1 Level", "", 1, 0, 1, 1), &P::osc1Level, nullptr, &P::osc1LevelMod },
    { knob ("osc1Pan", "OSC1 Pan", "", 0, -1, 1, 2), &P::osc1Pan, nullptr, &P::osc1PanMod },
    { knob ("wt2Position", "WT2 Pos", "", 0, 0, 1, 1), &P::wt2Position, nullptr, &P::wt2PosMod },
    { knob ("osc2Level", "OSC2 Level", "", 0.5, 0, 1, 1), &P::osc2Level, nullptr, &P::osc2LevelMod },
    { knob ("osc2Semis", "OSC2 Semi", "st", 0, -24, 24, 48, 1.0), nullptr, &P::osc2Semis, &P::osc2SemisMod },
    { knob ("osc2Fine", "OSC2 Fine", "c", 0, -100, 100, 200), &P::osc2Fine, nullptr, &P::osc2FineMod },
    { knob ("wt2Warp", "WT2 Warp", "", 0.5, 0, 1, 1), &P::wt2Warp, nullptr, &P::wt2WarpMod },
    { knob ("osc2Pan", "OSC2 Pan", "", 0, -1, 1, 2), &P::osc2Pan, nullptr, &P::osc2PanMod },
    { knob ("subLevel", "Sub Level", "", 0.5, 0, 1, 1), &P::subLevel, nullptr, &P::subLevelMod },
    { knob ("subSemis", "Sub Tune", "st", 0, -24, 24, 48, 1.0), nullptr, &P::subSemis, &P::subTuneMod },
    { knob ("noiseLevel", "Noise Level", "", 0.3, 0, 1, 1), &P::noiseLevel, nullptr, &P::noiseLevelMod },
    { knob ("noiseTuneSemis", "Noise Tune", "st", 0, -24, 24, 48, 1.0), &P::noiseTuneSemis, nullptr, &P::noiseTuneMod },
    { knob ("noiseFineCents", "Noise Fine", "c", 0, -100, 100, 200), &P::noiseFineCents, nullptr, &P::noiseFineMod },
    { knob ("noiseFilterCutoffHz", "Noise Filter Cutoff", "Hz", 20000, 20, 20000, 10, 0.0, ParamDesc::skewAt (20, 20000, 1000), "oct"),
      &P::noiseFilterCutoffHz, nullptr, &P::noiseFilterCutoffMod },
    { knob ("noiseFilterReso", "Noise Filter Reso", "", 0.3, 0, 0.99, 0.99), &P::noiseFilterReso, nullptr, &P::noiseFilterResoMod },
    { knob ("pressureThreshold", "Pressure Thresh", "", 0, 0, 1, 1), &P::pressureThreshold, nullptr, &P::pressThreshMod },
    { knob ("pressureCurve", "Pressure Curve", "", 1, 0.1, 4, 3.9), &P::pressureCurve, nullptr, &P::pressCurveMod },
    { knob ("pressureSmoothMs", "Pressure Smooth", "ms", 25, 0, 250, 250), &P::pressureSmoothMs, nullptr, &P::pressSmoothMod },
    { knob ("analogDrift", "Drift", "", 0.3, 0, 1, 1), &P::analogDrift, nullptr, &P::driftMod },
    { knob ("filterDrive", "Ladder Drive", "", 1, 0.25, 4, 3.75, 0.0, ParamDesc::skewAt (0.25, 4, 1)), &P::filterDrive, nullptr, &P::ladderDriveMod },
    { knob ("filterBassComp", "Bass Comp", "", 0, 0, 1, 1), &P::filterBassComp, nullptr, &P::bassCompMod },
    { knob ("trackBoostDb", "Track Boost", "dB", 0, -18, 18, 36), &P::trackBoostDb, nullptr, &P::suiviBoostDbMod },
    { knob ("trackBoostQ", "Track Width", "", 0.5, 0, 1, 1), &P::trackBoostQ, nullptr, &P::suiviLargeurMod },
    { knob ("trackBoostSemis", "Track B.Pitch", "st", 0, -24, 24, 48, 1.0), &P::trackBoostSemis, nullptr, &P::suiviBoostStMod },
    { knob ("trackReso", "Track Reso", "", 0, 0, 1, 1), &P::trackReso, nullptr, &P::suiviResoMod },
    { knob ("trackResoDrive", "Track R.Drive", "", 0, 0, 1, 1), &P::trackResoDrive, nullptr, &P::suiviResoDriveMod },
    { knob ("trackResoSemis", "Track R.Pitch", "st", 0, -24, 24, 48, 1.0), &P::trackResoSemis, nullptr, &P::suiviResoStMod },
};

/** The width knob's position for a bell of quality q, and back. */
double widthOfQ (double q) { return std::clamp ((1.0 - std::log10 (std::max (0.1, q))) * 0.5, 0.0, 1.0); }
double qOfWidth (double w) { return std::pow (10.0, 1.0 - 2.0 * std::clamp (w, 0.0, 1.0)); }
} // namespace

const ParamDesc& MoogParams::desc (int i) noexcept
{
    return valueRows[std::clamp (i, 0, numValues - 1)].desc;
}

ParamRef MoogParams::ref (int i)
{
    const auto& row = valueRows[std::clamp (i, 0, numValues - 1)];
    ModAmounts* amounts = row.record != nullptr ? &(this->*row.record) : nullptr;
    if (row.whole != nullptr)
    {
        auto& field = this->*row.whole;
        return { row.desc, [&field] { return (float) field.load(); },
                 [&field] (float x) { field.store ((int) std::lround (x)); }, amounts };
    }
    auto& field = this->*row.real;
    if (&row == &valueRows[SynthIdx::trackBoostQ])
        return { row.desc, [&field] { return (float) widthOfQ (field.load()); },
                 [&field] (float w) { field.store ((float) qOfWidth (w)); }, amounts };
    return ParamRef::of (row.desc, field, amounts);
}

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
    // The knob parameters from their rows, the width row through its mapping to Q.
    for (const auto& row : valueRows)
    {
        if (row.whole != nullptr)
            (this->*row.whole).store ((int) std::lround (row.desc.defaultValue));
        else if (&row == &valueRows[SynthIdx::trackBoostQ])
            (this->*row.real).store ((float) qOfWidth (row.desc.defaultValue));
        else
            (this->*row.real).store ((float) row.desc.defaultValue);
    }
    enabled = true; waveform = 0;
    routeCutoff = 0.0f; routeVca = 0.0f; routeTune = 0.0f; routeReso = 0.0f; routeEnvAmt = 0.0f; routeFine = 0.0f;
    mono = false; legato = false; velEnabled = true;
    lastNoteHz = 0.0f; effGlideMs = 0.0f; effTuneSemis = 0.0f; effFineCents = 0.0f;
    filterType = 0; fmSource = 0;
    wtWarpMode = 0; wtSpectral = true;
    osc2Enabled = false; osc2Waveform = 5; wt2WarpMode = 0;
    subEnabled = false; subWave = 0; subOctave = -1;
    noiseEnabled = false; noiseDirectOut = false; noiseMono = false;
    noiseKeytrack = false; noiseOneShot = false; noiseColor = 0;
    noiseFilterEnabled = false; noiseFilterType = 0;
    for (int i = 0; i < numModRecords; ++i)
        modRecord (i).reset();
}
