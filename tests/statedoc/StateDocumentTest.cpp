/*
 * Round-trips the instrument's whole state through its XML document and checks what comes back,
 * what is kept and what is cleared. The tests set values through side objects built on a
 * processor, write them out with createStateXml, apply a document with applyStateXml and compare
 * the text or single values. Text equality shows that nothing changed on the way, while single
 * values are checked where equal text would prove too little. Other tests apply hand-written
 * documents: empty, in an older form, with unknown children or with a wrong root. The last one
 * runs audio blocks after an apply and counts allocations.
 */
#include "StateDocTestSupport.h"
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
#include "core/settings/Produits.h"
#include "engines/synth/FichierTable.h"
#include "samplerfiles/SamplerFilesTestUtil.h"
#include "statecodecs/CodecTestSupport.h"
#include "instrument/document/StagedDocument.h"
#include <cmath>
#include "effects/FxSlotParams.h"

using namespace statedoc;

namespace
{
// The file may be absent from the machine, so the tests that need it check existsAsFile first and
// skip when it is missing.
juce::File timgm() { return testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2"); }
juce::File scale() { return testsupport::systemFile ("/usr/share/yoshimi/examples/Microtonal Tuning Demo.scl"); }

/** A small table file (a sine in every frame, each frame a little brighter). */
juce::File tableFile (const juce::String& name, int frames)
{
    const auto f = testsupport::testHome().getChildFile ("statedoc-tables").getChildFile (name);
    f.getParentDirectory().createDirectory();
    // Frames lie one after the other, 2048 samples each: 4 frames make 8192 floats.
    std::vector<float> data ((size_t) frames * 2048);
    for (size_t i = 0; i < data.size(); ++i)
    {
        // The remainder is the position inside the frame and the whole quotient on the next line
        // is the frame number: i = 4100 is sample 4 of frame 2, whose third harmonic has amplitude
        // 0.2. Frame 0 is a plain sine.
        const double x = (double) (i % 2048) * juce::MathConstants<double>::twoPi / 2048.0;
        data[i] = (float) (std::sin (x) + 0.1 * (double) (i / 2048) * std::sin (3.0 * x));
    }
    juce::String error;
    // EXPECT and not ASSERT, because a fatal GoogleTest assertion returns without a value and so
    // compiles only in a function returning void.
    EXPECT_TRUE (FichierTable::ecrire (data.data(), frames, f, error)) << error;
    return f;
}

/** Sets every block of the document to values that differ from the construction values. */
void setEveryBlock (OndavellProcessor& p)
{
    // These objects hold no state of their own that the test must copy back: what is set through
    // them is what DocumentSide later writes for the same p.
    EditingSide editing (p);
    MixerValues mixer (p);
    ModulationRecords records (p);
    PerformanceSide perf (p);
    PhysicalSide physical (p);
    SoundEngines engines (p);
    // The fixed seed gives the same sequence on every run, so a failure can be repeated. Adding or
    // moving a draw changes the values that come after it.
    juce::Random r (2026);
    const juce::File samples[] = { sftest::lmms ("instruments/cello01.ogg"), sftest::lmms ("instruments/e_organ01.ogg"),
                                   sftest::lmms ("instruments/church_organ01.ogg"), sftest::lmms ("shapes/low_sine.wav") };

    // Four sampler layers on TimGM6mb, each with an imported recording on top.
    for (size_t i = 0; i < 4; ++i)
    {
        auto& s = engines.samplerLayers[i];
        juce::String error;
        // A failing ASSERT returns from setEveryBlock, not from the test that called it.
        ASSERT_TRUE (s.loadSF2 (timgm(), error)) << error;
        // Layers 0 to 3 take indices 1, 8, 15 and 22, so no two layers share a preset.
        s.selectPreset ((int) i * 7 + 1);
        // The cello recording stands in for another that is not installed. It is the one recording
        // the calling test requires before it gets here.
        const auto file = samples[i].existsAsFile() ? samples[i] : samples[0];
        // A negative index means the import failed. The zone below refers to the recording by this
        // index, so the import has to come first.
        const int index = s.importSampleFile (file);
        ASSERT_GE (index, 0) << file.getFullPathName();
        SF2Zone z;
        z.sampleIndex = index;
        z.keyLo = 90;
        // The upper key differs by layer, 100 to 103. The round-trip test looks for 102 in the
        // last zone of layer 2, so this zone must stay the last one added.
        z.keyHi = 100 + (int) i;
        z.rootKey = 96;
        s.addZone (z);
        s.gain = 0.5f + 0.1f * (float) i;
        s.glideMs = 12.0f * (float) i;
        codectest::randomise (s.tuneMod, r, false);
        s.fxChain.slots[1].type = 4;
        s.fxChain.slots[1].enabled = true;
        s.fxChain.slots[1].mix = 0.25f;
    }

    // Four synth layers with tables, names and random modulation.
    for (size_t i = 0; i < 4; ++i)
    {
        auto& m = engines.synthLayers[i];
        juce::String error;
        // Each layer gets a table file of its own, t0.wav with 4 frames up to t3.wav with 7, so a
        // table that came back on the wrong layer would show.
        ASSERT_TRUE (m.loadWavetable (tableFile ("t" + juce::String ((int) i) + ".wav", 4 + (int) i), error)) << error;
        m.params.waveform = 5;
        m.params.filterCutoff = 0.3f + 0.1f * (float) i;
        // The records used are 0, 5, 10 and 15, a different one on each layer.
        codectest::randomise (m.params.modRecord ((int) i * 5), r, false);
        editing.engineName[i] = "Engine " + juce::String ((int) i);
        mixer.moogName[i] = "Synth " + juce::String ((int) i);
        mixer.layerName[i] = "Layer " + juce::String ((int) i);
        // Layers 0 to 3 use slots 2 to 5, so both the layer and the slot index have to survive the
        // round trip.
        auto& slot = m.chain.slots[(size_t) i + 2];
        slot.type = 2;
        slot.enabled = true;
        slot.delayMs = 100.0f + 50.0f * (float) i;
        codectest::randomise (slot.mixMod, r, false);
    }

    // Mixer.
    for (size_t i = 0; i < 4; ++i)
    {
        mixer.layerVolume[i] = 0.2f * (float) (i + 1);
        mixer.layerPan[i] = -0.3f;
        // Layers 0 and 2 are muted, and the groups run 0, 1, 2, 0.
        mixer.moogMuted[i] = i % 2 == 0;
        mixer.moogGroup[i] = (int) i % 3;
        mixer.layerKeyLo[i] = 10 * (int) i;
        mixer.moogVelHi[i] = 100 + (int) i;
        mixer.physVolume[i] = 0.1f * (float) (i + 2);
        codectest::randomise (mixer.physPanMod[i], r, false);
        codectest::randomise (mixer.moogVolumeMod[i], r, false);
    }
    mixer.masterVolume = 0.8f;
    mixer.niveauDb = -6.5f;
    // The round-trip test reads this text back with getLevelFor, in addition to comparing the
    // documents.
    DocumentSide (p).setLevelFor ("studio");
    mixer.groupBVolume = 0.4f;
    mixer.dnaPan = 0.2f;
    mixer.dnaVolumeMod.slewRise = 12.0f;   // a record whose only setting is a slew
    codectest::randomise (mixer.masterPanMod, r, false);

    // Five chains, routes in slots 2 and 9, the tuning, performance, modulation.
    engines.masterFxChain.slots[0].type = 1;
    engines.masterFxChain.slots[0].enabled = true;
    engines.masterFxChain.slots[0].revRoom = 0.9f;
    codectest::randomise (engines.masterFxChain.slots[0].knobMod2, r, false);
    // The two slots are apart on purpose for the packing check: after an apply the routes must sit
    // in slots 0 and 1. The second one is active but not enabled, so it also shows that a
    // switched-off route is still written.
    for (int slot : { 2, 9 })
    {
        auto& route = records.routeSlots[slot];
        route.active = true;
        route.source = slot == 2 ? 4 : 10;
        route.dest = slot == 2 ? 7 : 14;
        route.amount = 0.33f;
        route.enabled = slot == 2;
        route.customCC = 21;
        route.rangeMin = 0.1f;
        route.rangeMax = 0.7f;
        route.slewRise = 30.0f;
    }
    ASSERT_TRUE (perf.tuning.loadSclFile (scale()));
    perf.tuning.enabled = true;
    perf.tuning.displayName = "Meantone";
    perf.tuning.setRoot (62, 293.0f);
    perf.globalPerf.enabled = true;
    perf.globalPerf.legato = true;
    perf.globalPerf.glideMs = 80.0f;
    codectest::randomise (perf.globalPerf.tuneMod, r, false);
    records.modEnvs[1].attack = 0.3f;
    records.modEnvs[2].trig = 0;
    records.modLfos[2].rate = 3.5f;
    // Only the first three points are set below: times 0, 0.3 and 0.6 with values 1, 0.5 and 0.
    // The count has to match the number of points filled.
    records.modLfos[2].numPoints = 3;
    for (size_t j = 0; j < 3; ++j)
    {
        records.modLfos[2].points[j].t = 0.3f * (float) j;
        records.modLfos[2].points[j].v = 1.0f - 0.5f * (float) j;
    }
    codectest::randomise (records.modLfos[3].rateMod, r, false);

    // Physical layer models moved, DNA play values with a modulation group, the arpeggiator, 808.
    physical.layerPhysModel[0] = 6;
    // The models 6, 2, 4, 0 differ on every layer from the 0, 1, 2, 3 that an empty document
    // gives, so a layer that was not restored cannot pass unnoticed.
    physical.layerPhysModel[1] = 2;
    physical.layerPhysModel[2] = 4;
    physical.layerPhysModel[3] = 0;
    physical.physEditLayer = 2;
    // 4 is the model of layer 2, the layer chosen for editing just above, so the two settings
    // agree with each other.
    physical.modelShown = 4;
    auto& dna = engines.dnaEngine.params;
    dna.value[DNALayerParams::release] = 450.0f;
    dna.value[DNALayerParams::outCutoff] = 5000.0f;
    codectest::randomise (dna.mod[DNALayerParams::velVolume], r, false);
    codectest::randomise (dna.modelMod[3], r, false);
    engines.dnaEngine.dnaOn = true;
    perf.arpData.enabled = true;
    perf.arpData.pattern = 3;
    perf.arpData.rateHz = 7.5f;
    perf.arpData.modSeqSteps = 12;
    perf.arpData.stepPitch[3] = -12;
    perf.arpData.stepOn[5] = false;
    perf.arpData.stepGlide[7] = true;
    codectest::randomise (perf.arpData.gateMod, r, false);
    editing.macros808.on = true;
    // The values run from 0 to 0.7. They reach the document only because the switch above is on;
    // while it is off the block is not written.
    for (size_t k = 0; k < 8; ++k)
        editing.macros808.values[k] = 0.1f * (float) k;
    // The number in the name ties each preset name to its engine, so names swapped between engines
    // would be noticed.
    for (size_t m = 0; m < 7; ++m)
    {
        auto& engine = engines.physiqueEngines[m];
        engine.params.set (PhysIdx::enabled, 1.0f);
        engine.nomPreset = "Physical " + juce::String ((int) m);
    }
    engines.fmEngine.nomPreset = "Bell";
    engines.fmEngine.params.set (0, 1.0f);
}

// Keeps document order and repeated tags, so a comparison with a fixed list also catches a moved
// or doubled block.
juce::StringArray childTags (const juce::XmlElement& e)
{
    juce::StringArray out;
    for (auto* c : e.getChildIterator())
        out.add (c->getTagName());
    return out;
}
} // namespace

// Writes processor a, applies the text to a fresh processor b and writes b again. The second text
// must equal the first, character for character.
TEST (StateDocument, EveryBlockSurvivesCreateApplyCreate)
{
    if (! timgm().existsAsFile() || ! scale().existsAsFile() || ! sftest::lmms ("instruments/cello01.ogg").existsAsFile())
        GTEST_SKIP() << "TimGM6mb, yoshimi-data or lmms-common missing";
    auto a = freshProcessor();
    setEveryBlock (*a);
    const auto doc = DocumentSide (*a).createStateXml ("Everything");
    const auto text = doc->toString();

    // A second, fresh processor is needed: applied back to a, values that the document had lost
    // would still be there from setEveryBlock.
    auto b = freshProcessor();
    DocumentSide bDoc (*b);
    ModulationRecords bRecords (*b);
    PerformanceSide bPerf (*b);
    PhysicalSide bPhysical (*b);
    SoundEngines bEngines (*b);
    // The counter is compared with its value just before the apply, so the test does not depend on
    // what building the processor did to it.
    const int counter = bDoc.stateChangeCounter.load();
    // Parsed again from the text instead of passing doc itself, so the values also go through
    // number formatting, escaping and parsing.
    bDoc.applyStateXml (*juce::parseXML (text));
    EXPECT_EQ (bDoc.stateChangeCounter.load(), counter + 1);
    // A missing bank or recording would leave lines here; the message prints them when the check
    // fails.
    EXPECT_TRUE (bDoc.loadReport.isEmpty()) << bDoc.loadReport.joinIntoString ("\n");

    // Routes come back packed into slots 0 and 1, in document order.
    EXPECT_TRUE (bRecords.routeSlots[0].active.load() && bRecords.routeSlots[1].active.load());
    EXPECT_EQ (bRecords.routeSlots[1].source.load(), 10);
    for (int i = 2; i < 16; ++i)
        EXPECT_FALSE (bRecords.routeSlots[i].active.load()) << i;
    // The routes moved from slots 2 and 9 to 0 and 1 and the text is still the same, so a route's
    // slot number must not appear in the document.
    EXPECT_EQ (bDoc.createStateXml ("Everything")->toString(), text);

    // The values that the text alone would not prove.
    EXPECT_EQ (bPhysical.layerPhysModel[0].load(), 6);
    // A setting left out of the document altogether would be missing from both texts and they
    // would still be equal. Reading the values from b closes that gap.
    EXPECT_EQ (bPhysical.modelShown.load(), 4);
    EXPECT_EQ (bDoc.getLevelFor(), "studio");
    EXPECT_EQ (MixerValues (*b).dnaVolumeMod.slewRise.load(), 12.0f);
    EXPECT_TRUE (bPerf.tuning.enabled.load());
    // The pointer has to name b's own tuning object. It is live state that no document text can
    // show.
    EXPECT_EQ (bPerf.tuningInUse.load(), &bPerf.tuning);
    EXPECT_EQ (bEngines.samplerLayers[2].layerZones.back().keyHi, 102);
    EXPECT_EQ (bEngines.fmEngine.nomPreset, "Bell");
    EXPECT_EQ (bEngines.physiqueEngines[5].nomPreset, "Physical 5");
    EXPECT_EQ (bEngines.physiqueEngines[6].params.get (PhysIdx::enabled), 1.0f);
}

TEST (StateDocument, PhysicalValuesReadAheadApplyAsReadingThemThen)
{
    // Every physical engine with its own values and modulation records, in the current form, and
    // an older document whose one element goes to the electric piano: applied with the values
    // read ahead, and with values read ahead from another copy (not used), each gives the state
    // that reading them during the apply gives.
    auto source = freshProcessor();
    // The values are set on this source only; the processors compared further down receive them
    // through the document.
    SoundEngines sourceEngines (*source);
    juce::Random r (11);
    for (size_t m = 0; m < 7; ++m)
        for (int i = 0; i < PhysiqueParams::nombre; i += 5)
        {
            // i moves in steps of 5, so i % 3 == 0 holds at 0, 15, 30 and so on. Of these only the
            // modulatable ones get a random record.
            const auto& d = PhysiqueParams::desc (i);
            // nextFloat gives 0 up to but not including 1, so the value starts at the parameter's
            // minimum and stays within its span.
            sourceEngines.physiqueEngines[m].params.set (i, (float) (d.minimum + r.nextFloat() * d.span()));
            if (d.modulatable && i % 3 == 0)
                codectest::randomise (sourceEngines.physiqueEngines[m].params.mods[(size_t) i], r, false);
        }
    // Chains whose objects are built ahead, taken by the apply from the staged document.
    sourceEngines.masterFxChain.slots[0].type = (int) FxSlotType::CloudSeed;
    sourceEngines.masterFxChain.slots[0].csMode = 3;
    sourceEngines.masterFxChain.slots[2].type = (int) FxSlotType::Reverb;
    sourceEngines.synthLayers[1].chain.slots[1].type = (int) FxSlotType::Phaser;
    const auto current = DocumentSide (*source).createStateXml ("Physical");
    const auto older = document ("<Physique aOn=\"1\" aType=\"6\" gain=\"0.4\" pickupVoicing=\"-0.5\" gainModPressure=\"0.25\"/>");
    for (const auto* d : { current.get(), older.get() })
    {
        // New processors for each document, so that the second comparison does not start from the
        // state the first document left.
        auto plain = freshProcessor(), staged = freshProcessor(), elsewhere = freshProcessor();
        DocumentSide (*plain).applyStateXml (*d);
        // The staged document is a temporary that lives until the end of this full expression. The
        // pointer from get() is therefore valid during the whole apply and not after it.
        DocumentSide (*staged).applyStateXml (*d, std::make_unique<StagedDocument> (*d, 0.0, 0).get());
        // Equal in content but another object, so the staged values do not belong to the element
        // that is applied.
        const juce::XmlElement copy (*d);
        DocumentSide (*elsewhere).applyStateXml (*d, std::make_unique<StagedDocument> (copy, 0.0, 0).get());
        EXPECT_EQ (stateText (*staged), stateText (*plain));
        EXPECT_EQ (stateText (*elsewhere), stateText (*plain));
        juce::String why;
        // No audio block runs in this test, and a reason containing "in use yet" is accepted as
        // well as a true result.
        EXPECT_TRUE (SoundEngines (*staged).masterFxChain.builtEffectsInUse (why) || why.contains ("in use yet")) << why;
    }
}

TEST (StateDocument, ChildrenInTheirFixedOrderAndMacros808OnlyWhileOn)
{
    auto p = freshProcessor();
    DocumentSide doc (*p);
    EditingSide editing (*p);
    const auto root = doc.createStateXml ("Name with \"quotes\"");
    EXPECT_EQ (root->getTagName(), "OndavellPreset");
    EXPECT_EQ (root->getStringAttribute ("name"), "Name with \"quotes\"");
    EXPECT_EQ (root->getStringAttribute ("version"), "1");
    EXPECT_FALSE (root->hasAttribute ("presetFacade"));
    // The comparison covers names, order and count, so a new block in the document has to be
    // entered here at its place.
    const juce::StringArray order { "MoogLayers", "Physique", "PhysiqueEPiano", "PhysiqueSax", "PhysiquePiano",
                                    "PhysiqueFlute", "PhysiqueBrass", "PhysiqueGuitar", "PhysiqueCouches", "DNA", "FM", "Mixer", "Layers", "Routing",
                                    "GlobalMasterFxChain", "SynthMasterFxChains", "Microtonal", "GlobalPerf",
                                    "Modulation", "Arp" };
    EXPECT_EQ (childTags (*root), order);
    // Layers and effect slots are written even when nothing is set in them, four and eight of
    // them. Routes differ: with none active, Routing is there but has no children.
    EXPECT_EQ (root->getChildByName ("Layers")->getNumChildElements(), 4);
    EXPECT_EQ (root->getChildByName ("GlobalMasterFxChain")->getNumChildElements(), 8);
    EXPECT_EQ (root->getChildByName ("Routing")->getNumChildElements(), 0);
    // The DNA switch is the DNA element's last attribute.
    const auto* dna = root->getChildByName ("DNA");
    EXPECT_EQ (dna->getAttributeName (dna->getNumAttributes() - 1), "dnaOn");

    editing.macros808.on = true;
    EXPECT_EQ (childTags (*doc.createStateXml ("x")).strings.getLast(), "Macros808");
    apply (*p, "");   // a document without the block turns it off, values kept
    // Set after the apply, so the last check of this test shows that writing a document while the
    // switch is off leaves the value alone.
    editing.macros808.values[0] = 0.5f;
    EXPECT_FALSE (editing.macros808.on.load());
    EXPECT_EQ (doc.createStateXml ("x")->getChildByName ("Macros808"), nullptr);
    EXPECT_EQ (editing.macros808.values[0].load(), 0.5f);
}

TEST (StateDocument, UnknownChildrenAreCarriedAfterTheKnownBlocksUntilADocumentWithoutThem)
{
    auto p = freshProcessor();
    DocumentSide doc (*p);
    // The unknown elements stand on both sides of known ones, so the test also shows that they
    // keep their order among themselves when they are moved to the end.
    apply (*p, "<FutureBlock level=\"3\"><Part a=\"1\"/></FutureBlock><Mixer masterVolume=\"0.5\"/>"
               "<Macros><Macro i=\"0\"/></Macros><AnotherOne/>");
    // Two of the four children: Mixer is a known block and Macros is recognised without being
    // carried. ASSERT, because the tag checks below count back from the end.
    ASSERT_EQ (doc.carriedElements.size(), 2);
    const auto root = doc.createStateXml ("x");
    const auto tags = childTags (*root);
    EXPECT_EQ (tags[tags.size() - 2], "FutureBlock");
    EXPECT_EQ (tags[tags.size() - 1], "AnotherOne");
    EXPECT_EQ (tags.indexOf ("Macros"), -1);   // the save path adds the macros itself
    EXPECT_EQ (codectest::oneLine (*root->getChildByName ("FutureBlock")), "<FutureBlock level=\"3\"><Part a=\"1\"/></FutureBlock>");
    EXPECT_EQ (MixerValues (*p).masterVolume.load(), 0.5f);

    // Each apply replaces the carried list rather than adding to it, so a document without unknown
    // children empties it.
    apply (*p, "<Mixer/>");
    EXPECT_EQ (doc.carriedElements.size(), 0);
    EXPECT_EQ (doc.createStateXml ("x")->getChildByName ("FutureBlock"), nullptr);
}

TEST (StateDocument, AWrongRootChangesNothingAndADocumentRaisesTheCounterOnce)
{
    auto p = freshProcessor();
    DocumentSide doc (*p);
    MixerValues mixer (*p);
    mixer.masterVolume = 0.3f;
    mixer.layerSolo[1] = true;
    // Taken after the two settings above, so it describes the state that the refused documents
    // must leave untouched.
    const auto before = stateText (*p);
    struct Case { const char* text; bool applied; };
    // The refused roots come first because `before` is compared only with them; an applied
    // document ahead of them would change the state and make that text stale. The third root
    // differs from the usual one in letter case and is accepted all the same.
    const Case cases[] = {
        { "<OndavellLayer><Mixer masterVolume=\"1\"/></OndavellLayer>", false },
        { "<Preset><Mixer masterVolume=\"1\"/></Preset>", false },
        { "<ondavellpreset version=\"7\"><Mixer masterVolume=\"0.9\"/><Beyond/></ondavellpreset>", true },
    };
    for (const auto& c : cases)
    {
        const int counter = doc.stateChangeCounter.load();
        doc.applyStateXml (*xml (c.text));
        // A refused root must leave the counter where it was, and an applied one raises it by
        // exactly one however many blocks it holds.
        EXPECT_EQ (doc.stateChangeCounter.load(), counter + (c.applied ? 1 : 0)) << c.text;
        if (! c.applied)
            EXPECT_EQ (stateText (*p), before) << c.text;
    }
    // A newer version is applied as far as it is understood; the solo switches go off.
    EXPECT_EQ (mixer.masterVolume.load(), 0.9f);
    EXPECT_FALSE (mixer.layerSolo[1].load());
}

// Puts non-default values into many parts, applies a document with no children and checks part by
// part which values are reset and which stay.
TEST (StateDocument, AnEmptyDocumentGivesTheDocumentedStartState)
{
    if (! timgm().existsAsFile())
        GTEST_SKIP();
    auto p = freshProcessor();
    EditingSide editing (*p);
    ModulationRecords records (*p);
    PerformanceSide perf (*p);
    PhysicalSide physical (*p);
    SoundEngines engines (*p);
    juce::String error;
    ASSERT_TRUE (engines.samplerLayers[1].loadSF2 (timgm(), error));
    editing.engineName[2] = "Old";
    engines.synthLayers[2].params.filterCutoff = 0.2f;
    engines.dnaEngine.dnaOn = true;
    engines.dnaEngine.params.value[0] = 5.0f;
    physical.layerPhysModel[0] = 5;
    physical.physEditLayer = 3;
    engines.fmEngine.nomPreset = "Old FM";
    engines.masterFxChain.slots[3].type = 1;
    engines.masterFxChain.slots[3].enabled = true;
    engines.masterFxChain.slots[3].revRoom = 0.2f;
    engines.masterFxChain.slots[3].mixMod.cc74 = 0.5f;
    engines.masterFxChain.slots[3].rcToneMod.cc74 = 0.25f;
    records.routeSlots[4].active = true;
    perf.arpData.pattern = 5;
    perf.globalPerf.mono = true;

    // The root alone is a valid document. Each missing block is then handled by its own rule: some
    // parts go back to their start values, others are left as they are.
    apply (*p, "");
    for (auto& s : engines.samplerLayers)
    {
        EXPECT_TRUE (s.parser.presets.empty());
        EXPECT_TRUE (s.layerZones.empty());
        EXPECT_TRUE (s.sf2.isEmpty());
    }
    EXPECT_TRUE (editing.engineName[2].isEmpty());
    EXPECT_FLOAT_EQ (engines.synthLayers[2].params.filterCutoff, 0.2f);   // synth parameters are kept
    EXPECT_FALSE (engines.dnaEngine.dnaOn.load());
    EXPECT_EQ (engines.dnaEngine.params.value[0].load(), 0.0f);
    // Layer k falls back to model k, so layer 0 goes from the 5 set above to 0.
    const int models[] = { 0, 1, 2, 3 };
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ (physical.layerPhysModel[k].load(), models[k]);
    for (size_t m : { 1u, 2u, 3u })
        EXPECT_EQ (engines.physiqueEngines[m].params.get (PhysIdx::enabled), 0.0f) << m;
    EXPECT_EQ (physical.physEditLayer.load(), 0);
    EXPECT_EQ (physical.modelShown.load(), 0);
    EXPECT_TRUE (engines.fmEngine.nomPreset.isEmpty());
    // The master chain is emptied in place: type, switch and most records go, the settings stay.
    const auto& slot = engines.masterFxChain.slots[3];
    EXPECT_EQ (slot.type.load(), 0);
    EXPECT_FALSE (slot.enabled.load());
    EXPECT_EQ (slot.mixMod.cc74.load(), 0.0f);
    EXPECT_EQ (slot.rcToneMod.cc74.load(), 0.25f);
    EXPECT_FLOAT_EQ (slot.revRoom.load(), 0.2f);
    EXPECT_TRUE (records.routeSlots[4].active.load());   // no Routing: the routes stay
    EXPECT_EQ (perf.arpData.pattern.get(), 0);
    EXPECT_FALSE (perf.globalPerf.mono.load());
    EXPECT_FALSE (perf.tuning.enabled.load());
}

// Applies a document whose sampler, envelope, zone and chain elements sit directly under the root.
// They go to layer 0, and values set beforehand show what such a document does not touch.
TEST (StateDocument, GoldenOlderDocuments)
{
    const auto dir = testsupport::testHome().getChildFile ("statedoc-older");
    dir.createDirectory();
    // The file name matters: the zone below gives rootKey -1, and the root is then taken from
    // "C5", which is 72 when C4 is 60.
    const auto wav = sftest::writeWav (dir.getChildFile ("Flute C5.wav"), sftest::sine (1, 4410, 523.25));

    auto p = freshProcessor();
    DocumentSide doc (*p);
    MixerValues mixer (*p);
    SoundEngines engines (*p);
    // This and the next settings are set to differ from the document below, so the checks can tell
    // a kept value from an applied one: pan 0.4 against -1, compRatio 9 against 2, pressure 0.6
    // against 0.1.
    engines.samplerLayers[0].pan = 0.4f;
    engines.samplerLayers[0].fxChain.slots[2].compRatio = 9.0f;
    engines.samplerLayers[0].fxChain.slots[2].knobMod1.pressure = 0.6f;
    engines.synthLayers[1].chain.slots[0].type = 1;
    mixer.moogActive[0] = false;
    const juce::String older =
        "<Moog engineName=\"Old Lead\" filterCutoff=\"0.25\"/>"
        "<Mixer samplerVolume=\"0.5\" samplerMuted=\"1\" layerPan0=\"0.3\" synthVolume=\"0.7\" synthPan=\"-0.2\""
        " moogActive0=\"0\" niveauDb=\"30\"/>"
        "<Sampler gain=\"0.6\" pan=\"-1\" velEnabled=\"0\" sf2=\"/nowhere/gone.sf2\"/>"
        "<SamplerEnv enabled=\"1\" attack=\"0.2\"/>"
        "<ImportedZones><Zone file=\"" + wav.getFullPathName() + "\" keyLo=\"60\" keyHi=\"72\" rootKey=\"-1\"/>"
        "<Zone file=\"/nowhere/lost.wav\"/></ImportedZones>"
        "<MasterFxChain><Slot i=\"2\" type=\"11\" enabled=\"1\" compRatio=\"2\" mix=\"0.4\" knobMod1Pressure=\"0.1\"/></MasterFxChain>"
        "<SynthMasterFxChain><Slot i=\"3\" type=\"2\" delayMs=\"300\"/></SynthMasterFxChain>"
        "<Modulation><Lfo i=\"1\" oneShot=\"1\"/></Modulation>";
    apply (*p, older);

    EXPECT_EQ (EditingSide (*p).engineName[0], "Old Lead");
    EXPECT_FLOAT_EQ (engines.synthLayers[0].params.filterCutoff, 0.25f);
    EXPECT_FLOAT_EQ (mixer.layerVolume[0].load(), 0.5f);
    EXPECT_TRUE (mixer.layerMuted[0].load());
    EXPECT_FLOAT_EQ (mixer.layerPan[0].load(), 0.3f);
    EXPECT_FLOAT_EQ (mixer.moogVolume[0].load(), 0.7f);
    EXPECT_FLOAT_EQ (mixer.moogPan[0].load(), -0.2f);
    // The layer ends active although it was switched off before the apply and the document says
    // moogActive0="0".
    EXPECT_TRUE (mixer.moogActive[0].load());
    // The 30 in the document is held to the upper limit of 24.
    EXPECT_EQ (mixer.niveauDb.load(), 24.0f);

    auto& s = engines.samplerLayers[0];
    EXPECT_FLOAT_EQ (s.gain.load(), 0.6f);
    EXPECT_FALSE (s.velEnabled.load());
    EXPECT_FLOAT_EQ (s.pan.load(), 0.4f);             // not an attribute of the older Sampler
    EXPECT_TRUE (doc.layerMissingSf2[0].isEmpty());    // an older bank is not reported
    // Only /nowhere/lost.wav counts as missing. The zone for it is dropped, which leaves the
    // single zone checked next.
    EXPECT_EQ (doc.layerMissingSamples[0], 1);
    ASSERT_EQ (s.layerZones.size(), 1u);
    EXPECT_EQ (s.layerZones[0].rootKey, 72);          // from the file name "C5"
    EXPECT_TRUE (s.env.enabled.load());
    const auto& slot = s.fxChain.slots[2];
    EXPECT_EQ (slot.type.load(), 11);
    EXPECT_FLOAT_EQ (slot.mix.load(), 0.4f);
    EXPECT_FLOAT_EQ (slot.compRatio.load(), 9.0f);    // the older slot keeps its dynamics
    EXPECT_FLOAT_EQ (slot.knobMod1.pressure.load(), 0.6f);
    // The chain under the root goes to synth layer 0, and the attribute i picks the slot.
    EXPECT_EQ (engines.synthLayers[0].chain.slots[3].type.load(), 2);
    EXPECT_EQ (engines.synthLayers[1].chain.slots[0].type.load(), 1);   // other synth chains kept
    EXPECT_EQ (ModulationRecords (*p).modLfos[1].trigMode.load(), 2);   // oneShot
    for (size_t i = 1; i < 4; ++i)
        EXPECT_TRUE (engines.samplerLayers[i].layerZones.empty());

    // With `Layers` present the older root elements are not looked at.
    apply (*p, "<Layers/><Sampler gain=\"0.1\"/><ImportedZones><Zone file=\"" + wav.getFullPathName() + "\"/></ImportedZones>");
    // Still the 0.6 of the first apply, not the 0.1 of the ignored Sampler element. The zones are
    // gone even though the named file exists, because a Layers element without layers clears them.
    EXPECT_FLOAT_EQ (engines.samplerLayers[0].gain.load(), 0.6f);
    EXPECT_TRUE (engines.samplerLayers[0].layerZones.empty());
}

TEST (StateDocument, TheAudioThreadCarriesOutTheApplysRequestsWithoutAllocating)
{
    auto p = freshProcessor();
    DocumentSide state (*p);
    SoundEngines engines (*p);
    // Must come before the first processBlock. Both events in the lambda below, at samples 3 and
    // 200, lie inside the 256-sample block given here.
    audioProcessor (*p).prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> b (2, 256);
    juce::MidiBuffer midi;
    const auto play = [&] (int blocks) {
        for (int i = 0; i < blocks; ++i)
        {
            // The buffer is reused because clear() keeps its storage: refilling it with two short
            // events during the counted run needs no new memory.
            midi.clear();
            midi.addEvent (juce::MidiMessage::noteOn (1, 60 + i % 12, (juce::uint8) 90), 3);
            midi.addEvent (juce::MidiMessage::noteOff (1, 60 + i % 12), 200);
            audioProcessor (*p).processBlock (b, midi);
        }
    };
    // Notes hold on every synth layer when the document arrives; its slot resets and voice stops
    // are requests that the next blocks carry out.
    for (size_t n = 0; n < 4; ++n)
    {
        engines.synthLayers[n].chain.slots[0].type = 2;
        engines.synthLayers[n].chain.slots[0].enabled = true;
    }
    // These blocks run before the count starts, so memory taken on the first blocks is not part of
    // the result.
    play (8);
    midi.clear();
    // No note-off follows in this block, so the key is still down when the document is applied.
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 0);
    audioProcessor (*p).processBlock (b, midi);
    const auto doc = state.createStateXml ("again");
    state.applyStateXml (*doc);
    // Counting starts here because writing and applying a document both allocate. Only the blocks
    // that carry out the requests are measured.
    testsupport::ScopedAllocationCount count;
    play (16);
    EXPECT_EQ (count.count(), 0);
    for (size_t n = 0; n < 4; ++n)
        EXPECT_TRUE (engines.synthLayers[n].getSynth().getHeldNotes().empty()) << n;
}
