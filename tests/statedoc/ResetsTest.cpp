// The init patch: resetMoogLayer, resetLayer and resetAllLayers, each checked field by field
// against its table, on a processor whose every touched value was first moved away from it.
#include "StateDocTestSupport.h"
#include "instrument/DriverSide.h"
#include "instrument/EditingSide.h"
#include "instrument/MixerValues.h"
#include "instrument/ModulationRecords.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PerformanceSide.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "core/modulation/Macros808.h"
#include "engines/dna/DNAEngine.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "sequencing/ArpData.h"
#include "state/PresetFxSnapshots.h"
#include "core/settings/PluginSettings.h"
#include "engines/sampler/SamplerLayerXml.h"
#include "instrument/operations/Resets.h"
#include "effects/FxSlotType.h"
#include "engines/synth/MoogPresetIO.h"
#include "statecodecs/CodecTestSupport.h"
#include <functional>
#include <limits>
#include "effects/FxSlotParams.h"

using namespace statedoc;

namespace
{
// The bank is a system file that may not be installed. Two tests skip without it because they
// dirty the sampler layers with it; the playing tests go on with the synth alone.
juce::File timgm() { return testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2"); }

/** One attribute of a synth layer as MoogPresetIO writes it: the init value and a value of the
    same kind that differs from it (set before the reset). */
struct SynthRow { const char* key; const char* init; const char* other; };

// Both value columns are texts, as they stand in the XML. Some pairs lie close together, such as
// 0.20097485 and 0.2 for layerGain, but they differ as floats and the comparison is exact, so a
// field that was not reset still shows. A new attribute of the synth layer needs a row here, or
// neither the dirtying nor the check will cover it.
const SynthRow synthTable[] = {
    { "enabled", "1", "0" },               { "waveform", "0", "3" },
    { "filterCutoff", "0", "0.7" },        { "filterReso", "0", "0.4" },
    { "fltEnvAmt", "1", "0.3" },           { "ampAttack", "0.001", "0.2" },
    { "ampDecay", "3.6134558", "3.6" },    { "ampSustain", "0.8", "0.1" },
    { "ampRelease", "0.3", "1.5" },        { "fltAttack", "0.001", "0.05" },
    { "fltDecay", "10", "0.4" },           { "fltSustain", "1", "0.2" },
    { "fltRelease", "0.3", "2" },          { "layerGain", "0.20097485", "0.2" },
    { "gainVca", "0.19906043", "0.2" },    { "fmDepth", "0", "0.6" },
    { "fmSource", "0", "2" },              { "maxPoly", "16", "7" },
    { "unisonVoices", "1", "4" },          { "unisonDetune", "0", "12" },
    { "unisonSpread", "0", "0.6" },        { "tuneSemis", "0", "-5" },
    { "fineCents", "0", "13" },            { "pan", "0", "-0.4" },
    { "glideMs", "0", "80" },              { "mono", "0", "1" },
    { "legato", "0", "1" },                { "velEnabled", "1", "0" },
    { "pressureThreshold", "0.15797241", "0.15" }, { "pressureCurve", "1", "2.5" },
    { "pressureSmoothMs", "42.42975", "25" }, { "analogDrift", "0", "0.3" },
    { "filterDrive", "0.25", "1" },        { "filterType", "0", "2" },
    { "filterBassComp", "0", "0.5" },      { "trackResoDrive", "0", "0.7" },
    { "trackResoSemis", "0", "7" },        { "wtPosition", "0", "0.9" },
    { "wtWarpMode", "0", "3" },            { "wtWarp", "0.5", "0.1" },
    { "wtSpectral", "1", "0" },            { "osc1Level", "1", "0.25" },
    { "osc1Pan", "0", "0.5" },             { "osc2Enabled", "0", "1" },
    { "osc2Waveform", "5", "2" },          { "wt2Position", "0", "0.3" },
    { "wt2WarpMode", "0", "1" },           { "wt2Warp", "0.5", "0.9" },
    { "osc2Level", "0.5", "0.8" },         { "osc2Pan", "0", "-0.5" },
    { "osc2Semis", "0", "12" },            { "osc2Fine", "0", "-9" },
    { "subEnabled", "0", "1" },            { "subWave", "0", "2" },
    { "subLevel", "0.5", "0.9" },          { "subOctave", "-1", "-2" },
    { "subSemis", "0", "3" },              { "noiseEnabled", "0", "1" },
    { "noiseLevel", "0.3", "0.6" },        { "noiseDirectOut", "0", "1" },
    { "noiseMono", "0", "1" },             { "noiseTuneSemis", "0", "4" },
    { "noiseFineCents", "0", "20" },       { "noiseKeytrack", "0", "1" },
    { "noiseOneShot", "0", "1" },          { "noiseColor", "0", "2" },
    { "noiseFilterEnabled", "0", "1" },    { "noiseFilterType", "0", "2" },
    { "noiseFilterCutoffHz", "20000", "900" }, { "noiseFilterReso", "0.3", "0.8" },
    { "trackBoostDb", "0", "6" },          { "trackBoostQ", "1", "3" },
    { "trackBoostSemis", "0", "12" },      { "trackReso", "0", "0.5" },
    // Texts: a table or recording the layer names must be gone after the reset.
    { "wtPath", "", "missing-table-1.wav" }, { "wt2Path", "", "missing-table-2.wav" },
    { "noiseFile", "", "missing-noise.wav" },
};

/** The processor's document block with this tag as text ("absent" when it writes none). */
juce::String blockText (OndavellProcessor& p, const char* tag)
{
    // Gives the tests one string for a whole block, which can be kept before a reset or compared
    // with the block of a new processor.
    const auto e = block (p, tag);
    return e != nullptr ? e->toString() : juce::String ("absent");
}

// These rows must be compared as text. Read as numbers, a path such as missing-table-1.wav and an
// empty string would both give 0 and pass as equal.
bool isText (const juce::String& key) { return key == "wtPath" || key == "wt2Path" || key == "noiseFile"; }

/** Moves every field of synth layer i, its 49 records, its chain and its strip away from the init sound. */
void dirtySynthLayer (OndavellProcessor& p, size_t i, juce::Random& r)
{
    MixerValues mixer (p);
    // The other values go in through the preset reader, so one table with one set of keys serves
    // both this step and the later check through writeParams.
    juce::XmlElement moog ("Moog");
    for (const auto& row : synthTable)
        moog.setAttribute (row.key, row.other);
    auto& layer = SoundEngines (p).synthLayers[i];
    MoogPresetIO::readParams (moog, layer);
    // Records are filled from the caller's generator, so a fixed seed and a fixed order of calls
    // give the same values on each run.
    for (int k = 0; k < MoogParams::numModRecords; ++k)
        codectest::randomise (layer.params.modRecord (k), r, false);
    for (int s = 0; s < FxSlotChain::numSlots; ++s)
    {
        // Slot s gets type 1 + s, never 0, because 0 is what an emptied slot must read after the
        // reset.
        layer.chain.slots[(size_t) s].type = 1 + s;
        layer.chain.slots[(size_t) s].enabled = true;
        codectest::randomise (layer.chain.slots[(size_t) s].mixMod, r, false);
    }
    EditingSide (p).engineName[i] = "Bright lead";
    mixer.moogName[i] = "Lead";
    mixer.moogVolume[i] = 0.3f;
    mixer.moogPan[i] = 0.6f;
    mixer.moogMuted[i] = true;
    mixer.moogSolo[i] = true;
    mixer.moogGroup[i] = 2;
}

/** Synth layer i holds the init sound, attribute by attribute, and its cleared records and chain. */
void expectInitSynth (OndavellProcessor& p, size_t i)
{
    MixerValues mixer (p);
    SoundEngines engines (p);
    // Layers are numbered from 1 in the messages, while the index i starts at 0.
    SCOPED_TRACE ("synth layer " + std::to_string (i + 1));
    juce::XmlElement written ("Moog");
    // Reads the layer back through the writer, so the check sees what a saved preset would
    // contain.
    MoogPresetIO::writeParams (&written, engines.synthLayers[i]);
    for (const auto& row : synthTable)
    {
        // A missing attribute would read as an empty text and then as 0, which would satisfy the
        // many rows whose init value is 0; hence the presence check first. A failure here leaves
        // this helper only, and the calling test goes on.
        ASSERT_TRUE (written.hasAttribute (row.key)) << row.key;
        const auto value = written.getStringAttribute (row.key);
        if (isText (row.key))
            EXPECT_EQ (value, juce::String (row.init)) << row.key;
        else
            EXPECT_EQ ((float) value.getDoubleValue(), (float) juce::String (row.init).getDoubleValue())
                << row.key << " reads " << value;
    }
    auto& params = engines.synthLayers[i].params;
    for (int k = 0; k < MoogParams::numModRecords; ++k)
        codectest::expectSame (params.modRecord (k), ModAmounts(), MoogParams::modRecordName (k));
    for (const auto& slot : engines.synthLayers[i].chain.slots)
    {
        EXPECT_EQ (slot.type.load(), 0);
        EXPECT_FALSE (slot.enabled.load());
        codectest::expectSame (slot.mixMod, ModAmounts(), "mixMod");
    }
    // With no recording published, the noise source cannot go on playing the old file even if its
    // path has been cleared.
    EXPECT_EQ (params.noiseSample.latestPublished(), nullptr);
    // The names and strip values are not part of the attribute table, so they are checked by hand.
    // moogActive is left to the callers, because the two resets want different values: resetLayer
    // switches the layer off, resetAllLayers leaves the first one on.
    EXPECT_TRUE (EditingSide (p).engineName[i].isEmpty());
    EXPECT_TRUE (mixer.moogName[i].isEmpty());
    EXPECT_EQ (mixer.moogVolume[i].load(), 1.0f);
    EXPECT_EQ (mixer.moogPan[i].load(), 0.0f);
    EXPECT_FALSE (mixer.moogMuted[i].load());
    EXPECT_FALSE (mixer.moogSolo[i].load());
    EXPECT_EQ (mixer.moogGroup[i].load(), 0);
}

/** A sampler-layer value read as a float, and its start value. */
struct SamplerRow { const char* name; std::function<float (const SamplerEngine&)> read; float init; };

// The fields have different types, so each row holds a function that reads its field as a float,
// with switches as 1 or 0. The modulation matrix is sampled at one cell per array;
// dirtySamplerLayer puts about -0.47, 0.51, 0.4 and 0.2 in those four cells, and each must return
// to 0. The table is built once, on first use.
const std::vector<SamplerRow>& samplerTable()
{
    static const std::vector<SamplerRow> rows = {
        { "env.enabled", [] (const SamplerEngine& s) { return s.env.enabled ? 1.0f : 0.0f; }, 1.0f },
        { "env.attack", [] (const SamplerEngine& s) { return s.env.attack.load(); }, 0.01f },
        { "env.decay", [] (const SamplerEngine& s) { return s.env.decay.load(); }, 0.1f },
        { "env.sustain", [] (const SamplerEngine& s) { return s.env.sustain.load(); }, 1.0f },
        { "env.release", [] (const SamplerEngine& s) { return s.env.release.load(); }, 0.3f },
        { "env.hold", [] (const SamplerEngine& s) { return s.env.hold.load(); }, 0.0f },
        { "gain", [] (const SamplerEngine& s) { return s.gain.load(); }, 1.0f },
        { "outputGain", [] (const SamplerEngine& s) { return s.outputGain.load(); }, 1.0f },
        { "pan", [] (const SamplerEngine& s) { return s.pan.load(); }, 0.0f },
        { "glideMs", [] (const SamplerEngine& s) { return s.glideMs.load(); }, 0.0f },
        { "tuneSemis", [] (const SamplerEngine& s) { return s.tuneSemis.load(); }, 0.0f },
        { "fineCents", [] (const SamplerEngine& s) { return s.fineCents.load(); }, 0.0f },
        { "mono", [] (const SamplerEngine& s) { return s.mono ? 1.0f : 0.0f; }, 0.0f },
        { "legato", [] (const SamplerEngine& s) { return s.legato ? 1.0f : 0.0f; }, 0.0f },
        { "velEnabled", [] (const SamplerEngine& s) { return s.velEnabled ? 1.0f : 0.0f; }, 1.0f },
        { "pressureThreshold", [] (const SamplerEngine& s) { return s.pressureThreshold.load(); }, 0.0f },
        { "pressureCurve", [] (const SamplerEngine& s) { return s.pressureCurve.load(); }, 1.0f },
        { "pressureSmooth", [] (const SamplerEngine& s) { return s.pressureSmooth.load(); }, 25.0f },
        { "modMatrix.min[2][3]", [] (const SamplerEngine& s) { return s.modMatrix.min[2][3]; }, 0.0f },
        { "modMatrix.max[1][0]", [] (const SamplerEngine& s) { return s.modMatrix.max[1][0]; }, 0.0f },
        { "modMatrix.slewRise[3]", [] (const SamplerEngine& s) { return s.modMatrix.slewRise[3]; }, 0.0f },
        { "modMatrix.slewFall[0]", [] (const SamplerEngine& s) { return s.modMatrix.slewFall[0]; }, 0.0f },
    };
    return rows;
}

// The ten groups that a layer reset must return to a default ModAmounts. The pointers lead into
// the engine itself, so the same list serves to dirty the records and to check them.
std::vector<ModAmounts*> clearedSamplerGroups (SamplerEngine& s)
{
    return { &s.gainMod, &s.adsrAtkMod, &s.adsrDecMod, &s.adsrSusMod, &s.adsrRelMod,
             &s.adsrHoldMod, &s.tuneMod, &s.fineMod, &s.panMod, &s.glideMod };
}

// The eight groups that a layer reset must leave as they are. Their order matters: the test copies
// them before the reset and pairs them by index afterwards.
std::vector<ModAmounts*> keptSamplerGroups (SamplerEngine& s)
{
    return { &s.outputGainMod, &s.pressThreshMod, &s.pressCurveMod, &s.pressSmoothMod,
             &s.zoneVolumeMod, &s.zoneCoarseMod, &s.zoneFineMod, &s.zonePanMod };
}

/** Sampler layer i on a bank with every start value, record and strip value moved, snapshots
    stored and a load problem noted; its zones and strip records too (they must survive). */
void dirtySamplerLayer (OndavellProcessor& p, size_t i, juce::Random& r)
{
    DocumentSide doc (p);
    MixerValues mixer (p);
    auto& s = SoundEngines (p).samplerLayers[i];
    juce::String error;
    // The bank must load, or the layer would have no sound source for the reset to remove. On
    // failure the helper stops here with the layer only partly moved.
    ASSERT_TRUE (s.loadSF2 (timgm(), error)) << error;
    s.selectPreset (3);
    // Each value from here to the loops differs from its row in samplerTable, so a reset that
    // skips one is caught.
    s.env.enabled = false;
    s.env.attack = 0.5f;
    s.env.decay = 2.0f;
    s.env.sustain = 0.2f;
    s.env.release = 1.7f;
    s.env.hold = 0.4f;
    s.gain = 0.4f;
    s.outputGain = 0.6f;
    s.pan = 0.3f;
    s.glideMs = 40.0f;
    s.tuneSemis = 2.0f;
    s.fineCents = -7.0f;
    s.mono = true;
    s.legato = true;
    s.velEnabled = false;
    s.pressureThreshold = 0.2f;
    s.pressureCurve = 2.0f;
    s.pressureSmooth = 70.0f;
    // This switch belongs to what a layer reset keeps, and the test expects it to be still off
    // afterwards.
    s.layersSimultaneous = false;
    // Fills the whole matrix, with no cell at 0: the minima run from -0.50 to -0.47, the maxima
    // from 0.50 to 0.53, and both slew arrays start above zero.
    for (int a = 0; a < 4; ++a)
    {
        s.modMatrix.slewRise[a] = 0.1f * (float) (a + 1);
        s.modMatrix.slewFall[a] = 0.2f * (float) (a + 1);
        for (int b = 0; b < 4; ++b)
        {
            s.modMatrix.min[a][b] = -0.5f + 0.01f * (float) b;
            s.modMatrix.max[a][b] = 0.5f + 0.01f * (float) a;
        }
    }
    for (auto* m : clearedSamplerGroups (s))
        codectest::randomise (*m, r, false);
    for (auto* m : keptSamplerGroups (s))
        codectest::randomise (*m, r, false);
    s.fxChain.slots[2].type = (int) FxSlotType::Compressor;
    s.fxChain.slots[2].enabled = true;
    s.unloadedImportedZones.add (new juce::XmlElement ("ImportedZone"));

    // Volume, pan, mute, solo, group and name must return to their start values. The key and
    // velocity limits that follow are the zones, which must keep 30, 90, 100 and 12.
    mixer.layerVolume[i] = 0.2f;
    mixer.layerPan[i] = -0.8f;
    mixer.layerMuted[i] = true;
    mixer.layerSolo[i] = true;
    mixer.layerActive[i] = false;
    mixer.layerGroup[i] = 1;
    mixer.layerName[i] = "Piano";
    mixer.layerKeyLo[i] = 30;
    mixer.layerVelHi[i] = 90;
    mixer.moogKeyHi[i] = 100;
    mixer.moogVelLo[i] = 12;
    // The strips' modulation records are outside the reset as well; resetLayer must leave these
    // two as they are filled here.
    codectest::randomise (mixer.layerVolumeMod[i], r, false);
    codectest::randomise (mixer.moogPanMod[i], r, false);
    // Stored under the layer, the bank and preset 3; expectStartSampler later asks for the same
    // layer and preset and must find nothing.
    EditingSide (p).presetFxSnapshots.store ((int) i, s.sf2, 3, "<PresetFx/>");
    doc.layerMissingSf2[i] = "gone.sf2";
    doc.layerMissingSamples[i] = 4;
    // Switched on, so that a reset which turns the synth layer off makes a visible change.
    mixer.moogActive[i] = true;
}

/** A processor with every layer pair moved away from the init patch. */
OwnedProcessor dirtyProcessor (juce::Random& r)
{
    auto p = freshProcessor();
    // Both helpers draw from the same generator, so swapping them or changing the order of layers
    // would give other random values for the same seed.
    for (size_t i = 0; i < 4; ++i)
    {
        dirtySamplerLayer (*p, i, r);
        dirtySynthLayer (*p, i, r);
    }
    return p;
}

// Checks a sampler layer with no bank, no samples and no notes of load problems. layerActive is
// not checked here, because resetLayer must end with it on and resetAllLayers with it off; each
// test checks it itself.
void expectStartSampler (OndavellProcessor& p, size_t i)
{
    DocumentSide doc (p);
    MixerValues mixer (p);
    SCOPED_TRACE ("sampler layer " + std::to_string (i + 1));
    auto& s = SoundEngines (p).samplerLayers[i];
    EXPECT_FALSE (s.hasSoundSource());
    EXPECT_TRUE (s.sf2.isEmpty());
    EXPECT_TRUE (s.layerSamples.empty());
    EXPECT_EQ (s.unloadedImportedZones.size(), 0);
    // Exact comparison is right here: the reset assigns these start values, it does not compute
    // them.
    for (const auto& row : samplerTable())
        EXPECT_EQ (row.read (s), row.init) << row.name;
    for (auto* m : clearedSamplerGroups (s))
        codectest::expectSame (*m, ModAmounts(), "sampler group");
    for (const auto& slot : s.fxChain.slots)
        EXPECT_EQ (slot.type.load(), 0);
    EXPECT_EQ (mixer.layerVolume[i].load(), 1.0f);
    EXPECT_EQ (mixer.layerPan[i].load(), 0.0f);
    EXPECT_FALSE (mixer.layerMuted[i].load());
    EXPECT_FALSE (mixer.layerSolo[i].load());
    EXPECT_EQ (mixer.layerGroup[i].load(), 0);
    EXPECT_TRUE (mixer.layerName[i].isEmpty());
    // The effect settings remembered for this bank and preset have to go with the bank; otherwise
    // they would outlive the layer that they describe.
    EXPECT_FALSE (EditingSide (p).presetFxSnapshots.contains ((int) i, timgm().getFullPathName(), 3));
    EXPECT_TRUE (doc.layerMissingSf2[i].isEmpty());
    EXPECT_EQ (doc.layerMissingSamples[i], 0);
}
} // namespace

TEST (Resets, ResetLayerEmptiesTheSamplerAndGivesTheSynthTheInitSoundSwitchedOff)
{
    if (! timgm().existsAsFile())
        GTEST_SKIP() << "TimGM6mb.sf2 is not installed";
    juce::Random r (33);
    auto p = dirtyProcessor (r);
    DocumentSide doc (*p);
    MixerValues mixer (*p);
    SoundEngines engines (*p);
    const auto& s = engines.samplerLayers[2];
    // Copies, not pointers: the engine's own records may change during the reset, and these hold
    // what they were before it.
    std::vector<ModAmounts> keptBefore;
    for (auto* m : keptSamplerGroups (engines.samplerLayers[2]))
        keptBefore.push_back (*m);
    const ModAmounts volumeModBefore = mixer.layerVolumeMod[2], panModBefore = mixer.moogPanMod[2];
    // Writes the sampler layers on either side of index 2, and the next synth layer, into one
    // text. The same lambda runs before and after the reset, so any difference means that the
    // reset reached past its own pair.
    const auto neighbours = [&engines] {
        juce::XmlElement e ("Neighbours");
        SamplerLayerXml::writeLayerXml (e.createNewChildElement ("Layer"), engines.samplerLayers[1]);
        SamplerLayerXml::writeLayerXml (e.createNewChildElement ("Layer"), engines.samplerLayers[3]);
        MoogPresetIO::writeParams (e.createNewChildElement ("Moog"), engines.synthLayers[3]);
        return codectest::oneLine (e);
    };
    const auto neighboursBefore = neighbours();
    // A single-layer reset must not move this counter, while resetAllLayers raises it by one. Code
    // that relies on the counter has to allow for that difference.
    const int counter = doc.stateChangeCounter.load();

    Resets::resetLayer (*p, 2);

    expectStartSampler (*p, 2);
    // The two switches go opposite ways: the emptied sampler layer is turned on, having been off,
    // and the synth layer with the init sound is turned off, having been on.
    EXPECT_TRUE (mixer.layerActive[2].load());
    expectInitSynth (*p, 2);
    EXPECT_FALSE (mixer.moogActive[2].load());
    EXPECT_EQ (doc.stateChangeCounter.load(), counter);

    // What the reset leaves: zones, the layer's other groups and switch, the strips' records.
    EXPECT_EQ (mixer.layerKeyLo[2].load(), 30);
    EXPECT_EQ (mixer.layerVelHi[2].load(), 90);
    EXPECT_EQ (mixer.moogKeyHi[2].load(), 100);
    EXPECT_EQ (mixer.moogVelLo[2].load(), 12);
    EXPECT_FALSE (s.layersSimultaneous.load());
    // The list is built again after the reset and matched by position with the copies taken before
    // it.
    const auto kept = keptSamplerGroups (engines.samplerLayers[2]);
    for (size_t k = 0; k < kept.size(); ++k)
        codectest::expectSame (*kept[k], keptBefore[k], "kept sampler group");
    codectest::expectSame (mixer.layerVolumeMod[2], volumeModBefore, "layerVolumeMod");
    codectest::expectSame (mixer.moogPanMod[2], panModBefore, "moogPanMod");
    // The other layer pairs are untouched.
    EXPECT_EQ (neighbours(), neighboursBefore);
    // The synth layer next to it is still on, and layer 3 still has the layerGain of 0.2 from the
    // other column of the synth table, not the init value.
    EXPECT_TRUE (mixer.moogActive[1].load());
    EXPECT_EQ (engines.synthLayers[3].params.layerGain.load(), 0.2f);
}

TEST (Resets, ResetLayerOutsideTheFourPairsChangesNothing)
{
    juce::Random r (4);
    auto p = freshProcessor();
    DocumentSide doc (*p);
    // The first and the last pair are moved away from the init sound. If an index were clamped
    // instead of refused, 4 or 1000 would reset layer 3 and -1 would reset layer 0, and the state
    // text would change.
    dirtySynthLayer (*p, 0, r);
    dirtySynthLayer (*p, 3, r);
    // A reset of layer 3 would switch this back on, which gives one more sign of a clamped index.
    MixerValues (*p).layerActive[3] = false;
    const auto before = stateText (*p);
    const int counter = doc.stateChangeCounter.load();
    // Covers the first index past the end, the one before the start, larger ones and the smallest
    // int. The state is compared after each call, so the message names the index that caused a
    // change.
    for (const int index : { 4, -1, 5, 1000, std::numeric_limits<int>::min() })
    {
        Resets::resetLayer (*p, index);
        EXPECT_EQ (stateText (*p), before) << index;
        EXPECT_EQ (doc.stateChangeCounter.load(), counter) << index;
    }
}

TEST (Resets, ResetAllLayersGivesTheInitPatch)
{
    if (! timgm().existsAsFile())
        GTEST_SKIP() << "TimGM6mb.sf2 is not installed";
    juce::Random r (106);
    auto p = dirtyProcessor (r);
    DocumentSide doc (*p);
    EditingSide editing (*p);
    MixerValues mixer (*p);
    ModulationRecords records (*p);
    PerformanceSide perf (*p);
    PhysicalSide physical (*p);
    SoundEngines engines (*p);
    auto& master = engines.masterFxChain;
    // A reverb in the master chain holds both kinds of record: its tone, width and gain records
    // must survive the reset, and knobMod2 must be cleared. Copies of the first three are taken
    // before the reset for that comparison.
    auto& reverb = master.slots[4];
    reverb.type = (int) FxSlotType::ConvReverb;
    reverb.enabled = true;
    codectest::randomise (reverb.rcToneMod, r, false);
    codectest::randomise (reverb.rcWidthMod, r, false);
    codectest::randomise (reverb.rcGainMod, r, false);
    codectest::randomise (reverb.knobMod2, r, false);
    const ModAmounts toneBefore = reverb.rcToneMod, widthBefore = reverb.rcWidthMod, gainBefore = reverb.rcGainMod;
    // Lets the chain build the effect just chosen, so that the reset meets a working reverb and
    // not only a type number.
    master.syncBuiltEffects();

    // Everything else the whole-instrument reset touches, moved.
    for (size_t k = 0; k < 4; ++k)
    {
        physical.layerPhysModel[k] = (int) (6 - k);
        mixer.physSolo[k] = true;
        mixer.physMuted[k] = true;
        mixer.physVolume[k] = 0.4f;
        mixer.physPan[k] = 0.5f;
        codectest::randomise (mixer.physVolumeMod[k], r, false);
        codectest::randomise (mixer.physPanMod[k], r, false);
        records.modEnvs[k].attack = 1.5f;
        records.modLfos[k].rate = 7.0f;
    }
    physical.modelShown = 5;
    physical.physEditLayer = 3;
    // The flags are listed by address so that one loop can set them all; the same list is walked
    // again after the reset to see that each is off.
    for (auto* flag : { &mixer.samplerPartMuted, &mixer.samplerPartSolo, &mixer.synthPartMuted, &mixer.synthPartSolo,
                        &mixer.physPartMuted, &mixer.physPartSolo, &mixer.fmPartMuted, &mixer.fmPartSolo, &mixer.dnaMuted,
                        &mixer.dnaSolo, &mixer.masterMuted })
        *flag = true;
    for (size_t m = 0; m < 7; ++m)
        engines.physiqueEngines[m].params.set (PhysIdx::enabled, 0.0f);
    engines.fmEngine.params.set (FmIdx::enabled, 0.0f);
    // Every DNA value goes to its minimum from the descriptor table, which stays within range
    // without naming any parameter.
    for (int v = 0; v < DNALayerParams::numValues; ++v)
        engines.dnaEngine.params.value[(size_t) v] = DNALayerParams::desc[(size_t) v].minimum;
    for (auto& m : engines.dnaEngine.params.modelMod)
        codectest::randomise (m, r, false);
    engines.dnaEngine.dnaOn = true;
    perf.arpData.enabled = true;
    perf.arpData.octaves = 3;
    perf.globalPerf.enabled = true;
    perf.globalPerf.glideMs = 120.0f;
    codectest::randomise (perf.globalPerf.tuneMod, r, false);
    mixer.masterVolume = 0.5f;
    mixer.niveauDb = -6.0f;
    doc.setLevelFor ("Club");
    mixer.masterPan = 0.3f;
    mixer.groupAVolume = 0.7f;
    mixer.groupBVolume = 0.2f;
    mixer.dnaVolume = 0.3f;
    mixer.dnaPan = -0.3f;
    codectest::randomise (mixer.dnaVolumeMod, r, false);
    // Each route gets settings away from the first ones, and its enabled switch follows the parity
    // of k. The reset must keep those switches, and a mixed pattern shows it: setting them all on
    // or all off would break half of the routes.
    for (int k = 0; k < RoutingMatrix::numRoutes; ++k)
    {
        auto& route = records.routeSlots[k];
        route.active = true;
        route.enabled = k % 2 == 0;
        route.source = 3;
        route.dest = 8;
        route.amount = 0.9f;
        route.customCC = 21;
        route.rangeMin = 0.2f;
        route.rangeMax = 0.6f;
        route.slewRise = 50.0f;
        route.slewFall = 80.0f;
    }
    // Stands for an element that was read from a preset without being understood. The init patch
    // must not carry it into the next save.
    doc.carriedElements.add (new juce::XmlElement ("FromANewerVersion"));
    // Tuning and macros are moved from their defaults before their texts are taken below. The
    // reset must leave both blocks alone, which could not be seen if they still held default
    // values.
    perf.tuning.setRoot (62, 293.66f);
    perf.tuning.enabled = true;
    editing.macros808.on = true;
    editing.macros808.values[1] = 0.8f;
    const auto tuningBefore = blockText (*p, "Microtonal");
    const auto macrosBefore = blockText (*p, "Macros808");
    const int counter = doc.stateChangeCounter.load();

    Resets::resetAllLayers (*p);

    // The whole reset counts as one change, however many layers it goes through.
    EXPECT_EQ (doc.stateChangeCounter.load(), counter + 1);
    for (size_t i = 0; i < 4; ++i)
    {
        expectStartSampler (*p, i);
        expectInitSynth (*p, i);
        // All sampler layers end off and the first synth layer alone is on, so the init patch has
        // one sound to play.
        EXPECT_FALSE (mixer.layerActive[i].load());
        EXPECT_EQ (mixer.moogActive[i].load(), i == 0);
    }

    // The processor-level items of the init patch.
    struct Row { const char* name; std::function<float (OndavellProcessor&)> read; float init; };
    const Row table[] = {
        { "modelShown", [] (OndavellProcessor& q) { return (float) PhysicalSide (q).modelShown.load(); }, 0 },
        { "physEditLayer", [] (OndavellProcessor& q) { return (float) PhysicalSide (q).physEditLayer.load(); }, 0 },
        { "layerPhysModel[0]", [] (OndavellProcessor& q) { return (float) PhysicalSide (q).layerPhysModel[0].load(); }, 0 },
        { "layerPhysModel[1]", [] (OndavellProcessor& q) { return (float) PhysicalSide (q).layerPhysModel[1].load(); }, 1 },
        { "layerPhysModel[2]", [] (OndavellProcessor& q) { return (float) PhysicalSide (q).layerPhysModel[2].load(); }, 2 },
        { "layerPhysModel[3]", [] (OndavellProcessor& q) { return (float) PhysicalSide (q).layerPhysModel[3].load(); }, 3 },
        { "masterVolume", [] (OndavellProcessor& q) { return MixerValues (q).masterVolume.load(); }, 1 },
        { "niveauDb", [] (OndavellProcessor& q) { return MixerValues (q).niveauDb.load(); }, 0 },
        { "niveauPour empty", [] (OndavellProcessor& q) { return DocumentSide (q).getLevelFor().isEmpty() ? 1.0f : 0.0f; }, 1 },
        { "masterPan", [] (OndavellProcessor& q) { return MixerValues (q).masterPan.load(); }, 0 },
        { "groupAVolume", [] (OndavellProcessor& q) { return MixerValues (q).groupAVolume.load(); }, 1 },
        { "groupBVolume", [] (OndavellProcessor& q) { return MixerValues (q).groupBVolume.load(); }, 1 },
        { "dnaVolume", [] (OndavellProcessor& q) { return MixerValues (q).dnaVolume.load(); }, 1 },
        { "dnaPan", [] (OndavellProcessor& q) { return MixerValues (q).dnaPan.load(); }, 0 },
        { "dnaOn", [] (OndavellProcessor& q) { return SoundEngines (q).dnaEngine.dnaOn ? 1.0f : 0.0f; }, 0 },
        { "carried elements", [] (OndavellProcessor& q) { return (float) DocumentSide (q).carriedElements.size(); }, 0 },
    };
    for (const auto& row : table)
        EXPECT_EQ (row.read (*p), row.init) << row.name;
    for (const auto* flag : { &mixer.samplerPartMuted, &mixer.samplerPartSolo, &mixer.synthPartMuted, &mixer.synthPartSolo,
                              &mixer.physPartMuted, &mixer.physPartSolo, &mixer.fmPartMuted, &mixer.fmPartSolo, &mixer.dnaMuted,
                              &mixer.dnaSolo, &mixer.masterMuted })
        EXPECT_FALSE (flag->load());
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_FALSE (mixer.physSolo[k].load());
        EXPECT_FALSE (mixer.physMuted[k].load());
        EXPECT_EQ (mixer.physVolume[k].load(), 1.0f);
        EXPECT_EQ (mixer.physPan[k].load(), 0.0f);
        codectest::expectSame (mixer.physVolumeMod[k], ModAmounts(), "physVolumeMod");
        codectest::expectSame (mixer.physPanMod[k], ModAmounts(), "physPanMod");
    }
    codectest::expectSame (mixer.dnaVolumeMod, ModAmounts(), "dnaVolumeMod");

    // The engines, modulators, arpeggiator and performance block hold what a new processor holds.
    const auto blank = freshProcessor();
    for (const char* tag : { "Modulation", "Arp", "GlobalPerf", "DNA", "FM", "Physique", "PhysiqueEPiano", "PhysiqueSax",
                             "PhysiquePiano", "PhysiqueFlute", "PhysiqueBrass", "PhysiqueGuitar" })
        EXPECT_EQ (blockText (*p, tag), blockText (*blank, tag)) << tag;

    // Routes: unused with their first settings, each keeping its own switch.
    for (int k = 0; k < RoutingMatrix::numRoutes; ++k)
    {
        const auto& route = records.routeSlots[k];
        EXPECT_FALSE (route.active.load()) << k;
        // Even routes were enabled and odd ones disabled before the reset, and the same pattern
        // must still be there, while active is off for all.
        EXPECT_EQ (route.enabled.load(), k % 2 == 0) << k;
        EXPECT_EQ (route.source.load(), 0);
        EXPECT_EQ (route.dest.load(), 0);
        EXPECT_EQ (route.amount.load(), 0.5f);
        EXPECT_EQ (route.customCC.load(), 0);
        EXPECT_EQ (route.rangeMin.load(), 0.0f);
        EXPECT_EQ (route.rangeMax.load(), 1.0f);
        EXPECT_EQ (route.slewRise.load(), 0.0f);
        EXPECT_EQ (route.slewFall.load(), 0.0f);
    }

    // The master chain: empty, the reverb's tone, width and gain records kept, the others cleared.
    for (const auto& slot : master.slots)
    {
        EXPECT_EQ (slot.type.load(), 0);
        EXPECT_FALSE (slot.enabled.load());
    }
    codectest::expectSame (reverb.rcToneMod, toneBefore, "rcToneMod");
    codectest::expectSame (reverb.rcWidthMod, widthBefore, "rcWidthMod");
    codectest::expectSame (reverb.rcGainMod, gainBefore, "rcGainMod");
    // The same slot loses this record but keeps the three above, so the reset cannot simply clear
    // every record of a slot.
    codectest::expectSame (reverb.knobMod2, ModAmounts(), "knobMod2");

    // Kept by the reset.
    EXPECT_EQ (blockText (*p, "Microtonal"), tuningBefore);
    EXPECT_EQ (blockText (*p, "Macros808"), macrosBefore);
}

TEST (Resets, OnlyTheApplicationsProcessorWritesDnaOffAndOnlyWhenItWasOn)
{
    struct Case { const char* name; bool writesSettings; bool dnaOnBefore; const char* fileBefore; const char* fileAfter; };
    // The middle case tells a skipped write from a repeated one: the file says 1 although DNA is
    // already off, so a needless write would turn it into 0. In the last case the switch goes off
    // in memory and the file must still say 1.
    const Case cases[] = {
        { "application, DNA on", true, true, "1", "0" },
        { "application, DNA already off", true, false, "1", "1" },   // not rewritten
        { "private processor, DNA on", false, true, "1", "1" },
    };
    for (const auto& c : cases)
    {
        // The file is set first, and the switch is then set directly on the engine, so the reset
        // is the step whose write is being tested.
        ASSERT_TRUE (PluginSettings::setDnaOn (juce::String (c.fileBefore) == "1"));
        auto p = freshProcessor();
        SoundEngines engines (*p);
        DriverSide (*p).writesSettings = c.writesSettings;
        engines.dnaEngine.dnaOn = c.dnaOnBefore;
        Resets::resetAllLayers (*p);
        EXPECT_FALSE (engines.dnaEngine.dnaOn.load()) << c.name;
        EXPECT_EQ (PluginSettings::loadXml()->getStringAttribute ("dnaOn"), juce::String (c.fileAfter)) << c.name;
    }
    // Leaves the stored switch off, so that the next test does not start from the value of the
    // last case.
    PluginSettings::setDnaOn (false);
}

TEST (Resets, AResetHandedOverWhilePlayingAllocatesNothingOnTheAudioThread)
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 256;
    // Built in the private render mode and prepared at the rate and block size used below, since
    // processBlock must not be called before prepareToPlay.
    OwnedProcessor owned { ProcessorMode::privateRender };
    OndavellProcessor& p = *owned;
    ModulationRecords records (p);
    SoundEngines engines (p);
    audioProcessor (p).setRateAndBufferSizeDetails (rate, blockSize);
    audioProcessor (p).prepareToPlay (rate, blockSize);
    for (size_t i = 0; i < 4; ++i)
        MixerValues (p).moogActive[i] = true;
    if (timgm().existsAsFile())
    {
        juce::String error;
        ASSERT_TRUE (engines.samplerLayers[0].loadSF2 (timgm(), error)) << error;
    }
    // Two master effects and a slewed route give the reset something to take away on the audio
    // side as well as in the engines.
    engines.masterFxChain.slots[0].type = (int) FxSlotType::ConvReverb;
    engines.masterFxChain.slots[0].enabled = true;
    engines.masterFxChain.slots[1].type = (int) FxSlotType::Compressor;
    engines.masterFxChain.slots[1].enabled = true;
    engines.masterFxChain.syncBuiltEffects();
    records.routeSlots[0].active = true;
    records.routeSlots[0].source = RoutingMatrix::srcModWheel;
    records.routeSlots[0].dest = RoutingMatrix::dstSynthCutoff;
    records.routeSlots[0].slewRise = 200.0f;

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // Fills the notes, clears the buffer and plays one block. The 40 warm-up blocks make 10240
    // samples, about 0.21 s, so voices and effects are running and first-time work is done before
    // anything is counted.
    auto playBlock = [&] (int b) {
        testsupport::changingNotesBlock (midi, b, blockSize);
        buffer.clear();
        audioProcessor (p).processBlock (buffer, midi);
    };
    for (int b = 0; b < 40; ++b)
        playBlock (b);

    float heard = 0.0f;
    // Even rounds reset the whole instrument; rounds 1, 3 and 5 reset layers 0, 1 and 2, since
    // round / 2 drops the remainder. Both kinds of reset are thus handed over to a processor that
    // is still playing.
    for (int round = 0; round < 6; ++round)
    {
        if (round % 2 == 0)
            Resets::resetAllLayers (p);
        else
            Resets::resetLayer (p, round / 2);
        engines.masterFxChain.syncBuiltEffects();
        for (int b = 0; b < 8; ++b)
        {
            // Block numbers go on from 100 up to 147, clear of the warm-up's 0 to 39. The notes
            // are prepared outside the counted scope, because filling the MIDI buffer may
            // allocate.
            testsupport::changingNotesBlock (midi, 100 + round * 8 + b, blockSize);
            buffer.clear();
            long allocations = 0;
            {
                // The counter covers processBlock alone. Its result is copied out before the scope
                // ends, so memory used by the check and its message is not counted.
                testsupport::ScopedAllocationCount count;
                audioProcessor (p).processBlock (buffer, midi);
                allocations = count.count();
            }
            EXPECT_EQ (allocations, 0) << "round " << round << " block " << b;
            ASSERT_TRUE (testsupport::allFinite (buffer));
            // Keeps the highest peak over all rounds. Without it, a processor that had gone silent
            // would pass the allocation check with no work done.
            heard = std::max (heard, testsupport::peakAbs (buffer));
        }
        // Replaced tables, recordings and effects go on the message thread once let go.
        for (auto& layer : engines.synthLayers)
            layer.collectGarbage();
        for (auto& layer : engines.samplerLayers)
            layer.collectGarbage();
    }
    EXPECT_GT (heard, 0.001f) << "synth layer 1 plays the init sound after the reset";
}

TEST (Resets, HeldNotesStopAtOnceWithoutReleaseTails)
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;
    OwnedProcessor owned { ProcessorMode::privateRender };
    OndavellProcessor& p = *owned;
    SoundEngines engines (p);
    audioProcessor (p).setRateAndBufferSizeDetails (rate, blockSize);
    audioProcessor (p).prepareToPlay (rate, blockSize);
    if (timgm().existsAsFile())
    {
        juce::String error;
        ASSERT_TRUE (engines.samplerLayers[0].loadSF2 (timgm(), error)) << error;
    }
    // Synth layer 1 stays on through the reset: a long release would ring on if its voices were
    // only released.
    engines.synthLayers[0].params.ampRelease = 5.0f;
    engines.synthLayers[0].params.layerGain = 0.8f;

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // Two notes start and no note-off is ever sent. The buffer is cleared after the first block,
    // so they are struck once and then held through all 20 blocks, about 0.21 s.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 110), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 110), 0);
    float before = 0.0f;
    for (int b = 0; b < 20; ++b)
    {
        buffer.clear();
        audioProcessor (p).processBlock (buffer, midi);
        midi.clear();
        before = std::max (before, testsupport::peakAbs (buffer));
    }
    // The notes must be heard first; otherwise the silence after the reset would prove nothing.
    ASSERT_GT (before, 0.01f);

    Resets::resetAllLayers (p);
    float after = 0.0f;
    // Four blocks are 2048 samples, about 43 ms, with no new notes. The peak includes the very
    // first block after the reset, so even a short fade above the limit of 0.0001, which is -80
    // dB, would fail.
    for (int b = 0; b < 4; ++b)
    {
        buffer.clear();
        audioProcessor (p).processBlock (buffer, midi);
        after = std::max (after, testsupport::peakAbs (buffer));
    }
    EXPECT_LT (after, 1.0e-4f);
}
