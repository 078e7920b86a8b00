// The editor's preset loaders and snapshot appliers: what a missing or unreadable file leaves
// alone, the macro block's round trip, the edit layers after a switch, completions that find the
// editor gone, snapshots equal to the current state, undo's edited layers and DNA settings, and
// the batch run's --load.
#include "presets_gui/PresetLoadFixture.h"
#include "instrument/EditingSide.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/MixerValues.h"
#include "instrument/SoundEngines.h"
#include "instrument/document/DocumentSide.h"
#include "engines/dna/DNAEngine.h"
#include "core/modulation/MacroManager.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "instrument/document/PresetFile.h"
#include "ui/sampler/SamplerPage.h"
#include "ui/synth/SynthPage.h"

namespace
{
/** A knob and a toggle button registered as macro targets for the test's life. */
struct TestTargets
{
    // The callbacks capture this, so the object must stay where it was built for as long as the
    // macros may call them. The test holds it as a local that spans its macro work.
    TestTargets()
    {
        knob->setValue = [this] (double v) { knobValue = v; };
        button->getToggleState = [this] { return buttonOn; };
        // Answers true whatever the state, which marks the target as a toggle. Together with
        // triggerClick flipping buttonOn and getToggleState reading it, the target behaves like a
        // real toggle button.
        button->clickTogglesState = [] { return true; };
        button->triggerClick = [this] { buttonOn = ! buttonOn; };
        MacroManager::get().registerSliderTarget ("testKnob", knob, "Test knob");
        MacroManager::get().registerButtonTarget ("testButton", button, "Test button");
    }
    MacroKnobHandle knob = std::make_shared<MacroKnobTarget>();
    MacroButtonHandle button = std::make_shared<MacroButtonTarget>();
    // Starts at -1.0, outside the 0.2 to 0.6 range mapped below, so a value written by a macro
    // cannot be mistaken for the initial one.
    double knobValue = -1.0;
    bool buttonOn = false;
};

struct PresetLoadTest : PresetLoadFixture
{
    // The material list is empty, so the only reason these tests are skipped at start is a missing
    // display.
    PresetLoadTest() : PresetLoadFixture ("presetload", {}) {}

    void SetUp() override
    {
        // A GTEST_SKIP in the base leaves only the base's SetUp, so the next line also runs for a
        // skipped test. It must not use h, which is still null then.
        PresetLoadFixture::SetUp();
        // The macros live in the MacroManager singleton and not in the processor built for the
        // test, so names, values and mappings from an earlier test would stay without this reset.
        MacroManager::get().loadFromXml (juce::XmlElement ("Empty"));
    }

    /** The processor's state written as a preset file (with the macro block). */
    juce::File save (const juce::String& name)
    {
        // The name serves twice: as the file's stem and as the preset name that the status line
        // shows after a load. A failed write is recorded by the EXPECT, and the path is returned
        // all the same.
        const auto f = dir.getChildFile (name + ".xml");
        const auto r = PresetFile::ecrire (p(), f, name);
        EXPECT_TRUE (r.wasOk()) << r.getErrorMessage();
        return f;
    }

    // These helpers build a view of the processor on each call. The views refer to the processor's
    // own values: a volume written through one mixer() temporary is read back through the next.
    MixerValues mixer() { return p(); }
    EditingSide editing() { return p(); }
    DocumentSide document() { return p(); }
    FrontPanelSide panel() { return p(); }
    SoundEngines engines() { return p(); }

    // Waits up to 5 seconds for the exact text and gives false on timeout. The wait is needed
    // because a load returns before its switch has finished, and the status names the preset only
    // at the end.
    bool waitStatus (const juce::String& text) { return guitest::runUntil ([&] { return ed().getStatusLine().getText() == text; }, 5000); }
};
} // namespace

TEST_F (PresetLoadTest, MissingPathsAndUnreadableFilesChangeNothing)
{
    // Mixer, macro and preset path get recognisable values first, so that a loader which applied
    // part of a bad file, or reset something before parsing it, would be noticed at the end.
    mixer().layerVolume[1] = 0.25f;
    auto& macros = MacroManager::get();
    macros.setName (2, "KEEP");
    macros.setValue (2, 0.8);
    panel().presetFacade = "/somewhere/Current.xml";
    // Read after the writes above, so the later comparison covers the load attempts alone.
    const int counter = document().stateChangeCounter.load();

    // Nothing at all for a path that is no file.
    for (const auto& f : { dir.getChildFile ("absent.xml"), dir })
        for (int list = 0; list < 2; ++list)
        {
            // Both entry points must refuse the path. The folder dir exists without being a file,
            // so a mere existence check in the loader would not do. The status expected is the
            // text from before any load, which shows that neither loader wrote there.
            list == 0 ? ed().getService().loadPresetFromFile (f) : ed().getService().loadPresetFromList (f);
            EXPECT_EQ (ed().getStatusLine().getText(), "Drop an SF2 file here or click FILE > Load SF2...") << f.getFullPathName();
        }

    // Files that do not read: reported, and never the current preset (also from the lists).
    struct Case { const char* name; const char* text; };
    // Four ways to be unreadable: no content, no XML, XML that ends inside a tag, and well-formed
    // XML with a foreign root. The third starts like a real preset, so it tests that the root's
    // name alone is not enough.
    const Case cases[] = {
        { "empty.xml", "" },
        { "text.xml", "just some words" },
        { "cut.xml", "<OndavellPreset name=\"Cut\"><Mixer layerVolume1=\"0.9\"" },
        { "other.xml", "<SomethingElse/>" },
    };
    for (const auto& c : cases)
        for (int list = 0; list < 2; ++list)
        {
            const auto f = dir.getChildFile (c.name);
            ASSERT_TRUE (f.replaceWithText (c.text));
            ed().getService().loadPresetFromFile (juce::File());   // a no-op between two cases
            list == 0 ? ed().getService().loadPresetFromFile (f) : ed().getService().loadPresetFromList (f);
            EXPECT_EQ (ed().getStatusLine().getText(), "Invalid preset file") << c.name;
            EXPECT_EQ (panel().presetFacade, "/somewhere/Current.xml") << c.name;
        }
    // Gives a switch started by mistake time to run before the counter and values are compared;
    // checking at once could miss one still waiting in the message loop.
    guitest::runFor (300);
    EXPECT_EQ (document().stateChangeCounter.load(), counter) << "no switch was started";
    EXPECT_EQ (mixer().layerVolume[1].load(), 0.25f);
    EXPECT_EQ (macros.getName (2), "KEEP");
    EXPECT_EQ (macros.getValue (2), 0.8);
}

TEST_F (PresetLoadTest, MacroMappingsTravelWithThePresetAndAreReapplied)
{
    // Must be registered before the mappings below are made, and must outlive the loads, which
    // write to knobValue and buttonOn.
    TestTargets targets;
    auto& macros = MacroManager::get();
    macros.setName (0, "Brightness");
    // The macro's 0 to 1 travel is mapped onto 0.2 to 0.6, so the value 0.75 set next puts the
    // knob at 0.2 + 0.75 * 0.4 = 0.5.
    macros.addSliderMapping (0, targets.knob, 0.2, 0.6);
    macros.setValue (0, 0.75);
    macros.addButtonMapping (1, targets.button, true);
    macros.setValue (1, 0.3);
    mixer().layerVolume[2] = 0.4f;
    // The file has to be written before the wipe below, while the mappings and the layer volume
    // are still in place.
    const auto file = save ("Round");

    // Everything away, then back from the file.
    macros.loadFromXml (juce::XmlElement ("Empty"));
    // The volume, knob and button now all differ from what was saved, so the values found after
    // the load can only come from the file.
    mixer().layerVolume[2] = 1.0f;
    targets.knobValue = -1.0;
    targets.buttonOn = false;
    // Moves both edit layers away from 0, otherwise their return to the first layer could not be
    // seen.
    ed().getSamplerPage().layerBar.switchEditLayer (2);
    ed().getSynthPage().layerBar.switchEditLayer (3);

    ed().getService().loadPresetFromFile (file);
    // These three checks come before any waiting on purpose: the preset path and the edit layers
    // change within the call itself, while the sound state and the macros are checked only once
    // the switch has reported its end.
    EXPECT_EQ (panel().presetFacade, file.getFullPathName()) << "set once the file parsed";
    EXPECT_EQ (editing().editLayer.load(), 0) << "the edit layers go back to the first at once";
    EXPECT_EQ (editing().editSynthLayer.load(), 0);
    ASSERT_TRUE (waitStatus ("Imported: Round")) << ed().getStatusLine().getText();
    EXPECT_EQ (mixer().layerVolume[2].load(), 0.4f);
    EXPECT_EQ (macros.getName (0), "Brightness");
    EXPECT_DOUBLE_EQ (macros.getValue (0), 0.75);
    // The size is asserted before indexing, since [0] on an empty list would be undefined. Exactly
    // 1 also rules out a mapping restored twice.
    ASSERT_EQ (macros.sliderMappings (0).size(), 1u);
    EXPECT_DOUBLE_EQ (macros.sliderMappings (0)[0].min, 0.2);
    EXPECT_DOUBLE_EQ (macros.sliderMappings (0)[0].max, 0.6);
    ASSERT_EQ (macros.buttonMappings (1).size(), 1u);
    EXPECT_TRUE (macros.buttonMappings (1)[0].inverted);
    // The mapped controls sit where the macros put them.
    EXPECT_NEAR (targets.knobValue, 0.2 + 0.75 * 0.4, 1.0e-9);
    EXPECT_TRUE (targets.buttonOn) << "0.3 is off, inverted: on";

    // The list load: same switch, its own status.
    ed().getService().loadPresetFromList (file);
    // The prefix differs from the "Imported: " of the file load, so the status left by the first
    // load cannot satisfy this wait.
    ASSERT_TRUE (waitStatus ("Preset: Round")) << ed().getStatusLine().getText();

    // A preset without the block resets the macros.
    const auto bare = dir.getChildFile ("Bare.xml");
    // createStateXml gives the document's state without the macro block, whereas the file from
    // save() goes through PresetFile::ecrire and has one. That difference is what this step needs.
    ASSERT_TRUE (document().createStateXml ("Bare")->writeTo (bare));
    ed().getService().loadPresetFromFile (bare);
    ASSERT_TRUE (waitStatus ("Imported: Bare")) << ed().getStatusLine().getText();
    // Macros 0 and 1 carried names, values or mappings until now, so they show the reset; 2 and 3
    // show that the defaults hold across the row. Names count from 1: index 0 is "MACRO 1".
    for (int m = 0; m < 4; ++m)
    {
        EXPECT_EQ (macros.getName (m), "MACRO " + juce::String (m + 1));
        EXPECT_DOUBLE_EQ (macros.getValue (m), 0.5);
        EXPECT_TRUE (macros.sliderMappings (m).empty());
        EXPECT_TRUE (macros.buttonMappings (m).empty());
    }
}

TEST_F (PresetLoadTest, SnapshotsCarryTheirBlocksAndTheCompareApplierResetsTheEditLayers)
{
    // The three snapshots differ in their extra blocks: the plain state has no macros, the compare
    // snapshot ends with them, and the history snapshot ends with the DNA block when an instrument
    // is loaded.
    const auto state = ed().getService().getStateXml();
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getTagName(), "OndavellPreset");
    EXPECT_EQ (state->getChildByName ("Macros"), nullptr);

    const auto compare = ed().getService().getCompareSnapshot();
    ASSERT_NE (compare, nullptr);
    auto* last = compare->getChildElement (compare->getNumChildElements() - 1);
    ASSERT_NE (last, nullptr);
    EXPECT_EQ (last->getTagName(), "Macros");

    const auto history = ed().getService().getHistorySnapshot();
    ASSERT_NE (history, nullptr);
    // Whether a DNA instrument is present depends on the machine, so the expected last block is
    // chosen from the slot and the test is valid in both cases.
    const bool dna = engines().dnaEngine.slot.courant() != nullptr;
    auto* tail = history->getChildElement (history->getNumChildElements() - 1);
    EXPECT_EQ (tail->getTagName(), dna ? "DNAModele" : "Macros");

    ed().getSamplerPage().layerBar.switchEditLayer (1);
    ed().getSynthPage().layerBar.switchEditLayer (2);
    mixer().layerVolume[0] = 0.3f;
    bool switched = false;
    auto real = [this] (const juce::XmlElement& t, std::function<void()> done) { document().applyStateXmlSmooth (t, std::move (done)); };
    // The replacement notes the call and then passes on to the document's real switch, so the test
    // sees both that the smooth path was taken and that the snapshot's values arrive.
    ed().getService().smoothApplier = [&] (const juce::XmlElement& t, std::function<void()> done)
    {
        switched = true;
        real (t, std::move (done));
    };
    // The compare snapshot was taken before the volume became 0.3, so applying it must bring back
    // 1.0. The edit layers are checked at once, the volume only after waiting for the switch.
    ed().getService().applySnapshot (*compare);
    EXPECT_TRUE (switched);
    EXPECT_EQ (editing().editLayer.load(), 0);
    EXPECT_EQ (editing().editSynthLayer.load(), 0);
    EXPECT_TRUE (guitest::runUntil ([&] { return mixer().layerVolume[0].load() == 1.0f; }));
}

TEST_F (PresetLoadTest, UndoToTheCurrentStateSkipsTheSwitchAndUndoElsewhereRestoresTheEditedLayers)
{
    ed().getSamplerPage().layerBar.switchEditLayer (2);
    ed().getSynthPage().layerBar.switchEditLayer (1);
    int switches = 0;
    // Counts the switches and still performs them, so the second half of the test can wait for a
    // real completion.
    ed().getService().smoothApplier = [&] (const juce::XmlElement& t, std::function<void()> done)
    {
        ++switches;
        document().applyStateXmlSmooth (t, std::move (done));
    };

    // The same state, with or without its DNA block: done at once, nothing switched.
    for (int kind = 0; kind < 2; ++kind)
    {
        // The snapshot is taken right before it is applied, so it equals the current state. Kind 0
        // may hold a DNA block and kind 1 never asks for one; neither may cause a switch.
        const auto snap = kind == 0 ? ed().getService().getHistorySnapshot() : ed().getService().getCompareSnapshot();
        bool done = false;
        ed().getService().applyHistorySnapshot (*snap, [&] { done = true; });
        EXPECT_TRUE (done) << kind;
        EXPECT_EQ (switches, 0) << kind;
        // Without a switch nothing resets the edit layers, so the 2 and 1 chosen above must still
        // be there.
        EXPECT_EQ (editing().editLayer.load(), 2);
        EXPECT_EQ (editing().editSynthLayer.load(), 1);
    }

    // A different state: switched, and the edited layers come back before done.
    const auto snap = ed().getService().getHistorySnapshot();
    // Changed after the snapshot was taken, so the state now differs (0.2 against 1.0) and undo
    // has to switch.
    mixer().layerVolume[3] = 0.2f;
    int doneAt = -1;
    // Records both edit layers at the moment done runs, as one number: layers 2 and 1 give 2 * 10
    // + 1 = 21. Had done been called before the layers were restored, it would read 0; -1 means
    // not called yet.
    ed().getService().applyHistorySnapshot (*snap, [&] { doneAt = editing().editLayer.load() * 10 + editing().editSynthLayer.load(); });
    EXPECT_EQ (switches, 1);
    EXPECT_EQ (editing().editLayer.load(), 0) << "first layers during the switch";
    ASSERT_TRUE (guitest::runUntil ([&] { return doneAt >= 0; }));
    EXPECT_EQ (doneAt, 21);
    EXPECT_EQ (mixer().layerVolume[3].load(), 1.0f);
}

TEST_F (PresetLoadTest, UndoWritesChangedDnaSettingsBeforePublishingThemAndKeepsTheInstrumentWhenTheWriteFails)
{
    const auto before = engines().dnaEngine.slot.courant();
    // An instrument without zones is skipped too, since the test edits and compares zones[0].
    if (before == nullptr || before->zones.empty())
        GTEST_SKIP() << "no DNA instrument loaded";
    const auto json = before->folder.getChildFile ("instrument.json");
    // The test rewrites the instrument's own file on disk, so its text is kept here and written
    // back at the end.
    const auto original = json.loadFileAsString();
    const auto originalCp = juce::JSON::toString (before->zones[0].calibratedParams, true);

    // Takes a fresh history snapshot and alters only its DNA block, leaving the rest equal to the
    // current state. An empty fichier keeps the instrument's real path; another value makes the
    // block belong to a different instrument.
    auto snapshotWith = [&] (const juce::String& cp, const juce::String& fichier)
    {
        auto snap = ed().getService().getHistorySnapshot();
        auto* bloc = snap->getChildByName ("DNAModele");
        EXPECT_NE (bloc, nullptr);
        EXPECT_EQ (bloc->getStringAttribute ("fichier"), json.getFullPathName());
        EXPECT_EQ (bloc->getNumChildElements(), (int) before->zones.size());
        if (fichier.isNotEmpty())
            bloc->setAttribute ("fichier", fichier);
        bloc->getChildElement (0)->setAttribute ("cp", cp);
        return snap;
    };
    const auto& zone = before->zones[0];
    // Finds the zone in the file by note and layer, not by position. If none matches, the result
    // is a void var whose getProperty gives the default, so the check below would see 0.0 instead
    // of 7.5.
    auto readCp = [&] (const juce::var& root) -> juce::var
    {
        if (auto* zones = root.getProperty ("zones", {}).getArray())
            for (auto& z : *zones)
                if (DNAInstrumentLoader::memeZone (z, zone.note, zone.layer))
                    return z.getProperty ("calibratedParams", {});
        return {};
    };

    // Another instrument's block: the DNA part is skipped.
    bool done = false;
    ed().getService().applyHistorySnapshot (*snapshotWith ("{\"fineCents\": 7.5}", "/elsewhere/instrument.json"), [&] { done = true; });
    EXPECT_TRUE (done);
    EXPECT_EQ (engines().dnaEngine.slot.courant(), before);

    // A failed write publishes nothing and says so.
    const auto aside = json.getSiblingFile ("instrument.json.aside");
    // With the file moved away the settings cannot be saved. It is moved back straight after the
    // call, before the results are checked, so the last case finds it in place.
    ASSERT_TRUE (json.moveFileTo (aside));
    done = false;
    ed().getService().applyHistorySnapshot (*snapshotWith ("{\"fineCents\": 7.5}", {}), [&] { done = true; });
    ASSERT_TRUE (aside.moveFileTo (json));
    // done is called even when the write failed; a caller waiting for the undo step to end is not
    // left hanging.
    EXPECT_TRUE (done);
    EXPECT_EQ (engines().dnaEngine.slot.courant(), before);
    EXPECT_TRUE (ed().getStatusLine().getText().startsWith ("Cannot save the settings: ")) << ed().getStatusLine().getText();

    // Settings that differ: written, then published; the rest is the current state, so no switch.
    done = false;
    ed().getService().applyHistorySnapshot (*snapshotWith ("{\"fineCents\": 7.5}", {}), [&] { done = true; });
    EXPECT_TRUE (done);
    const auto after = engines().dnaEngine.slot.courant();
    // Publishing installs a new instrument object, so the pointer itself must change. The next two
    // checks look for 7.5 in memory and then in the file.
    ASSERT_NE (after, before);
    EXPECT_DOUBLE_EQ ((double) after->zones[0].calibratedParams.getProperty ("fineCents", 0.0), 7.5);
    EXPECT_DOUBLE_EQ ((double) readCp (juce::JSON::parse (json)).getProperty ("fineCents", 0.0), 7.5);
    EXPECT_EQ (juce::JSON::toString (before->zones[0].calibratedParams, true), originalCp)
        << "the published instrument is never changed in place";

    ASSERT_TRUE (json.replaceWithText (original));
}

TEST_F (PresetLoadTest, CompletionsThatFindTheEditorGoneDoNothing)
{
    // An editor of its own, whose smooth switch is a fake that keeps the completions for later.
    auto own = std::make_unique<OndavellEditor> (p());
    // Filled in call order: index 0 is the first load, 1 the undo and 2 the list load.
    std::vector<std::function<void()>> completions;
    // Ignores the XML and applies nothing, so a completion runs only when the test posts it.
    own->getService().smoothApplier = [&] (const juce::XmlElement&, std::function<void()> done) { completions.push_back (std::move (done)); };
    guitest::FakeDialogs dialogs;

    const auto file = save ("Gone");
    own->getService().loadPresetFromFile (file);
    ASSERT_EQ (completions.size(), 1u);
    // Run once while the editor is alive, to prove that a stored completion does have an effect.
    // Otherwise the silence checked at the end would prove nothing.
    juce::MessageManager::callAsync (completions.back());
    ASSERT_TRUE (guitest::runUntil ([&] { return own->getStatusLine().getText() == "Imported: Gone"; })) << "the fake completes";

    // Taken before the volume changes, so undo needs a switch. An equal state would be finished at
    // once and leave no completion to keep.
    const auto snap = own->getService().getHistorySnapshot();
    mixer().layerVolume[0] = 0.6f;
    int doneCalls = 0;
    own->getService().applyHistorySnapshot (*snap, [&] { ++doneCalls; });
    own->getService().loadPresetFromList (file);
    ASSERT_EQ (completions.size(), 3u);

    // The editor is destroyed with two completions still pending. The loop starts at 1 because
    // completion 0 has already run.
    own = nullptr;
    for (size_t i = 1; i < completions.size(); ++i)
        juce::MessageManager::callAsync (completions[i]);
    // Lets the message loop deliver the posted calls before the checks; without it doneCalls would
    // be 0 simply because nothing had run.
    guitest::runFor (100);
    EXPECT_EQ (doneCalls, 0) << "undo's done is not called once the editor is gone";
    EXPECT_TRUE (dialogs.asked.empty());
}

TEST_F (PresetLoadTest, TheBatchLoadGoesThroughTheEditorsLoader)
{
    const auto file = save ("Batch Sound");
    const auto broken = dir.getChildFile ("broken.xml");
    ASSERT_TRUE (broken.replaceWithText ("<OndavellPreset"));
    // Binary bytes from the start: the reason is that, not an empty file.
    const auto binary = dir.getChildFile ("binary.xml");
    // Given as an array with its size, because the leading zero byte would end a C string at once.
    // That zero at index 0 is the one the expected message reports.
    const char bytes[] = { 0, 1, 2, 3, '\xff', '<', 'x', '>' };
    ASSERT_TRUE (binary.replaceWithData (bytes, sizeof (bytes)));
    struct Case { juce::File file; int status; juce::String expected; };
    for (const auto& c : { Case { file, 0, "status: Imported: Batch Sound" },
                           Case { broken, 1, "status: Invalid preset file" },
                           Case { binary, 1, "The file is not XML text (it holds binary data: a zero byte at byte 0)" } })
    {
        // Starts the application as a separate process, so only the files are shared with this
        // test. The exit code is 0 for a loaded preset and 1 for one that cannot be read.
        const auto r = testsupport::runProgram ({ ONDAVELL_APP_BINARY, "--load", c.file.getFullPathName(), "--quit" });
        EXPECT_EQ (r.exitCode, c.status) << r.output;
        EXPECT_TRUE (r.output.contains (c.expected)) << r.output;
    }
}
