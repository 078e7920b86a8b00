#include "engines/synth/MoogPresetIO.h"
#include "core/modulation/ModAmountsXml.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/AtomicFields.h"
#include "engines/common/ChainModulationXml.h"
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

/** The layer's numeric attributes in stored order, as (name, field, default when absent, lo, hi);
    the three text attributes appear as (name) at their places. */
template <typename Params, typename Synth, typename V>
void visitLayer (Params& p, Synth& synth, V& v)
{
    v ("enabled", p.enabled, 1);
    v ("waveform", p.waveform, 0);
    v ("filterCutoff", p.filterCutoff, 0.65);
    v ("filterReso", p.filterReso, 0.25);
    v ("fltEnvAmt", p.fltEnvAmt, 0.5);
    v ("ampAttack", p.ampAttack, 0.01);
    v ("ampDecay", p.ampDecay, 0.1);
    v ("ampSustain", p.ampSustain, 0.8);
    v ("ampRelease", p.ampRelease, 0.3);
    v ("fltAttack", p.fltAttack, 0.005);
    v ("fltDecay", p.fltDecay, 0.4);
    v ("fltSustain", p.fltSustain, 0.15);
    v ("fltRelease", p.fltRelease, 0.3);
    v ("layerGain", p.layerGain, 0.8);
    v ("gainVca", p.gainVca, 1.0);
    v ("fmDepth", p.fmDepth, 0.0);
    v ("fmSource", p.fmSource, 0, 0, 2);
    v ("maxPoly", synth.maxPolyphony, 15, 1, 64);
    v ("unisonVoices", p.unisonVoices, 1);
    v ("unisonDetune", p.unisonDetune, 12.0);
    v ("unisonSpread", p.unisonSpread, 0.6);
    v ("tuneSemis", p.tuneSemis, 0.0);
    v ("fineCents", p.fineCents, 0.0);
    v ("pan", p.pan, 0.0);
    v ("glideMs", p.glideMs, 0.0);
    v ("mono", p.mono, 0);
    v ("legato", p.legato, 0);
    v ("velEnabled", p.velEnabled, 1);
    v ("wtPosition", p.wtPosition, 0.0);
    v.text ("wtPath");
    v ("wtWarpMode", p.wtWarpMode, 0);
    v ("wtWarp", p.wtWarp, 0.5);
    v ("wtSpectral", p.wtSpectral, 0);
    v ("osc1Level", p.osc1Level, 1.0);
    v ("osc1Pan", p.osc1Pan, 0.0);
    v ("osc2Enabled", p.osc2Enabled, 0);
    v ("osc2Waveform", p.osc2Waveform, 5, 0, 5);
    v.text ("wt2Path");
    v ("wt2Position", p.wt2Position, 0.0);
    v ("wt2WarpMode", p.wt2WarpMode, 0);
    v ("wt2Warp", p.wt2Warp, 0.5);
    v ("osc2Level", p.osc2Level, 0.5);
    v ("osc2Pan", p.osc2Pan, 0.0);
    v ("osc2Semis", p.osc2Semis, 0);
    v ("osc2Fine", p.osc2Fine, 0.0);
    v ("subEnabled", p.subEnabled, 0);
    v ("subWave", p.subWave, 0);
    v ("subLevel", p.subLevel, 0.5);
    v ("subOctave", p.subOctave, -1);
    v ("subSemis", p.subSemis, 0);
    v ("noiseEnabled", p.noiseEnabled, 0);
    v ("noiseLevel", p.noiseLevel, 0.3);
    v ("noiseDirectOut", p.noiseDirectOut, 0);
    v ("noiseMono", p.noiseMono, 0);
    v ("noiseTuneSemis", p.noiseTuneSemis, 0.0);
    v ("noiseFineCents", p.noiseFineCents, 0.0);
    v ("noiseKeytrack", p.noiseKeytrack, 0);
    v ("noiseOneShot", p.noiseOneShot, 0);
    v.text ("noiseFile");
    v ("noiseColor", p.noiseColor, 0);
    v ("noiseFilterEnabled", p.noiseFilterEnabled, 0);
    v ("noiseFilterType", p.noiseFilterType, 0);
    v ("noiseFilterCutoffHz", p.noiseFilterCutoffHz, 20000.0);
    v ("noiseFilterReso", p.noiseFilterReso, 0.3);
    v ("pressureThreshold", p.pressureThreshold, 0.0);
    v ("pressureCurve", p.pressureCurve, 1.0);
    v ("pressureSmoothMs", p.pressureSmoothMs, 25.0);
    v ("analogDrift", p.analogDrift, 0.3);
    v ("filterDrive", p.filterDrive, 1.0);
    v ("filterType", p.filterType, 0);
    v ("filterBassComp", p.filterBassComp, 0.0);
    v ("trackBoostDb", p.trackBoostDb, 0.0);
    v ("trackBoostQ", p.trackBoostQ, 1.0);
    v ("trackBoostSemis", p.trackBoostSemis, 0.0);
    v ("trackReso", p.trackReso, 0.0);
    v ("trackResoDrive", p.trackResoDrive, 0.0);
    v ("trackResoSemis", p.trackResoSemis, 0.0);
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

/** The per-voice filter and drive element, attributes in stored order. */
template <typename Fx, typename V>
void visitVoiceFx (Fx& fx, V&& v)
{
    v ("filterEnabled", fx.filterEnabled, 0.0);
    v ("filterType", fx.filterType, 0.0);
    v ("filterCutoffHz", fx.filterCutoffHz, 20000.0);
    v ("filterReso", fx.filterReso, 0.3);
    v ("filterKeytrack", fx.filterKeytrack, 0.0);
    v ("volKeytrack", fx.volKeytrack, 0.0);
}

void writeVoiceFx (juce::XmlElement& layer, const PerVoiceFxParams& fx)
{
    XmlLecture::AttributeWriter e (*layer.createNewChildElement ("SynthVoiceFx"));
    visitVoiceFx (fx, [&e] (const char* name, const auto& field, double) { XmlLecture::setNumber (e, name, field); });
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
    visitVoiceFx (fx, [&e] (const char* name, auto& field, double def) { readNumber (e, name, field, def); });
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
