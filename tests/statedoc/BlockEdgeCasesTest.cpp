/*
 * Loads small hand-written state documents into a processor and checks the values that result,
 * mostly at the edges: indices out of range, repeated or absent elements, nan and infinite
 * numbers, and older attribute names. apply loads a document, objects such as SoundEngines and
 * MixerValues give access to the processor's state, and block returns one element as it would be
 * saved. Those objects are made once and see the effect of later loads. Many tests load several
 * documents into the same processor, so what an earlier load leaves behind is part of what is
 * checked.
 */
#include "StateDocTestSupport.h"
#include "instrument/EditingSide.h"
#include "instrument/MixerValues.h"
#include "instrument/ModulationRecords.h"
#include "instrument/PerformanceSide.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "core/modulation/Macros808.h"
#include "engines/dna/DNAEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "sequencing/ArpData.h"
#include "statecodecs/CodecTestSupport.h"
#include <cmath>
#include "effects/FxSlotParams.h"

using namespace statedoc;

namespace
{
// The file belongs to a system package and may not be installed, so callers test existsAsFile
// before they use it.
juce::File scale() { return testsupport::systemFile ("/usr/share/yoshimi/examples/Microtonal Tuning Demo.scl"); }
} // namespace

TEST (StateDocumentEdges, SynthLayersAndPhysicalLayers)
{
    auto p = freshProcessor();
    SoundEngines sound (*p);
    EditingSide editing (*p);
    PhysicalSide physical (*p);
    // Layers are found by their i attribute, not by their tag, so Other with i=2 fills layer 2. An
    // index of 4 or no index at all fills nothing, and of two elements with the same index the
    // later one wins.
    apply (*p, "<MoogLayers><Moog i=\"4\" engineName=\"four\"/><Other i=\"2\" engineName=\"two\" filterCutoff=\"0.1\"/>"
               "<Moog engineName=\"none\"/><Moog i=\"1\" engineName=\"first\"/><Moog i=\"1\" engineName=\"second\"/>"
               "</MoogLayers><Moog engineName=\"root\"/>");
    EXPECT_EQ (editing.engineName[0], "");   // the root Moog is read only without MoogLayers
    EXPECT_EQ (editing.engineName[1], "second");
    EXPECT_EQ (editing.engineName[2], "two");
    EXPECT_EQ (editing.engineName[3], "");
    EXPECT_FLOAT_EQ (sound.synthLayers[2].params.filterCutoff, 0.1f);

    // models holds the expected engine number for each layer, edit the layer being edited, and
    // enginesOff whether the load switches the assigned engines off.
    struct Case { juce::String couches; std::array<int, 4> models; int edit; bool enginesOff; };
    // A name that is empty, unknown or already taken gets the lowest free model. In the first case
    // guitar takes 6, the second guitar falls to 0, the empty name to 1, and sax is 2. Names are
    // case-sensitive, so "Guitar" is unknown and becomes 0. An edit layer outside 0 to 3 goes to
    // the nearest end, 7 to 3 and -2 to 0.
    const Case cases[] = {
        { "<PhysiqueCouches l1=\"guitar\" l2=\"guitar\" l3=\"\" l4=\"sax\"/>", { 6, 0, 1, 2 }, 0, false },
        { "<PhysiqueCouches l1=\"Guitar\" l2=\"flute\" l3=\"zither\" l4=\"brass\" edit=\"7\"/>", { 0, 4, 1, 5 }, 3, false },
        { "<PhysiqueCouches l1=\"piano\" edit=\"-2\"/>", { 3, 0, 1, 2 }, 0, false },
        { "<PhysiqueCouches l1=\"epiano\" l2=\"epiano\" l3=\"epiano\" l4=\"epiano\" edit=\"2\"/>", { 1, 0, 2, 3 }, 2, false },
        { "", { 0, 1, 2, 3 }, 0, true },
    };
    // Every engine's element is in the document, each engine switched on: only a document without
    // PhysiqueCouches switches the engines it assigns off.
    juce::String engines;
    {
        // A second processor produces the engine elements, so the one under test receives them
        // only by loading.
        auto source = freshProcessor();
        SoundEngines sourceEngines (*source);
        // The order is the engine numbering used by the expected models above, so entry 6 has to
        // be the guitar.
        const char* const names[7] = { "Physique", "PhysiqueEPiano", "PhysiqueSax", "PhysiquePiano",
                                       "PhysiqueFlute", "PhysiqueBrass", "PhysiqueGuitar" };
        for (size_t m = 0; m < 7; ++m)
        {
            sourceEngines.physiqueEngines[m].params.set (PhysIdx::enabled, 1.0f);
            juce::XmlElement e (names[m]);
            sourceEngines.physiqueEngines[m].ecrireTout (e);
            engines << codectest::oneLine (e);
        }
    }
    for (const auto& c : cases)
    {
        apply (*p, engines + c.couches);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ (physical.layerPhysModel[k].load(), c.models[k]) << c.couches << " layer " << k;
        EXPECT_EQ (physical.physEditLayer.load(), c.edit) << c.couches;
        // The model shown follows the layer being edited: in the second case edit becomes 3 and
        // layer 3 holds model 5, so 5 is shown.
        EXPECT_EQ (physical.modelShown.load(), c.models[(size_t) c.edit]) << c.couches;
        for (size_t k = 1; k < 4; ++k)
            EXPECT_EQ (sound.physiqueEngines[(size_t) c.models[k]].params.get (PhysIdx::enabled), c.enginesOff ? 0.0f : 1.0f)
                << c.couches;
    }
    // A layer without a model, or with a model an earlier layer holds, is written as the model set
    // holds it (the lowest free model), so save, load and save again give the same document.
    struct Held { std::array<int, 4> set; std::array<const char*, 4> written; };
    // Models held by later layers are reserved before gaps are filled. For 6, -1, 6, 1 the second
    // layer takes 0, and the third takes 2 (sax) because the fourth already holds 1.
    const Held held[] = {
        { { 0, 1, -1, 3 }, { "objects", "epiano", "sax", "piano" } },
        { { 0, 0, 0, 0 }, { "objects", "epiano", "sax", "piano" } },
        { { 6, -1, 6, 1 }, { "guitar", "objects", "sax", "epiano" } },
    };
    for (const auto& h : held)
    {
        // Set directly, without a load, because a load would already have replaced the gaps and
        // repeats that the save is meant to resolve.
        for (size_t k = 0; k < 4; ++k)
            physical.layerPhysModel[k] = h.set[k];
        const auto first = block (*p, "PhysiqueCouches");
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ (first->getStringAttribute ("l" + juce::String (k + 1)), h.written[k]) << k;
        apply (*p, engines + codectest::oneLine (*first));
        // The second save must equal the first; otherwise a document would change each time it was
        // loaded and saved.
        EXPECT_EQ (codectest::oneLine (*block (*p, "PhysiqueCouches")), codectest::oneLine (*first));
    }
}

// Covers three parts of the DNA element: single values with their ranges, the on switch, and the
// modulation groups, which are written only when in use.
TEST (StateDocumentEdges, DnaValuesGroupsAndSwitch)
{
    auto p = freshProcessor();
    SoundEngines engines (*p);
    auto& d = engines.dnaEngine.params;
    struct Case { const char* attributes; int index; float expected; bool on; };
    // Out-of-range values go to the nearest end, so dnaOutput gives 12 for 50 and -40 for -99,
    // while nan gives the default, 120 for the release. The switch accepts yes, true and even "
    // 1", but not on. The last case has no value attribute, so it checks the default of
    // slideBright.
    const Case cases[] = {
        { "dnaOutput=\"50\"", DNALayerParams::output, 12.0f, false },
        { "dnaOutput=\"-99\" dnaOn=\"yes\"", DNALayerParams::output, -40.0f, true },
        { "dnaVelVolume=\"3\" dnaOn=\"true\"", DNALayerParams::velCurve, 1.6f, true },
        { "dnaRelease=\"nan\" dnaOn=\"0\"", DNALayerParams::release, 120.0f, false },
        { "dnaOutCutoff=\"1e30\" dnaOn=\" 1\"", DNALayerParams::outCutoff, 20000.0f, true },
        { "dnaOn=\"on\"", DNALayerParams::slideBright, 0.5f, false },
    };
    for (const auto& c : cases)
    {
        apply (*p, juce::String ("<DNA ") + c.attributes + "/>");
        EXPECT_FLOAT_EQ (d.value[(size_t) c.index].load(), c.expected) << c.attributes;
        EXPECT_EQ (engines.dnaEngine.dnaOn.load(), c.on) << c.attributes;
    }

    // Groups: a slew-only record survives (written in use), absent groups read back cleared.
    d.mod[2].slewFall = 40.0f;
    d.modelMod[11].lfo[1] = 0.5f;
    // Its cc74 attribute is removed from the saved element further down, so this amount must come
    // back as 0 and not as 0.25.
    d.mod[5].cc74 = 0.25f;
    const auto dna = block (*p, "DNA");
    EXPECT_TRUE (dna->hasAttribute ("dnaVelCurveModSlewFall"));
    EXPECT_TRUE (dna->hasAttribute ("dnaModel_sympatheticMixModLfo1"));
    // The output's group was never touched, so nothing of it may appear in the element.
    EXPECT_FALSE (dna->hasAttribute ("dnaOutputModCc74"));
    dna->removeAttribute ("dnaSlideBrightModCc74");
    auto q = freshProcessor();
    SoundEngines qEngines (*q);
    // Puts an amount in the target before the load. The load must replace it, since keeping it
    // would mix two sounds.
    qEngines.dnaEngine.params.mod[5].pressure = 0.7f;
    // The target is a second processor, so the amounts expected below can have come only from the
    // document.
    apply (*q, codectest::oneLine (*dna));
    EXPECT_EQ (qEngines.dnaEngine.params.mod[2].slewFall.load(), 40.0f);
    EXPECT_EQ (qEngines.dnaEngine.params.modelMod[11].lfo[1].load(), 0.5f);
    EXPECT_EQ (qEngines.dnaEngine.params.mod[5].cc74.load(), 0.0f);
    EXPECT_EQ (qEngines.dnaEngine.params.mod[5].pressure.load(), 0.0f);

    // Without a DNA element: defaults, cleared records, the switch off.
    apply (*q, "");
    // An absent element resets this engine instead of keeping it, unlike effect slots and routes,
    // which other tests here expect to survive.
    EXPECT_EQ (qEngines.dnaEngine.params.mod[2].slewFall.load(), 0.0f);
    EXPECT_EQ (qEngines.dnaEngine.params.value[DNALayerParams::release].load(), 120.0f);
    EXPECT_FALSE (qEngines.dnaEngine.dnaOn.load());
}

// Each case starts from an empty Mixer element, so a value left by one case cannot make the next
// one pass.
TEST (StateDocumentEdges, MixerValues)
{
    auto p = freshProcessor();
    DocumentSide doc (*p);
    MixerValues values (*p);
    // The check is a function because many cases look at several strips at once, and one reads the
    // document side as well.
    struct Case { const char* mixer; std::function<bool (const MixerValues&)> check; };
    // niveauDb is held between -48 and 24, and infinite or nan values give the defaults. Mutes are
    // read as whole numbers, so "true" is off and "2" is on. Sampler strips count from 0 and
    // physical ones from 1, so physVolume2 fills entry 1. The unnumbered names win for the first
    // strip: physVolume 0.1 beats physVolume1 0.9, and samplerMuted beats layerMuted0. A key range
    // with its low end above its high end is kept as written, and of two Mixer elements the first
    // is read.
    const Case cases[] = {
        { "<Mixer niveauDb=\"30\"/>", [] (auto& q) { return q.niveauDb.load() == 24.0f; } },
        { "<Mixer niveauDb=\"-60\"/>", [] (auto& q) { return q.niveauDb.load() == -48.0f; } },
        { "<Mixer niveauDb=\"nan\"/>", [] (auto& q) { return q.niveauDb.load() == 0.0f; } },
        { "<Mixer masterVolume=\"inf\" layerPan2=\"-inf\" moogVolume3=\"nan\" groupAVolume=\"1e40\"/>",
          [] (auto& q) { return q.masterVolume.load() == 1.0f && q.layerPan[2].load() == 0.0f && q.moogVolume[3].load() == 1.0f
                                && q.groupAVolume.load() == 1.0f; } },
        { "<Mixer layerMuted1=\"true\" moogMuted2=\"2\"/>", [] (auto& q) { return ! q.layerMuted[1].load() && q.moogMuted[2].load(); } },
        { "<Mixer layerVolume0=\"1\" layerVolume1=\"\"/>", [] (auto& q) { return q.layerVolume[1].load() == 0.0f; } },
        { "<Mixer layerGroup0=\"3\" layerKeyLo0=\"100\" layerKeyHi0=\"20\"/>",
          [] (auto& q) { return q.layerGroup[0].load() == 3 && q.layerKeyLo[0].load() == 100 && q.layerKeyHi[0].load() == 20; } },
        { "<Mixer samplerVolume=\"0.5\" samplerMuted=\"1\" layerPan0=\"0.25\" layerMuted0=\"0\"/>",
          [] (auto& q) { return q.layerVolume[0].load() == 0.5f && q.layerMuted[0].load() && q.layerPan[0].load() == 0.25f; } },
        { "<Mixer layerVolume0=\"1\" moogActive0=\"0\" synthGroup=\"2\"/>",
          [] (auto& q) { return q.moogActive[0].load() && q.moogGroup[0].load() == 2 && q.moogVolume[0].load() == 1.0f; } },
        { "<Mixer physVolume=\"0.1\" physVolume1=\"0.9\" physVolume2=\"0.2\" physPan4=\"-0.5\"/>",
          [] (auto& q) { return q.physVolume[0].load() == 0.1f && q.physVolume[1].load() == 0.2f && q.physVolume[2].load() == 1.0f
                                && q.physPan[3].load() == -0.5f; } },
        { "<Mixer dnaVolume=\"0.3\" niveauPour=\"room\"/><Mixer dnaVolume=\"0.9\" niveauPour=\"hall\"/>",
          [&doc] (auto& q) { return q.dnaVolume.load() == 0.3f && doc.getLevelFor() == "room"; } },
    };
    for (const auto& c : cases)
    {
        apply (*p, "<Mixer/>");   // back to the construction values
        apply (*p, c.mixer);
        EXPECT_TRUE (c.check (values)) << c.mixer;
    }

    // Without a Mixer element only the DNA strip and the trim go back.
    apply (*p, "<Mixer dnaVolume=\"0.3\" niveauDb=\"6\" niveauPour=\"x\" masterVolume=\"0.4\" dnaPanModCc74=\"0.5\"/>");
    // An empty document has no Mixer element. The master volume must keep the 0.4 loaded just
    // before, while the DNA strip, the trim and the name stored with the trim go back to their
    // defaults.
    apply (*p, "");
    EXPECT_EQ (values.dnaVolume.load(), 1.0f);
    EXPECT_EQ (values.niveauDb.load(), 0.0f);
    EXPECT_TRUE (doc.getLevelFor().isEmpty());
    EXPECT_EQ (values.dnaPanMod.cc74.load(), 0.0f);
    EXPECT_EQ (values.masterVolume.load(), 0.4f);

    // Groups: written only in use (a slew counts, so it survives); a key-curve change is written.
    values.layerVolumeMod[1].keyCurve[5] = 3;
    values.physPanMod[3].slewRise = 2.0f;
    const auto mixer = block (*p, "Mixer");
    // The number in a group's name follows its strip: entry 1 of the sampler layers is written as
    // 1, while entry 3 of the physical layers is written as 4.
    EXPECT_TRUE (mixer->hasAttribute ("layerVolumeMod1KeyCurve"));
    EXPECT_TRUE (mixer->hasAttribute ("physPanMod4SlewRise"));
    EXPECT_FALSE (mixer->hasAttribute ("masterVolumeModCc74"));
    // An empty niveauPour is left out, not written as an empty attribute.
    EXPECT_FALSE (mixer->hasAttribute ("niveauPour"));
    EXPECT_FALSE (mixer->hasAttribute ("layerVolume0ModCc74"));
}

TEST (StateDocumentEdges, SamplerLayerIndices)
{
    auto p = freshProcessor();
    DocumentSide doc (*p);
    // A path that cannot be opened makes the load record the file as absent, which shows which
    // layer the element was sent to without needing a real sound font.
    const juce::String missing = "/nowhere/missing.sf2";
    struct Case { const char* index; int layer; };
    // "x" reads as the number 0 and so fills layer 0, but an element with no index at all fills
    // none; the two must not be treated alike. A layer of -1 stands for no layer.
    const Case cases[] = { { "i=\"x\"", 0 }, { "i=\"3\"", 3 }, { "i=\"4\"", -1 }, { "i=\"-1\"", -1 }, { "", -1 } };
    for (const auto& c : cases)
    {
        apply (*p, "<Layers><Other " + juce::String (c.index) + "><Sampler sf2=\"" + missing + "\" gain=\"0.3\"/></Other></Layers>");
        // All four layers are checked after each load, so a path left in layer 0 by the first case
        // would show in the second, which fills layer 3.
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ (doc.layerMissingSf2[(size_t) i], i == c.layer ? missing : juce::String()) << c.index << " " << i;
            EXPECT_EQ (SoundEngines (*p).samplerLayers[(size_t) i].sf2, i == c.layer ? missing : juce::String()) << c.index;
        }
        // The report has an entry exactly when a layer was filled, since an element that is
        // skipped never tries to open its file.
        EXPECT_EQ (doc.loadReport.isEmpty(), c.layer < 0) << c.index;
    }
}

// Slots named by an element are read, and the others keep what they had. The slot types set before
// the loads make that difference visible.
TEST (StateDocumentEdges, EffectChains)
{
    auto p = freshProcessor();
    SoundEngines engines (*p);
    auto& master = engines.masterFxChain.slots;
    master[4].type = 2;
    master[4].delayMs = 123.0f;
    // The slots with index 8, index -1 and no index all carry type 1, which must turn up in none
    // of the slots checked below. The tag does not matter and "x" reads as 0, so Knob fills slot
    // 0. The nan frequency in slot 2 gives the default of 20.
    apply (*p, "<GlobalMasterFxChain><Slot i=\"8\" type=\"1\"/><Slot i=\"-1\" type=\"1\"/><Slot type=\"1\"/>"
               "<Knob i=\"x\" type=\"3\" rcWidth=\"0.5\"/><Slot i=\"2\" type=\"9\" rcLowHz=\"nan\"/></GlobalMasterFxChain>");
    EXPECT_EQ (master[0].type.load(), 3);
    EXPECT_FLOAT_EQ (master[0].rcWidth.load(), 0.5f);
    // The element that fills slot 0 gives no utWidth, so this is the default.
    EXPECT_FLOAT_EQ (master[0].utWidth.load(), 1.0f);
    EXPECT_EQ (master[2].type.load(), 9);
    EXPECT_FLOAT_EQ (master[2].rcLowHz.load(), 20.0f);
    EXPECT_EQ (master[4].type.load(), 2);   // named by no element: kept
    EXPECT_FLOAT_EQ (master[4].delayMs.load(), 123.0f);
    // Slot 1 was never set or named, so a type of 1 here would mean that one of the skipped
    // elements had landed in it.
    EXPECT_EQ (master[1].type.load(), 0);

    // Gives the four layers a type that appears in none of the chains below, so a kept chain can
    // be told from a loaded one.
    for (size_t n = 0; n < 4; ++n)
        engines.synthLayers[n].chain.slots[0].type = 5;
    // Chain 1 is loaded, chain 4 lies outside the four layers, and the single SynthMasterFxChain
    // is passed over because the plural element is present.
    apply (*p, "<SynthMasterFxChains><Chain i=\"1\"><Slot i=\"0\" type=\"7\"/></Chain><Chain i=\"4\"><Slot i=\"0\" type=\"8\"/></Chain>"
               "</SynthMasterFxChains><SynthMasterFxChain><Slot i=\"0\" type=\"9\"/></SynthMasterFxChain>");
    const int expected[] = { 5, 7, 5, 5 };
    for (size_t n = 0; n < 4; ++n)
        EXPECT_EQ (engines.synthLayers[n].chain.slots[0].type.load(), expected[n]) << n;
    // Even an empty SynthMasterFxChains element is enough to keep the single one from being read.
    apply (*p, "<SynthMasterFxChains/><SynthMasterFxChain><Slot i=\"0\" type=\"9\"/></SynthMasterFxChain>");
    EXPECT_EQ (engines.synthLayers[0].chain.slots[0].type.load(), 5);

    // The state form writes the Retro Color groups always, the extra and follow groups only in use.
    engines.masterFxChain.slots[6].extraMod.slewRise = 1.0f;
    const auto chain = block (*p, "GlobalMasterFxChain");
    // Slots are written in order, so the child at position 6 is slot 6, the one changed above.
    const auto* slot6 = chain->getChildElement (6);
    EXPECT_TRUE (slot6->hasAttribute ("rcToneModCc74"));
    EXPECT_TRUE (slot6->hasAttribute ("extraModSlewRise"));
    EXPECT_FALSE (slot6->hasAttribute ("rcFollowModCc74"));
}

TEST (StateDocumentEdges, RoutingPacksClaimsAndHoldsValues)
{
    auto p = freshProcessor();
    ModulationRecords records (*p);
    juce::String routes;
    // Seventeen routes are offered for sixteen slots, so the last finds no room. The sources cycle
    // through 1 to 13 and 0, and customCC passes 127 from the eighth route on, where 20 * 7 is
    // 140.
    for (int k = 0; k < 17; ++k)
        routes << "<Route source=\"" << (k + 1) % 14 << "\" dest=\"" << k % 17 << "\" customCC=\"" << 20 * k << "\"/>";
    apply (*p, "<Routing>" + routes + "</Routing>");
    for (int i = 0; i < 16; ++i)
    {
        // Routes fill the slots in document order. The enabled switch, the amount and the upper
        // range were not given, so these are their defaults.
        EXPECT_TRUE (records.routeSlots[i].active.load());
        EXPECT_EQ (records.routeSlots[i].source.load(), (i + 1) % 14);
        EXPECT_EQ (records.routeSlots[i].customCC.load(), std::min (20 * i, 127));
        EXPECT_TRUE (records.routeSlots[i].enabled.load());
        EXPECT_EQ (records.routeSlots[i].amount.load(), 0.5f);
        EXPECT_EQ (records.routeSlots[i].rangeMax.load(), 1.0f);
    }
    // A nan amount gives the default 0.5 and an infinite lower range gives 0, while the finite
    // slew is kept as given.
    apply (*p, "<Routing><Other source=\"3\" amount=\"nan\" enabled=\"true\" rangeMin=\"inf\" slewFall=\"4\"/></Routing>");
    EXPECT_TRUE (records.routeSlots[0].active.load());
    EXPECT_EQ (records.routeSlots[0].source.load(), 3);
    EXPECT_EQ (records.routeSlots[0].amount.load(), 0.5f);
    // The switch is read as a whole number, so the word "true" counts as 0 and turns the route
    // off, although leaving the attribute out would turn it on.
    EXPECT_FALSE (records.routeSlots[0].enabled.load());
    EXPECT_EQ (records.routeSlots[0].rangeMin.load(), 0.0f);
    EXPECT_EQ (records.routeSlots[0].slewFall.load(), 4.0f);
    // The list replaces the previous one, so the sixteen routes loaded before must not linger
    // behind the single new one.
    for (int i = 1; i < 16; ++i)
        EXPECT_FALSE (records.routeSlots[i].active.load()) << i;
    apply (*p, "");
    EXPECT_TRUE (records.routeSlots[0].active.load());   // no Routing keeps the routes
    // An empty Routing element clears the routes, in contrast to an absent one, which leaves them
    // as they are.
    apply (*p, "<Routing/>");
    EXPECT_FALSE (records.routeSlots[0].active.load());
}

TEST (StateDocumentEdges, TuningReadsAndItsFaults)
{
    auto p = freshProcessor();
    PerformanceSide perf (*p);
    struct Case { juce::String attributes; bool on; float rootHz; bool reported; };
    // Falls back to a twelve-note equal scale when the file is not installed, so the cases below
    // still run. Only the real file can show a previous scale leaking through, because the
    // fallback already has offsets of 0.
    const auto meantone = scale().existsAsFile() ? scale().loadFileAsString() : MicrotonalTuning::scaleTET (12);
    // A root of zero, below zero, nan or 200000 Hz gives the default 261.6255, while 100000 is
    // still accepted. An empty scale text is no error, but "junk" switches the tuning off and is
    // reported. For the switch, both "yes" and "T" count as on.
    const Case cases[] = {
        { "microEnabled=\"yes\" microScl=\"\"", true, 261.6255f, false },
        { "microEnabled=\"1\" microRootHz=\"0\" microScl=\"junk\"", false, 261.6255f, true },
        { "microEnabled=\"1\" microRootHz=\"-5\"", true, 261.6255f, false },
        { "microEnabled=\"1\" microRootHz=\"nan\"", true, 261.6255f, false },
        { "microEnabled=\"1\" microRootHz=\"200000\"", true, 261.6255f, false },
        { "microEnabled=\"T\" microRootHz=\"100000\"", true, 100000.0f, false },
    };
    for (const auto& c : cases)
    {
        // The previous preset's scale must never leak into the next one's table.
        ASSERT_TRUE (perf.tuning.setSclText (meantone));
        // The name goes into each case so that an entry in the load report can be recognised by
        // it.
        apply (*p, "<Microtonal " + c.attributes + " microNom=\"Mine\"/>");
        EXPECT_EQ (perf.tuning.enabled.load(), c.on) << c.attributes;
        EXPECT_FLOAT_EQ (perf.tuning.rootHz, c.rootHz) << c.attributes;
        EXPECT_EQ (perf.tuning.noteCount, 12) << c.attributes;
        // None of the cases holds a readable scale, so the table must be plain equal temperament,
        // with no key offset from its usual pitch.
        for (int k = 0; k < 128; ++k)
            ASSERT_EQ (perf.tuning.centsFor (k), 0.0f) << c.attributes << " key " << k;
        EXPECT_EQ (DocumentSide (*p).loadReport.joinIntoString ("").contains ("Mine"), c.reported) << c.attributes;
        // The pointer is set exactly when the tuning is on, so a scale that could not be read must
        // leave it null as well.
        EXPECT_EQ (perf.tuningInUse.load() != nullptr, c.on) << c.attributes;
    }
    // The unreadable text and the name are kept for the next save.
    apply (*p, "<Microtonal microEnabled=\"1\" microScl=\"junk\" microNom=\"  Mine  \"/>");
    const auto micro = block (*p, "Microtonal");
    // The text is saved as it came, the name loses its outer spaces, and the switch is saved as
    // off because the scale could not be read.
    EXPECT_EQ (micro->getStringAttribute ("microScl"), "junk");
    EXPECT_EQ (micro->getStringAttribute ("microNom"), "Mine");
    EXPECT_EQ (micro->getStringAttribute ("microEnabled"), "0");
    perf.tuning.displayName = "   ";
    // A name made only of spaces counts as no name, so the attribute is left out.
    EXPECT_FALSE (block (*p, "Microtonal")->hasAttribute ("microNom"));
}

TEST (StateDocumentEdges, ScalaCentsTableFollowsTheFormula)
{
    if (! scale().existsAsFile())
        GTEST_SKIP() << "yoshimi-data missing";
    const auto text = scale().loadFileAsString();
    auto p = freshProcessor();
    PerformanceSide perf (*p);
    // Built as an element rather than a string, so that the line breaks and special characters of
    // the scale text are escaped in the document.
    juce::XmlElement micro ("Microtonal");
    micro.setAttribute ("microEnabled", 1);
    // Key 57 is the A below middle C and 220 Hz is its usual pitch, so the root itself has an
    // offset of 0 cents.
    micro.setAttribute ("microRoot", 57);
    micro.setAttribute ("microRootHz", 220.0);
    micro.setAttribute ("microScl", text);
    apply (*p, codectest::oneLine (micro));

    // The scale's degrees, computed here from the file: cents lines and ratios.
    const std::vector<double> pitch { 0.0, 76.049, 193.15686, 310.26471, 1200.0 * std::log2 (5.0 / 4.0), 503.42157, 579.47057,
                                      696.57843, 1200.0 * std::log2 (25.0 / 16.0), 889.73529, 1006.84314, 1082.89214, 1200.0 };
    for (int n = 0; n < 128; ++n)
    {
        const int steps = n - 57;
        // floor keeps keys below the root in the octave beneath them. Key 50 is -7 steps away,
        // which gives octave -1 and degree 5, whereas plain integer division would give octave 0
        // and a negative degree.
        const int octave = (int) std::floor (steps / 12.0);
        const int degree = steps - octave * 12;
        const double cents = octave * 1200.0 + pitch[(size_t) degree];
        // The offset compares the key's pitch in the scale with its equal-tempered pitch, 440 Hz
        // at key 69. For key 57 both are 220 Hz, so the ratio is 1 and the offset 0.
        const double expected = 1200.0 * std::log2 (220.0 * std::pow (2.0, cents / 1200.0) / (440.0 * std::pow (2.0, (n - 69) / 12.0)));
        EXPECT_NEAR (perf.tuning.centsFor (n), expected, 1e-3) << n;
    }
    // Key 61 is four steps above the root, so a ratio of 5/4, about 386.31 cents, stands against
    // 400 and gives about -13.69. This is worked out apart from the loop, so a slip in the formula
    // there would not hide it.
    EXPECT_NEAR (perf.tuning.centsFor (61), 386.3137 - 400.0, 1e-3);   // the pure major third of meantone above A3
}

TEST (StateDocumentEdges, GlobalPerformanceArpeggiatorAnd808)
{
    auto p = freshProcessor();
    EditingSide editing (*p);
    PerformanceSide perf (*p);
    apply (*p, "<GlobalPerf enabled=\"yes\" mono=\"true\" legato=\"2\" glideMs=\"inf\" tuneSemis=\"-3\" fineModCc74=\"0.5\"/>");
    EXPECT_TRUE (perf.globalPerf.enabled.load() && perf.globalPerf.mono.load());
    EXPECT_FALSE (perf.globalPerf.legato.load());   // the framework's boolean reading: "2" is not true
    // An infinite glide time is dropped for the default of 0 instead of being held at some longest
    // time.
    EXPECT_EQ (perf.globalPerf.glideMs.load(), 0.0f);
    EXPECT_EQ (perf.globalPerf.tuneSemis.load(), -3.0f);
    EXPECT_EQ (perf.globalPerf.fineMod.cc74.load(), 0.5f);
    // Without the element the switch and the modulation amount both go back, so nothing of the
    // previous sound stays active.
    apply (*p, "");
    EXPECT_FALSE (perf.globalPerf.enabled.load());
    EXPECT_EQ (perf.globalPerf.fineMod.cc74.load(), 0.0f);

    const auto& a = perf.arpData;
    struct Case { const char* arp; std::function<bool (const ArpData&)> check; };
    // Values are held at the ends of their ranges: pitches at 24 either way, octaves from 1 to 4,
    // sequence steps from 1 to 32, rate from 0.05 to 20. A list shorter than 32 entries leaves the
    // rest at their defaults, so five zeros switch off steps 0 to 4 and step 5 stays on. Switches
    // here are read as whole numbers, so enabled "true" is off and latch "5" is on. An empty
    // element gives the defaults.
    const Case cases[] = {
        { "<Arp stepPitch=\"30,-30\" stepOn=\"0,0,0,0,0\"/>",
          [] (auto& d) { return d.stepPitch[0].get() == 24 && d.stepPitch[1].get() == -24 && d.stepPitch[2].get() == 0
                                && ! d.stepOn[4].get() && d.stepOn[5].get() && d.stepOn[31].get(); } },
        { "<Arp octaves=\"0\" modSeqSteps=\"0\" scaleIndex=\"12\" swing=\"1.5\" accentAmt=\"1.5\"/>",
          [] (auto& d) { return d.octaves.get() == 1 && d.modSeqSteps.get() == 1 && d.scaleIndex.get() == 10 && d.swing.get() == 1.0f
                                && d.accentAmt.get() == 1.0f; } },
        { "<Arp octaves=\"9\" modSeqSteps=\"99\" pattern=\"9\" syncDiv=\"20\" rateHz=\"500\"/>",
          [] (auto& d) { return d.octaves.get() == 4 && d.modSeqSteps.get() == 32 && d.pattern.get() == 6 && d.syncDiv.get() == 8
                                && d.rateHz.get() == 20.0f; } },
        { "<Arp pattern=\"-3\" syncDiv=\"-1\" rateHz=\"0\" enabled=\"true\" latch=\"5\"/>",
          [] (auto& d) { return d.pattern.get() == 0 && d.syncDiv.get() == 0 && d.rateHz.get() == 0.05f && ! d.enabled.get()
                                && d.latch.get(); } },
        { "<Arp/>", [] (auto& d) { return d.modSeqSteps.get() == 16 && d.synced.get() && d.gate.get() == 0.7f
                                          && d.stepOn[0].get(); } },
    };
    for (const auto& c : cases)
    {
        // Both values are moved off their defaults before each load, so a reader that skipped
        // absent attributes would be noticed.
        perf.arpData.stepOn[20] = false;
        perf.arpData.modSeqSteps = 5;
        apply (*p, c.arp);
        EXPECT_TRUE (c.check (a)) << c.arp;
    }
    // The lists are written as 32 values joined by commas.
    perf.arpData.stepPitch[0] = -5;
    const auto arp = block (*p, "Arp");
    EXPECT_TRUE (arp->getStringAttribute ("stepPitch").startsWith ("-5,0,0,"));
    // The last case loaded an empty Arp element, so all 32 steps are on again, including step 20,
    // which was switched off just before it.
    EXPECT_EQ (arp->getStringAttribute ("stepOn"), juce::String::repeatedString ("1,", 31) + "1");
    EXPECT_EQ (codectest::attributes (*arp).strings.getLast(), "modSeqSteps=16");
    // The swing and accent groups are written even when unused, while the rate and gate groups
    // appear only in use.
    EXPECT_TRUE (arp->hasAttribute ("swingModCc74") && arp->hasAttribute ("accentModCc74"));
    EXPECT_FALSE (arp->hasAttribute ("rateModCc74") || arp->hasAttribute ("gateModCc74"));

    // The presence of the element alone switches the macros on. Values are held between 0 and 1,
    // so 1.7 becomes 1 and -0.2 becomes 0; nan and absent values give 0.
    apply (*p, "<Macros808 punch=\"1.7\" drive=\"-0.2\" bite=\"nan\" fx=\"0.25\"/>");
    EXPECT_TRUE (editing.macros808.on.load());
    EXPECT_TRUE (editing.macros808.isOnFor (0));
    EXPECT_FALSE (editing.macros808.isOnFor (1));
    const float expected[] = { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f };
    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ (editing.macros808.values[k].load(), expected[k]) << Macros808::names[k];
    // Pins the order of the attributes as well as their text, with whole numbers keeping their
    // ".0".
    EXPECT_EQ (codectest::attributes (*block (*p, "Macros808")).joinIntoString (" "),
               "punch=1.0 decay=0.0 drive=0.0 bite=0.0 presence=0.0 glide=0.0 slide=0.0 fx=0.25");
}

TEST (StateDocumentEdges, PhysicalEnginesOlderFormsAndAbsentElements)
{
    auto p = freshProcessor();
    PhysicalSide physical (*p);
    SoundEngines engines (*p);
    // Gives each engine a name beforehand, so that an engine the load resets can be told from one
    // it never touched.
    for (size_t m = 0; m < 7; ++m)
        engines.physiqueEngines[m].nomPreset = "Before " + juce::String ((int) m);

    // One older Physique element holding an electric piano: it goes to the e-piano engine.
    auto source = freshProcessor();
    SoundEngines sourceEngines (*source);
    sourceEngines.physiqueEngines[1].params.set (PhysIdx::enabled, 1.0f);
    // The tag is the general Physique one although the content comes from engine 1, so the reader
    // has to choose the engine by what the element holds.
    juce::XmlElement older ("Physique");
    sourceEngines.physiqueEngines[1].ecrireTout (older);
    older.setAttribute ("preset", "Old EP");
    apply (*p, codectest::oneLine (older));
    EXPECT_EQ (engines.physiqueEngines[1].nomPreset, "Old EP");
    EXPECT_EQ (engines.physiqueEngines[1].params.get (PhysIdx::enabled), 1.0f);
    EXPECT_TRUE (engines.physiqueEngines[0].nomPreset.isEmpty());   // reset to its start sound
    // The electric piano takes the first layer, and the other three layers get the lowest models
    // left, 0, 2 and 3.
    const int models[] = { 1, 0, 2, 3 };
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ (physical.layerPhysModel[k].load(), models[k]) << k;
    EXPECT_EQ (physical.modelShown.load(), 1);
    // These are the engines given to the other three layers. An older document describes a single
    // sound, so they must stay silent.
    for (size_t m : { 0u, 2u, 3u })
        EXPECT_EQ (engines.physiqueEngines[m].params.get (PhysIdx::enabled), 0.0f) << m;

    // Elements present are read with their preset names; absent ones give the start sounds.
    juce::XmlElement sax ("PhysiqueSax");
    sourceEngines.physiqueEngines[2].ecrireTout (sax);
    sax.setAttribute ("preset", "Tenor");
    // Three elements side by side, each meant for its own engine. The Physique element also names
    // the guitar as the shown model, although it holds the objects engine itself.
    apply (*p, codectest::oneLine (sax) + "<Physique model=\"objects\" preset=\"Bowl\" modelShown=\"guitar\"/>"
                   "<PhysiqueEPiano model=\"epiano\" preset=\"Rhodes\"/>");
    EXPECT_EQ (engines.physiqueEngines[2].nomPreset, "Tenor");
    EXPECT_EQ (engines.physiqueEngines[0].nomPreset, "Bowl");
    EXPECT_EQ (engines.physiqueEngines[1].nomPreset, "Rhodes");
    // Engines 3 to 6 have no element in this document, so their names must be empty again.
    for (size_t m = 3; m < 7; ++m)
        EXPECT_TRUE (engines.physiqueEngines[m].nomPreset.isEmpty()) << m;
    EXPECT_EQ (physical.layerPhysModel[0].load(), 6);   // the shown model plays on layer 1 without PhysiqueCouches
}
