#include "engines/synth/MoogPresetIO.h"
#include "core/modulation/ModAmountsXml.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/AtomicFields.h"
#include "engines/common/ChainModulationXml.h"
#include "engines/common/PerVoiceFxRows.h"
#include "effects/FxChainXml.h"
#include "engines/synth/MoogEngine.h"
#include "engines/synth/NoiseLibrary.h"
#include "engines/synth/TablesMaison.h"
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace
{
constexpr int kNoClamp = 1, kNoClampHi = 0;   // lo > hi: not clamped

/** A knob row's field under the row's id; absent, the row's default. */
template <typename V, typename Field>
void row (V& v, int index, Field& field)
{
    const auto& d = MoogParams::desc (index);
    v (d.id, field, d.defaultValue);
}

/** The layer's numeric attributes in stored order, as (name, field, default when absent, lo, hi);
    the three text attributes appear as (name) at their places. The knob parameters take their
    names and defaults from MoogParams' rows. */
template <typename Params, typename Synth, typename V>
void visitLayer (Params& p, Synth& synth, V& v)
{
    v ("enabled", p.enabled, 1);
    v ("waveform", p.waveform, 0);
    row (v, SynthIdx::filterCutoff, p.filterCutoff);
    row (v, SynthIdx::filterReso, p.filterReso);
    row (v, SynthIdx::fltEnvAmt, p.fltEnvAmt);
    row (v, SynthIdx::ampAttack, p.ampAttack);
    row (v, SynthIdx::ampDecay, p.ampDecay);
    row (v, SynthIdx::ampSustain, p.ampSustain);
    row (v, SynthIdx::ampRelease, p.ampRelease);
    row (v, SynthIdx::fltAttack, p.fltAttack);
    row (v, SynthIdx::fltDecay, p.fltDecay);
    row (v, SynthIdx::fltSustain, p.fltSustain);
    row (v, SynthIdx::fltRelease, p.fltRelease);
    v (MoogParams::desc (SynthIdx::layerGain).id, p.layerGain, 0.8);     // absent: the level of older files
    v (MoogParams::desc (SynthIdx::gainVca).id, p.gainVca, 1.0);         // absent: the level of older files
    row (v, SynthIdx::fmDepth, p.fmDepth);
    v ("fmSource", p.fmSource, 0, 0, 2);
    v ("maxPoly", synth.maxPolyphony, 15, 1, 64);
    row (v, SynthIdx::unisonVoices, p.unisonVoices);
    row (v, SynthIdx::unisonDetune, p.unisonDetune);
    row (v, SynthIdx::unisonSpread, p.unisonSpread);
    row (v, SynthIdx::tuneSemis, p.tuneSemis);
    row (v, SynthIdx::fineCents, p.fineCents);
    row (v, SynthIdx::pan, p.pan);
    row (v, SynthIdx::glideMs, p.glideMs);
    v ("mono", p.mono, 0);
    v ("legato", p.legato, 0);
    v ("velEnabled", p.velEnabled, 1);
    row (v, SynthIdx::wtPosition, p.wtPosition);
    v.text ("wtPath");
    v ("wtWarpMode", p.wtWarpMode, 0);
    row (v, SynthIdx::wtWarp, p.wtWarp);
    v ("wtSpectral", p.wtSpectral, 0);
    row (v, SynthIdx::osc1Level, p.osc1Level);
    row (v, SynthIdx::osc1Pan, p.osc1Pan);
    v ("osc2Enabled", p.osc2Enabled, 0);
    v ("osc2Waveform", p.osc2Waveform, 5, 0, 5);
    v.text ("wt2Path");
    row (v, SynthIdx::wt2Position, p.wt2Position);
    v ("wt2WarpMode", p.wt2WarpMode, 0);
    row (v, SynthIdx::wt2Warp, p.wt2Warp);
    row (v, SynthIdx::osc2Level, p.osc2Level);
    row (v, SynthIdx::osc2Pan, p.osc2Pan);
    row (v, SynthIdx::osc2Semis, p.osc2Semis);
    row (v, SynthIdx::osc2Fine, p.osc2Fine);
    v ("subEnabled", p.subEnabled, 0);
    v ("subWave", p.subWave, 0);
    row (v, SynthIdx::subLevel, p.subLevel);
    v ("subOctave", p.subOctave, -1);
    row (v, SynthIdx::subSemis, p.subSemis);
    v ("noiseEnabled", p.noiseEnabled, 0);
    row (v, SynthIdx::noiseLevel, p.noiseLevel);
    v ("noiseDirectOut", p.noiseDirectOut, 0);
    v ("noiseMono", p.noiseMono, 0);
    row (v, SynthIdx::noiseTuneSemis, p.noiseTuneSemis);
    row (v, SynthIdx::noiseFineCents, p.noiseFineCents);
    v ("noiseKeytrack", p.noiseKeytrack, 0);
    v ("noiseOneShot", p.noiseOneShot, 0);
    v.text ("noiseFile");
    v ("noiseColor", p.noiseColor, 0);
    v ("noiseFilterEnabled", p.noiseFilterEnabled, 0);
    v ("noiseFilterType", p.noiseFilterType, 0);
    row (v, SynthIdx::noiseFilterCutoffHz, p.noiseFilterCutoffHz);
    row (v, SynthIdx::noiseFilterReso, p.noiseFilterReso);
    row (v, SynthIdx::pressureThreshold, p.pressureThreshold);
    row (v, SynthIdx::pressureCurve, p.pressureCurve);
    row (v, SynthIdx::pressureSmoothMs, p.pressureSmoothMs);
    row (v, SynthIdx::analogDrift, p.analogDrift);
    row (v, SynthIdx::filterDrive, p.filterDrive);
    v ("filterType", p.filterType, 0);
    row (v, SynthIdx::filterBassComp, p.filterBassComp);
    row (v, SynthIdx::trackBoostDb, p.trackBoostDb);
    v (MoogParams::desc (SynthIdx::trackBoostQ).id, p.trackBoostQ, 1.0); // stored as the bell's Q
    row (v, SynthIdx::trackBoostSemis, p.trackBoostSemis);
    row (v, SynthIdx::trackReso, p.trackReso);
    row (v, SynthIdx::trackResoDrive, p.trackResoDrive);
    row (v, SynthIdx::trackResoSemis, p.trackResoSemis);
}

/** The 49 groups in stored order; the first `kConditional` after the first are written only when
    in use. */
const char* const kGroupOrder[MoogParams::numModRecords] = {
    "cutoffMod", "uniDetuneMod", "uniSpreadMod", "pressThreshMod", "pressCurveMod", "pressSmoothMod", "driftMod",
    "ladderDriveMod", "bassCompMod", "suiviBoostDbMod", "suiviLargeurMod", "suiviBoostStMod", "suiviResoMod",
    "suiviResoDriveMod", "suiviResoStMod", "resoMod", "envAmtMod", "gainMod", "fmMod", "ampAtkMod", "ampDecMod",
    "ampSusMod", "ampRelMod", "fltAtkMod", "fltDecMod", "fltSusMod", "fltRelMod", "volumeMod", "panMod",
    "glideMod", "tuneMod", "fineMod", "wtPosMod", "wtWarpMod", "wt2PosMod", "osc1LevelMod", "osc2LevelMod",
    "osc1PanMod", "osc2PanMod", "osc2SemisMod", "wt2WarpMod", "osc2FineMod", "subLevelMod", "subTuneMod",
    "noiseLevelMod", "noiseTuneMod", "noiseFineMod", "noiseFilterCutoffMod", "noiseFilterResoMod"
};
constexpr int kFirstConditional = 1, kLastConditional = 14;

/** For each group in stored order, its record index in MoogParams::modRecord. Built once. */
const std::array<int, MoogParams::numModRecords>& groupRecords()
{
    static const auto table = [] {
        std::array<int, MoogParams::numModRecords> t {};
        for (int g = 0; g < MoogParams::numModRecords; ++g)
            for (int r = 0; r < MoogParams::numModRecords; ++r)
                if (std::strcmp (kGroupOrder[g], MoogParams::modRecordName (r)) == 0)
                    t[(size_t) g] = r;
        return t;
    }();
    return table;
}

/** kGroupOrder as strings, made once (a group's prefix is looked up by its text). */
const std::array<juce::String, MoogParams::numModRecords>& groupPrefixes()
{
    static const auto prefixes = [] {
        std::array<juce::String, MoogParams::numModRecords> t;
        for (int g = 0; g < MoogParams::numModRecords; ++g)
            t[(size_t) g] = kGroupOrder[g];
        return t;
    }();
    return prefixes;
}


/** Reads a field the way every stored attribute is read: a flag as a non-zero integer, an
    integer as the leading integer (clamped when lo <= hi), a real narrowed to float with a value
    that is not finite read as the default. */
template <typename T>
void readNumber (const XmlLecture::Index& e, const char* name, std::atomic<T>& field, double def,
                 int lo = kNoClamp, int hi = kNoClampHi)
{
    if constexpr (std::is_same_v<T, bool>)
        field.store (e.getFlag (name, def != 0.0));
    else if constexpr (std::is_same_v<T, float>)
        field.store (e.getFiniteFloat (name, (float) def));
    else
    {
        const int v = e.getInt (name, (int) def);
        field.store ((T) (lo <= hi ? std::clamp (v, lo, hi) : v));
    }
}

struct LayerWriter
{
    XmlLecture::AttributeWriter& e;
    const MoogParams& p;

    template <typename T>
    void operator() (const char* name, const std::atomic<T>& field, double, int = 0, int = 0) { XmlLecture::setNumber (e, name, field); }

    void text (const char* name)
    {
        const std::string_view n (name);
        e.set (name, n == "wtPath" ? p.wtPath() : n == "wt2Path" ? p.wt2Path() : p.noiseFile);
    }
};

struct LayerReader
{
    const XmlLecture::Index& e;

    template <typename T>
    void operator() (const char* name, std::atomic<T>& field, double def, int lo = kNoClamp, int hi = kNoClampHi)
    {
        readNumber (e, name, field, def, lo, hi);
    }

    void text (const char*) {}
};

void writeVoiceFx (juce::XmlElement& layer, const PerVoiceFxParams& fx)
{
    XmlLecture::AttributeWriter e (*layer.createNewChildElement ("SynthVoiceFx"));
    PerVoiceFxRows::visitFilterValues (fx, [&e] (const char* name, const auto& field, double) { XmlLecture::setNumber (e, name, field); });
    saveModAmountsIfUsed (e, "filterKeytrackMod", fx.filterKeytrackMod);
    saveModAmountsIfUsed (e, "volKeytrackMod", fx.volKeytrackMod);
    XmlLecture::setNumber (e, "driveEnabled", fx.driveEnabled);
    XmlLecture::setNumber (e, "driveAmount", fx.driveAmount);
    saveModAmounts (e, "cutoffMod", fx.cutoffModAll);
    saveModAmounts (e, "resoMod", fx.resoModAll);
    saveModAmounts (e, "driveMod", fx.driveModAll);
}

void readVoiceFx (const juce::XmlElement& layer, PerVoiceFxParams& fx)
{
    const auto* child = XmlLecture::firstChild (layer, "SynthVoiceFx");
    if (child == nullptr)
        return;
    const XmlLecture::Index e (*child);
    PerVoiceFxRows::visitFilterValues (fx, [&e] (const char* name, auto& field, double def) { readNumber (e, name, field, def); });
    readNumber (e, "driveEnabled", fx.driveEnabled, 0.0);
    readNumber (e, "driveAmount", fx.driveAmount, 0.3);
    loadModAmounts (e, "cutoffMod", fx.cutoffModAll);
    loadModAmounts (e, "filterKeytrackMod", fx.filterKeytrackMod);
    loadModAmounts (e, "volKeytrackMod", fx.volKeytrackMod);
    loadModAmounts (e, "resoMod", fx.resoModAll);
    loadModAmounts (e, "driveMod", fx.driveModAll);
}

/** One oscillator's table from its stored path (absent: unchanged; empty: none). */
void readTable (const XmlLecture::Index& e, const char* name, int oscillator, MoogEngine& engine,
                juce::StringArray* problems)
{
    const auto* stored = e.find (name);
    if (stored == nullptr)
        return;
    if (stored->isEmpty())
    {
        engine.setWavetable (nullptr, oscillator);
        return;
    }
    const auto file = TablesMaison::resoudre (*stored);
    juce::String error;
    const bool found = file.existsAsFile();
    const bool loaded = found && (oscillator == 2 ? engine.loadWavetable2 (file, error) : engine.loadWavetable (file, error));
    if (loaded)
        return;
    // The oscillator must not go on playing the previous preset's table: it plays none, and the
    // reference is kept for the next save.
    engine.setWavetable (nullptr, oscillator);
    engine.params.unresolvedWtPath[oscillator == 2 ? 1 : 0] = *stored;
    if (problems != nullptr)
        problems->add ("Oscillator " + juce::String (oscillator) + ": the wavetable " + *stored
                       + (found ? " could not be loaded" + (error.isNotEmpty() ? " (" + error + ")" : juce::String())
                                : juce::String (" was not found")));
}

} // namespace

namespace MoogPresetIO
{
void writeParams (juce::XmlElement* element, const MoogEngine& engine)
{
    jassert (element != nullptr);
    XmlLecture::AttributeWriter attributes (*element);
    LayerWriter w { attributes, engine.params };
    visitLayer (engine.params, engine.synth, w);
    auto& params = const_cast<MoogParams&> (engine.params);   // modRecord has no const form; only read here
    const auto& records = groupRecords();
    for (int g = 0; g < MoogParams::numModRecords; ++g)
    {
        const auto& record = params.modRecord (records[(size_t) g]);
        if (g >= kFirstConditional && g <= kLastConditional)
            saveModAmountsIfUsed (attributes, groupPrefixes()[(size_t) g], record);
        else
            saveModAmounts (attributes, groupPrefixes()[(size_t) g], record);
    }
    writeVoiceFx (*element, engine.voiceFx);
}

void readParams (const juce::XmlElement& element, MoogEngine& engine, juce::StringArray* problems)
{
    const XmlLecture::Index e (element);
    auto& p = engine.params;
    LayerReader r { e };
    visitLayer (p, engine.synth, r);

    const auto noise = e.getString ("noiseFile");
    if (noise.isEmpty())
    {
        p.noiseFile.clear();
        engine.setNoiseSample (nullptr);
    }
    else if (! engine.loadNoise (noise) && problems != nullptr)
        problems->add ("The noise recording " + noise + " was not found or is not usable; generated noise plays");

    readTable (e, "wtPath", 1, engine, problems);
    readTable (e, "wt2Path", 2, engine, problems);

    const auto& records = groupRecords();
    for (int g = 0; g < MoogParams::numModRecords; ++g)
        loadModAmounts (e, groupPrefixes()[(size_t) g], p.modRecord (records[(size_t) g]));
    readVoiceFx (element, engine.voiceFx);
}

juce::Result saveEnginePreset (const juce::File& file, const juce::String& name, const MoogEngine& engine,
                               const ModEnvData* envs, const ModLfoData* lfos)
{
    juce::XmlElement root ("MoogEnginePreset");
    root.setAttribute ("name", name);
    writeParams (&root, engine);
    ChainModulationXml::writeFxChain (&root, engine.chain);
    ChainModulationXml::writeModulation (&root, envs, lfos);
    juce::TemporaryFile temp (file);
    if (! root.writeTo (temp.getFile()) || ! temp.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("Could not write " + file.getFullPathName());
    return juce::Result::ok();
}

juce::Result loadEnginePreset (const juce::File& file, MoogEngine& engine, ModEnvData* envs, ModLfoData* lfos,
                               double sampleRate, int blockSize, juce::StringArray* problems)
{
    juce::String error;
    const auto root = XmlLecture::parseFile (file, &error);
    if (root == nullptr)
        return juce::Result::fail (file.getFileName() + ": " + error);
    readParams (*root, engine, problems);
    ChainModulationXml::readFxChain (*root, engine.chain, sampleRate, blockSize, problems);
    ChainModulationXml::readModulation (*root, envs, lfos);
    return juce::Result::ok();
}
} // namespace MoogPresetIO
