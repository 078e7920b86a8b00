// Synth presets of the edited synth layer, the layer library, the global modulation block in
// synth and physical presets and the MOD page's working copies, in a real editor; the batch
// run's actions for them.
#include "support/EditorHarness.h"
#include "instrument/EditingSide.h"
#include "instrument/MixerValues.h"
#include "instrument/ModulationRecords.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/synth/MoogEngine.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "ui/modulation/ModulationEditor.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include "ui/sampler/SamplerPage.h"

namespace
{
/** The first component under root with this name and type (depth first). */
template <typename T>
T* named (juce::Component& root, const juce::String& name)
{
    // The root is tested before its children. A component with the right name but another type
    // does not end the search: the cast gives null and the walk goes on below it, so components
    // that share a name are told apart by T.
    if (root.getName() == name)
        if (auto* t = dynamic_cast<T*> (&root))
            return t;
    for (auto* child : root.getChildren())
        if (auto* t = named<T> (*child, name))
            return t;
    return nullptr;
}

// Fixture that gives each test its own preset folders and a new editor. The accessors reach into
// the processor and editor held by h, and mod points into that editor's component tree, so none of
// them may be used before SetUp has built h or after TearDown has reset it.
struct SynthPresetsTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        // Settings stored by an earlier test are dropped first. The two folders are then set
        // before the harness is built, so the editor starts with them already in place.
        PluginSettings::getSettingsFile().deleteFile();
        // A folder left by an earlier test or run is passed over: with "case" taken, the next name
        // is "case2". The exact file counts in the tests depend on starting from an empty folder.
        root = testsupport::testHome().getChildFile ("synthpresets").getNonexistentChildFile ("case", "", false);
        synthFolder = root.getChildFile ("Synth Presets");
        layerFolder = root.getChildFile ("Layer Library");
        ASSERT_TRUE (PluginSettings::setSynthPresetsFolder (synthFolder));
        ASSERT_TRUE (PluginSettings::setLayerLibraryFolder (layerFolder));
        h = std::make_unique<guitest::EditorHarness>();
        mod = named<ModulationEditor> (*h->editor, "modulationPage");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use mod
        // without checking it again.
        ASSERT_NE (mod, nullptr);
    }
    void TearDown() override { h = nullptr; }

    OndavellProcessor& p() { return h->processor; }
    OndavellEditor& editor() { return *h->editor; }
    SoundEngines engines() { return p(); }
    EditingSide editing() { return p(); }
    ModulationRecords records() { return p(); }

    /** A folder path that cannot be created: its parent is a plain file. */
    juce::File blockedFolder()
    {
        // "plain-file" holds one character and is no directory, so "plain-file/sub" can never be
        // made. Calling this again gives the same path, which lets a test build its expected
        // message from a second call.
        const auto plain = root.getChildFile ("plain-file");
        root.createDirectory();
        plain.replaceWithText ("x");
        return plain.getChildFile ("sub");
    }

    juce::File root, synthFolder, layerFolder;
    std::unique_ptr<guitest::EditorHarness> h;
    ModulationEditor* mod = nullptr;
};
} // namespace

TEST_F (SynthPresetsTest, TypedNamesGiveLegalFilesInTheFolderWhileTheNameIsKept)
{
    struct Case { const char* typed; const char* file; };
    const Case cases[] = {
        { "Pad: Warm/Soft", "Pad WarmSoft.xml" },
        { "../Escape", "Escape.xml" },   // no leading dots: never a hidden file
        { "Bass", "Bass.xml" },
    };
    // Layer index 1 is edited, not the default 0, so a save that ignored the selection would show
    // up in engineName[0], which must still be empty at the end.
    editing().editSynthLayer = 1;
    for (const auto& c : cases)
    {
        // The file name loses the characters that are illegal in a path: "Pad: Warm/Soft" drops
        // the colon and the slash and becomes "Pad WarmSoft.xml", while "../Escape" also drops its
        // leading dots.
        const auto file = editor().getService().layerPresets().saveSynthPreset (c.typed);
        EXPECT_EQ (file, synthFolder.getChildFile (c.file)) << c.typed;
        ASSERT_TRUE (file.existsAsFile()) << c.typed;
        const auto xml = juce::parseXML (file);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "MoogEnginePreset");
        // Only the file name is made legal. The name attribute and the layer's engineName keep the
        // text exactly as typed, slash and colon included.
        EXPECT_EQ (xml->getStringAttribute ("name"), juce::String (c.typed));
        for (auto* child : { "SynthVoiceFx", "MasterFxChain", "Modulation" })
            EXPECT_NE (xml->getChildByName (child), nullptr) << child;
        EXPECT_EQ (editing().engineName[1], juce::String (c.typed));
    }
    EXPECT_EQ (editing().engineName[0], "");
    // Folders are counted too, so a slash taken as a separator, which would make a subfolder such
    // as "Pad Warm", breaks the count of three.
    EXPECT_EQ (synthFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3);
    // Read as a real path, "../Escape" would land here, one level above the presets folder.
    EXPECT_FALSE (root.getChildFile ("Escape.xml").exists());
    EXPECT_EQ (root.getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (SynthPresetsTest, AFailedWriteAlertsAndLeavesTheLayersNameAlone)
{
    // Alerts are collected in asked instead of being shown, so the test can count and read them.
    guitest::FakeDialogs dialogs;
    editing().engineName[0] = "Old";
    struct Case { bool blocked; const char* typed; };
    // The first case has a usable name but a folder that cannot be made. The other two have a good
    // folder but names that leave nothing once blanks and leading dots are gone, so only the name
    // can make them fail.
    for (const auto& c : { Case { true, "New" }, Case { false, "   " }, Case { false, "..  " } })
    {
        ASSERT_TRUE (PluginSettings::setSynthPresetsFolder (c.blocked ? blockedFolder() : synthFolder));
        // Cleared in each round, so the single alert expected below belongs to this case and not
        // to the one before.
        dialogs.asked.clear();
        EXPECT_EQ (editor().getService().layerPresets().saveSynthPreset (c.typed), juce::File()) << c.typed;
        EXPECT_EQ (editing().engineName[0], "Old") << c.typed;
        ASSERT_EQ (dialogs.asked.size(), 1u) << c.typed;
        EXPECT_EQ (dialogs.asked[0].kind, "message");
        EXPECT_TRUE (dialogs.asked[0].text.contains (c.typed)) << dialogs.asked[0].text;
    }
    EXPECT_EQ (synthFolder.getNumberOfChildFiles (juce::File::findFiles, "*"), 0);
}

TEST_F (SynthPresetsTest, ModulationTravelsWithThePresetAndAFileWithoutItKeepsTheLfos)
{
    // Edits on the MOD page's copies reach the file: the save pushes them first.
    mod->lfos[1].rate = 3.5f;
    mod->envs[0].attack = 0.7f;
    const auto withMod = editor().getService().layerPresets().saveSynthPreset ("WithMod");
    ASSERT_TRUE (withMod.existsAsFile());
    EXPECT_FLOAT_EQ (records().modLfos[1].rate.load(), 3.5f);

    auto xml = juce::parseXML (withMod);
    ASSERT_NE (xml, nullptr);
    // NoMod.xml is WithMod.xml minus one element. Everything else is equal, so a difference
    // between the two loads can only come from the Modulation block.
    xml->removeChildElement (xml->getChildByName ("Modulation"), true);
    const auto noMod = synthFolder.getChildFile ("NoMod.xml");
    ASSERT_TRUE (xml->writeTo (noMod));

    // 9.0 and 0.1 differ from the saved 3.5 and 0.7, so a load that wrongly touched the modulation
    // would be seen. The refresh that follows brings the knobs to these values before the first
    // load.
    records().modLfos[1].rate = 9.0f;
    records().modEnvs[0].attack = 0.1f;
    editor().refreshAllFromState (false);
    ASSERT_TRUE (editor().getService().layerPresets().loadSynthPreset (noMod).wasOk());
    EXPECT_FLOAT_EQ (records().modLfos[1].rate.load(), 9.0f);
    EXPECT_FLOAT_EQ (records().modEnvs[0].attack.load(), 0.1f);
    EXPECT_NEAR (mod->lfoPanels[1]->rateKnob.getValue(), 9.0, 1e-3);
    // The XML still carries name="WithMod" here, so this shows that a loaded layer is named after
    // the file and not after the attribute.
    EXPECT_EQ (editing().engineName[0], "NoMod");

    ASSERT_TRUE (editor().getService().layerPresets().loadSynthPreset (withMod).wasOk());
    EXPECT_FLOAT_EQ (records().modLfos[1].rate.load(), 3.5f);
    EXPECT_FLOAT_EQ (records().modEnvs[0].attack.load(), 0.7f);
    // The MOD page shows the loaded values, so its next edit does not push the old ones back.
    EXPECT_FLOAT_EQ (mod->lfos[1].rate.load(), 3.5f);
    EXPECT_NEAR (mod->lfoPanels[1]->rateKnob.getValue(), 3.5, 1e-3);
    EXPECT_FLOAT_EQ (mod->envs[0].attack.load(), 0.7f);
    EXPECT_EQ (editing().engineName[0], "WithMod");
}

TEST_F (SynthPresetsTest, ALoadChangesOnlyTheEditedLayerAndStopsItsVoicesOnTheAudioThread)
{
    // Three different cutoffs make the result readable: 0.2 goes into the file, then layer 0 moves
    // to 0.9 and layer 1 to 0.5. After the load, 0.2 on layer 1 can only come from the file, and
    // 0.9 on layer 0 proves it was left alone.
    engines().synthLayers[0].params.filterCutoff = 0.2f;
    const auto dark = editor().getService().layerPresets().saveSynthPreset ("Dark");
    ASSERT_TRUE (dark.existsAsFile());
    engines().synthLayers[0].params.filterCutoff = 0.9f;
    engines().synthLayers[1].params.filterCutoff = 0.5f;
    // The save above named this layer "Dark". Another text is put in so that a load naming the
    // wrong layer is noticed.
    editing().engineName[0] = "Keep";

    // A note sounds on synth layer 2 (no audio device here: this thread plays the audio part).
    auto& layer = engines().synthLayers[1];
    juce::AudioBuffer<float> buf (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    buf.clear();
    layer.processBlock (midi, buf, 512, nullptr, 0);
    // Without a sounding voice here, the later check that it has stopped would prove nothing.
    ASSERT_TRUE (layer.voice (0)->isActive());

    editing().editSynthLayer = 1;
    ASSERT_TRUE (editor().getService().layerPresets().loadSynthPreset (dark).wasOk());
    EXPECT_FLOAT_EQ (layer.params.filterCutoff.load(), 0.2f);
    EXPECT_FLOAT_EQ (engines().synthLayers[0].params.filterCutoff.load(), 0.9f);
    EXPECT_EQ (editing().engineName[0], "Keep");
    EXPECT_EQ (editing().engineName[1], "Dark");
    // The load asked; the voices stop at the layer's next block, not on the message thread.
    EXPECT_TRUE (layer.voice (0)->isActive());
    // This block carries no note-off, so only the stop requested by the load can end the voice.
    juce::MidiBuffer none;
    buf.clear();
    layer.processBlock (none, buf, 512, nullptr, 0);
    EXPECT_FALSE (layer.voice (0)->isActive());
    // The note table must be emptied together with the voices, or the key would still count as
    // held with nothing sounding.
    EXPECT_EQ (layer.synth.getNoteTable().getNumHeldNotes(), 0);

    // A file that cannot be read changes no parameter; the layer still takes its name.
    const auto broken = synthFolder.getChildFile ("Broken.xml");
    // The tag is never closed, so parsing fails although a cutoff of 0.7 can be read in the text.
    // The layer must stay at 0.2.
    ASSERT_TRUE (broken.replaceWithText ("<MoogEnginePreset name=\"x\" filterCutoff=\"0.7\""));
    EXPECT_TRUE (editor().getService().layerPresets().loadSynthPreset (broken).failed());
    EXPECT_FLOAT_EQ (layer.params.filterCutoff.load(), 0.2f);
    EXPECT_EQ (editing().engineName[1], "Broken");

    // A rename changes the name of the edited layer only, and an empty name clears it.
    editor().getService().layerPresets().synthPresetRenamed ("Darker");
    EXPECT_EQ (editing().engineName[1], "Darker");
    editor().getService().layerPresets().synthPresetRenamed ({});
    EXPECT_EQ (editing().engineName[1], "");
    EXPECT_EQ (editing().engineName[0], "Keep");
}

TEST_F (SynthPresetsTest, LoadsWhileAnotherThreadRunsProcessBlockAllocateNothingThere)
{
    // All four layers are switched on, so each load below hits a layer that the audio thread is
    // processing.
    for (size_t i = 0; i < 4; ++i)
        MixerValues (p()).moogActive[i] = true;
    engines().synthLayers[0].params.filterCutoff = 0.3f;
    const auto a = editor().getService().layerPresets().saveSynthPreset ("A");
    engines().synthLayers[0].params.filterCutoff = 0.8f;
    engines().synthLayers[0].params.ampRelease = 1.5f;
    const auto b = editor().getService().layerPresets().saveSynthPreset ("B");
    ASSERT_TRUE (a.existsAsFile() && b.existsAsFile());

    std::atomic<bool> stop { false };
    std::atomic<long> allocations { 0 };
    std::atomic<int> blocks { 0 };
    juce::AudioProcessor& road = audioProcessor (p());
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        midi.ensureSize (4096);
        // The loop goes on until stop is set, but never ends before eight blocks, so some counted
        // blocks always follow the four that are left out.
        for (int n = 0; ! stop.load() || n < 8; ++n)
        {
            testsupport::changingNotesBlock (midi, n, 512);
            buffer.clear();
            // Counting starts after the notes and the buffer are prepared, so only processBlock is
            // measured. The loads run meanwhile on the test thread, so the check relies on the
            // count covering this thread alone.
            testsupport::ScopedAllocationCount count;
            road.processBlock (buffer, midi);
            const long c = count.count();
            // Blocks 0 to 3 are a warm-up and may allocate; from n = 4 on, each allocation counts
            // against the test.
            if (n >= 4)
                allocations += c;
            blocks = n + 1;
        }
    });
    // blocks reaches 4 once n = 3 is done, so the loads start when the next block is already a
    // counted one.
    guitest::runUntil ([&] { return blocks.load() >= 4; }, 10000);
    for (int k = 0; k < 24; ++k)
    {
        editing().editSynthLayer = k % 4;
        // This has to be EXPECT and not ASSERT: an early return would destroy a std::thread that
        // is still joinable, which terminates the whole program. The short sleep spreads the loads
        // over several audio blocks.
        EXPECT_TRUE (editor().getService().layerPresets().loadSynthPreset (k % 2 == 0 ? a : b).wasOk());
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    stop = true;
    // The thread uses the test's local variables by reference, so it is joined before the totals
    // are read and before those variables go.
    audio.join();
    EXPECT_EQ (allocations.load(), 0);
    EXPECT_GT (blocks.load(), 8);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (editing().engineName[i], i % 2 == 0 ? "A" : "B") << i;
}

TEST_F (SynthPresetsTest, LayerLibraryStatusesAndTheEditedPairOnly)
{
    editing().editLayer = 0;
    editing().engineName[0] = "Bass";
    engines().synthLayers[0].params.filterCutoff = 0.15f;
    auto& presets = editor().getService().layerPresets();
    ASSERT_TRUE (presets.saveLibraryLayer (editor().getSamplerPage().layerPresetBar.folder, "My/Layer"));
    EXPECT_EQ (editor().getStatusLine().getText(), "Layer saved: My/Layer");
    // The status shows the name as typed, while the file drops the slash. After a load the status
    // can only show the file's name, hence "MyLayer" below.
    const auto bundle = layerFolder.getChildFile ("MyLayer.ovak");
    ASSERT_TRUE (bundle.existsAsFile());

    // The layer is saved from index 0 and loaded into index 2, so index 1 serves as the untouched
    // neighbour.
    editing().editLayer = 2;
    const int counter = editing().stateChangeCounter.load();
    ASSERT_TRUE (editor().getService().layerPresets().loadLibraryLayer (bundle));
    EXPECT_EQ (editor().getStatusLine().getText(), "Layer loaded: MyLayer");
    // Unlike a synth preset, which takes its file's name, the layer gets back the engine name
    // stored at the save: "Bass", not "MyLayer".
    EXPECT_EQ (editing().engineName[2], "Bass");
    EXPECT_FLOAT_EQ (engines().synthLayers[2].params.filterCutoff.load(), 0.15f);
    EXPECT_EQ (editing().engineName[1], "");
    EXPECT_NE (engines().synthLayers[1].params.filterCutoff.load(), 0.15f);
    // The load must raise the change counter, yet leave the selected layer where it was.
    EXPECT_GT (editing().stateChangeCounter.load(), counter);
    EXPECT_EQ (editing().editLayer.load(), 2);

    // The extension is right but the content is not, so the failure comes from reading the
    // archive. The name must survive it.
    const auto junk = layerFolder.getChildFile ("junk.ovak");
    ASSERT_TRUE (junk.replaceWithText ("not an archive"));
    editing().engineName[2] = "Still";
    EXPECT_FALSE (editor().getService().layerPresets().loadLibraryLayer (junk));
    EXPECT_EQ (editor().getStatusLine().getText(), "Layer load failed: junk");
    EXPECT_EQ (editing().engineName[2], "Still");

    ASSERT_TRUE (PluginSettings::setLayerLibraryFolder (blockedFolder()));
    // The settings alone were changed above; this call tells the preset bar about the new folder
    // before the save is tried.
    editor().getPresetBarLinks().layerLibraryFolderChanged();
    EXPECT_FALSE (editor().getService().layerPresets().saveLibraryLayer (editor().getSamplerPage().layerPresetBar.folder,
                                                                         "Nowhere"));
    // Only the start of the text is compared, since the reason goes on after "cannot be made".
    EXPECT_TRUE (editor().getStatusLine().getText().startsWith ("Layer save failed: Nowhere (the folder " + blockedFolder().getFullPathName()
                                                      + " cannot be made")) << editor().getStatusLine().getText();

}

TEST_F (SynthPresetsTest, PhysicalPresetsCarryTheModulationBlock)
{
    mod->lfos[2].depth = 0.25f;
    mod->envs[3].sustain = 0.4f;
    const auto file = root.getChildFile ("Bell.xml");
    root.createDirectory();
    // The engine writes its own preset first. The modulation is then added to the parsed XML, and
    // the file is written again with both.
    ASSERT_TRUE (engines().physiqueEngines[0].enregistrerPreset (file, "Bell").wasOk());
    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    editor().getService().layerPresets().addPhysicalPresetExtra (*xml);
    EXPECT_FLOAT_EQ (records().modLfos[2].depth.load(), 0.25f);   // pushed from the MOD page first
    ASSERT_NE (xml->getChildByName ("Modulation"), nullptr);
    ASSERT_TRUE (xml->writeTo (file));

    // Both values are moved away from the saved 0.25 and 0.4, so finding those again proves that
    // they came from the file.
    records().modLfos[2].depth = 0.9f;
    records().modEnvs[3].sustain = 0.9f;
    editor().refreshAllFromState (false);
    // The engine reads its own part and hands the XML element to the callback, which restores the
    // modulation from it. The knob must follow without a refresh call from the test.
    ASSERT_TRUE (engines().physiqueEngines[0].chargerPreset (file, [this] (const juce::XmlElement& e)
                                                        { editor().getService().layerPresets().readPhysicalPresetExtra (e); }));
    EXPECT_FLOAT_EQ (records().modLfos[2].depth.load(), 0.25f);
    EXPECT_FLOAT_EQ (records().modEnvs[3].sustain.load(), 0.4f);
    EXPECT_NEAR (mod->lfoPanels[2]->depthKnob.getValue(), 0.25, 1e-3);
    EXPECT_FLOAT_EQ (mod->envs[3].sustain.load(), 0.4f);
}

TEST_F (SynthPresetsTest, TheModPageEditsTheProcessorsRecordsSoAChangeMadeElsewhereIsKept)
{
    // A synchronous notification runs the knob's listeners before setValue returns, so the record
    // can be checked on the next line.
    mod->lfoPanels[0]->rateKnob.setValue (2.0, juce::sendNotificationSync);
    ASSERT_FLOAT_EQ (records().modLfos[0].rate.load(), 2.0f);
    // Equal addresses mean that the page and the processor share one array: a write through either
    // is seen by both at once. Only the knobs keep a value of their own, which is why
    // refreshFromState is needed after a change made elsewhere.
    EXPECT_EQ (&mod->lfos, &records().modLfos);
    EXPECT_EQ (&mod->envs, &records().modEnvs);

    // The routing page changes the processor's LFO directly; the page shows it once it re-reads.
    records().modLfos[0].rate = 7.0f;
    mod->refreshFromState();
    EXPECT_NEAR (mod->lfoPanels[0]->rateKnob.getValue(), 7.0, 1e-3);

    // The next edit on the MOD page writes its own field: the routing page's rate stays.
    mod->lfoPanels[0]->depthKnob.setValue (0.3, juce::sendNotificationSync);
    // The rate is still 7.0 and not the 2.0 set first, so a depth edit does not write the other
    // knobs back.
    EXPECT_FLOAT_EQ (records().modLfos[0].depth.load(), 0.3f);
    EXPECT_FLOAT_EQ (records().modLfos[0].rate.load(), 7.0f);
}

TEST_F (SynthPresetsTest, BatchActionsSaveAndLoadSynthPresetsAndLibraryLayers)
{
    // Each action gets its own "--do", and they run in the order given. The final "--quit" makes
    // the program end by itself. It is a separate process, so it learns the test folders from the
    // settings stored in SetUp.
    const auto run = [] (const juce::StringArray& actions)
    {
        juce::StringArray args { ONDAVELL_APP_BINARY };
        for (const auto& a : actions)
            args.addArray ({ "--do", a });
        args.add ("--quit");
        return testsupport::runProgram (args, 60000);
    };
    // The preset name contains a colon itself, so only the first colon separates the action from
    // its argument. The saved name attribute checked below shows that the rest arrives whole.
    auto r = run ({ "edit-synth-layer:3", "save-synth-preset:Lead: Bright/Wide", "save-library-layer:Kit" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto preset = synthFolder.getChildFile ("Lead BrightWide.xml");
    EXPECT_TRUE (r.output.contains ("synth preset: " + preset.getFullPathName())) << r.output;
    EXPECT_TRUE (r.output.contains ("status: Layer saved: Kit")) << r.output;
    ASSERT_TRUE (preset.existsAsFile());
    EXPECT_EQ (juce::parseXML (preset)->getStringAttribute ("name"), "Lead: Bright/Wide");

    // The failed load of the last action makes the run exit 1.
    r = run ({ "load-synth-preset:" + preset.getFullPathName(), "load-library-layer:" + layerFolder.getChildFile ("Kit.ovak").getFullPathName(),
               "load-library-layer:" + root.getChildFile ("absent.ovak").getFullPathName() });
    ASSERT_EQ (r.exitCode, 1) << r.output;
    // The loaded name is again the file's, without the colon and slash of the typed one.
    EXPECT_TRUE (r.output.contains ("synth preset: Lead BrightWide")) << r.output;
    EXPECT_TRUE (r.output.contains ("status: Layer loaded: Kit")) << r.output;
    EXPECT_TRUE (r.output.contains ("error: Layer load failed: absent")) << r.output;

    r = run ({ "load-synth-preset:" + root.getChildFile ("absent.xml").getFullPathName() });
    EXPECT_EQ (r.exitCode, 1) << r.output;
    EXPECT_TRUE (r.output.contains ("synth preset not read: ")) << r.output;

    r = run ({ "save-synth-preset:" });
    // Exit code 2 marks an action given without its argument, with its form printed, as opposed to
    // 1 for an action that ran and failed.
    EXPECT_EQ (r.exitCode, 2) << r.output;
    EXPECT_TRUE (r.output.contains ("save-synth-preset:NAME")) << r.output;
}
