/*
 * Saves and restores a synth layer as XML, either inside an element the caller owns or as a whole
 * preset file. One walk over the MoogParams rows, visitLayer, serves both directions: LayerWriter
 * sends the fields out and LayerReader reads them back, so names, defaults and ranges come from a
 * single table. Text attributes do nothing in that walk on reading, because they lead to file
 * loads that readParams does once the numbers are in. Modulation groups are matched to their
 * records by name, and the per-voice effects go in a child element. The file functions add the
 * effect chain and the global modulation around this.
 */
#include "engines/synth/MoogPresetIO.h"
#include "effects/FxSlotChain.h"
#include "core/modulation/ModAmountsXml.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAttributes.h"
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

/** The layer's attributes in stored order (MoogParams::stored), as (name, field, value when
    absent) with the clamp (lo, hi) of a whole number held to its row's range; the three text
    attributes appear as (name) at their places. */
template <typename Params, typename Synth, typename V>
void visitLayer (Params& p, Synth& synth, V& v)
{
    using Stored = MoogParams::Stored;
    // The visitor sees the rows in table order, so the order of the rows is also the order of the
    // attributes in the file. Params is deduced const when writing, which makes the member
    // pointers below yield const fields.
    for (int i = 0; i < MoogParams::numStored(); ++i)
    {
        const auto& a = MoogParams::stored (i);
        const char* name = a.desc->id;
        // A row without a range passes 1 and 0; readNumber takes lo > hi as "leave the value
        // alone", so no extra flag has to travel through the visitor.
        const int lo = a.clamped ? (int) a.desc->minimum : kNoClamp;
        const int hi = a.clamped ? (int) a.desc->maximum : kNoClampHi;
        switch (a.kind)
        {
            case Stored::real: v (name, p.*a.realField, a.absent); break;
            case Stored::whole: v (name, p.*a.wholeField, a.absent, lo, hi); break;
            case Stored::flag: v (name, p.*a.flagField, a.absent); break;
            case Stored::text: v.text (name); break;
            // Polyphony is the one number here that lives in the synth rather than in the params,
            // which is why visitLayer needs both objects.
            case Stored::polyphony: v (name, synth.maxPolyphony, a.absent, lo, hi); break;
        }
    }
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
// Inclusive indexes into kGroupOrder, from uniDetuneMod (1) to suiviResoStMod (14). Inserting or
// moving a name in that stretch means adjusting these two as well.
constexpr int kFirstConditional = 1, kLastConditional = 14;

/** For each group in stored order, its record index in MoogParams::modRecord. Built once. */
const std::array<int, MoogParams::numModRecords>& groupRecords()
{
    // The stored order differs from the record order, so the names are compared once and the
    // result kept. The function-local static is initialised under the language's own guard, so a
    // first call from two threads still builds one table.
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
    // The branch is chosen at compile time from the field's type; whatever is neither bool nor
    // float takes the integer path.
    if constexpr (std::is_same_v<T, bool>)
        field.store (e.getFlag (name, def != 0.0));
    else if constexpr (std::is_same_v<T, float>)
        field.store (e.getFiniteFloat (name, (float) def));
    else
    {
        const int v = e.getInt (name, (int) def);
        // The clamp also covers the default used for an absent attribute. With lo 1 and hi 16, a
        // stored 40 becomes 16 and a stored 0 becomes 1; with the pair 1 and 0 both pass
        // unchanged.
        field.store ((T) (lo <= hi ? std::clamp (v, lo, hi) : v));
    }
}

// Visitor for saving. It accepts the default and the range only to share visitLayer's call shape
// and ignores them, so a field is written even when it equals its default, and without clamping.
struct LayerWriter
{
    XmlLecture::AttributeWriter& e;
    const MoogParams& p;

    template <typename T>
    void operator() (const char* name, const std::atomic<T>& field, double, int = 0, int = 0) { XmlLecture::setNumber (e, name, field); }

    // A name other than the two table paths falls through to noiseFile, so a new text row needs
    // its own case here.
    void text (const char* name)
    {
        const std::string_view n (name);
        e.set (name, n == "wtPath" ? p.wtPath() : n == "wt2Path" ? p.wt2Path() : p.noiseFile);
    }
};

// Visitor for loading; hands the row's default and range on to readNumber, which stores straight
// into the atomic field.
struct LayerReader
{
    const XmlLecture::Index& e;

    template <typename T>
    void operator() (const char* name, std::atomic<T>& field, double def, int lo = kNoClamp, int hi = kNoClampHi)
    {
        readNumber (e, name, field, def, lo, hi);
    }

    // Left empty on purpose of the split in readParams: noiseFile, wtPath and wt2Path each need a
    // file load and a possible problem line, which the visitor has no access to.
    void text (const char*) {}
};

// The child is created even when no effect is in use. Of the modulation records, the two keytrack
// ones are written only when used, while cutoff, resonance and drive are always written.
void writeVoiceFx (juce::XmlElement& layer, const PerVoiceFxParams& fx)
{
    XmlLecture::AttributeWriter e (*layer.createNewChildElement ("SynthVoiceFx"));
    PerVoiceFxRows::visitFilterValues (fx, [&e] (const char* name, const auto& field, double) { XmlLecture::setNumber (e, name, field); });
    saveModAmountsIfUsed (e, "filterKeytrackMod", fx.filterKeytrackMod);
    saveModAmountsIfUsed (e, "volKeytrackMod", fx.volKeytrackMod);
    XmlLecture::setNumber (e, PerVoiceFxRows::settings[PerVoiceFxRows::driveOn].id, fx.driveEnabled);
    XmlLecture::setNumber (e, PerVoiceFxRows::desc[PerVoiceFxRows::drive].id, fx.driveAmount);
    saveModAmounts (e, "cutoffMod", fx.cutoffModAll);
    saveModAmounts (e, "resoMod", fx.resoModAll);
    saveModAmounts (e, "driveMod", fx.driveModAll);
}

void readVoiceFx (const juce::XmlElement& layer, PerVoiceFxParams& fx)
{
    // Without the child the function returns before touching fx, so the effect settings keep the
    // values they had before the load.
    const auto* child = XmlLecture::firstChild (layer, "SynthVoiceFx");
    if (child == nullptr)
        return;
    const XmlLecture::Index e (*child);
    PerVoiceFxRows::visitFilterValues (fx, [&e] (const char* name, auto& field, double def) { readNumber (e, name, field, def); });
    const auto& driveOn = PerVoiceFxRows::settings[PerVoiceFxRows::driveOn];
    readNumber (e, driveOn.id, fx.driveEnabled, driveOn.absentOrDefault());
    const auto& drive = PerVoiceFxRows::desc[PerVoiceFxRows::drive];
    readNumber (e, drive.id, fx.driveAmount, drive.absentOrDefault());
    // Attributes are looked up by name, so this order does not have to follow the one in
    // writeVoiceFx.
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
    // Absent and empty are told apart: a missing attribute returns here and leaves the current
    // table in place, while an empty one removes it just below.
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
    // The && skips the loaders when the file does not exist, so error stays empty and the message
    // at the end can distinguish "not found" from "could not be loaded".
    const bool loaded = found && (oscillator == 2 ? engine.loadWavetable2 (file, error) : engine.loadWavetable (file, error));
    if (loaded)
        return;
    // The oscillator must not go on playing the previous preset's table: it plays none, and the
    // reference is kept for the next save.
    engine.setWavetable (nullptr, oscillator);
    // Oscillators are numbered 1 and 2, the array 0 and 1.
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
        // Groups 1 to 14 are skipped when unused; the others are written in any case, so their
        // attributes appear even for a layer without modulation.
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
    // Numbers, flags and the polyphony are stored first; the recordings, tables and modulation
    // records follow.
    visitLayer (p, engine.synth, r);

    // Unlike readTable, there is no separate case for a missing attribute: an empty result clears
    // both the name and the sample. In the other branch loadNoise comes first in the condition, so
    // the load happens even when problems is null.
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
    // Loading asks for all 49 groups, including those that writeParams may have left out.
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
    // The second step runs only if the first succeeded, so a partly written temporary file never
    // replaces the target.
    if (! root.writeTo (temp.getFile()) || ! temp.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("Could not write " + file.getFullPathName());
    return juce::Result::ok();
}

juce::Result loadEnginePreset (const juce::File& file, MoogEngine& engine, ModEnvData* envs, ModLfoData* lfos,
                               double sampleRate, int blockSize, juce::StringArray* problems)
{
    juce::String error;
    const auto root = XmlLecture::parseFile (file, &error);
    // Parsing is finished before anything in the engine is touched, which is what lets a bad file
    // leave the layer as it was. Past this point there is no failure result: what cannot be loaded
    // is only reported through problems.
    if (root == nullptr)
        return juce::Result::fail (file.getFileName() + ": " + error);
    readParams (*root, engine, problems);
    ChainModulationXml::readFxChain (*root, engine.chain, sampleRate, blockSize, problems);
    ChainModulationXml::readModulation (*root, envs, lfos);
    return juce::Result::ok();
}
} // namespace MoogPresetIO
