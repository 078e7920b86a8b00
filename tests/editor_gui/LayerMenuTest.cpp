// The layer menu: its items and their states, the right-button press on the layer buttons,
// copy and paste across the bars with their confirmations, and the export and import of layer
// bundles through the Dialogs seam.
#include "support/EditorHarness.h"
#include "instrument/EditingSide.h"
#include "instrument/MixerValues.h"
#include "instrument/SoundEngines.h"
#include "instrument/document/DocumentSide.h"
#include "engines/sampler/SamplerEngine.h"
#include "state/PresetFxSnapshots.h"
#include "support/TestSupport.h"
#include "core/settings/Produits.h"
#include "engines/sampler/SamplerLayerXml.h"
#include "ui/inspect/ComponentTree.h"
#include "instrument/operations/LayerClipboard.h"
#include "ui/kit/MenuSeam.h"
#include <gtest/gtest.h>

namespace
{
// Runs the layer menu of a live editor and checks the outcome in the processor's state, the status
// line and the questions recorded by the fake dialogs. Each test sets up a layer by loading a bank
// or writing mixer and editing values. It then runs a menu item or calls the menu's method
// directly, with the fake's answer, name and file set beforehand because the dialogs reply from
// them. Layers are zero-based in calls and one-based in texts, so layer 2 is shown as L3. The
// harness, the fake and a folder for files belong to the fixture and are new for each test.
struct LayerMenuFixture : ::testing::Test
{
    std::unique_ptr<guitest::EditorHarness> h;
    guitest::FakeDialogs dialogs;
    juce::File bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    juce::File folder;

    void SetUp() override
    {
        // A skip here returns from SetUp before the harness exists, and googletest then leaves the
        // test body out, so p() never dereferences a null h.
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        h = std::make_unique<guitest::EditorHarness>();
        folder = testsupport::testHome().getChildFile ("layermenu").getChildFile (
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Bundles left by an earlier run would upset the tests that count files, so the folder
        // starts empty.
        folder.deleteRecursively();
        folder.createDirectory();
    }
    // Googletest calls this after a skipped SetUp too, when h is still null, so nothing here may
    // use the editor.
    void TearDown() override { Produits::sousDossier ("Samples").deleteRecursively(); }

    OndavellProcessor& p() { return h->processor; }
    // This and the two accessors below return a new object on each call, yet a value written
    // through one call is read back through the next: the objects refer to the processor's state
    // and do not hold a copy of it.
    SoundEngines engines() { return p(); }
    MixerValues mixer() { return p(); }
    EditingSide editing() { return p(); }
    LayerMenu& menu() { return h->editor->getLayerMenu(); }
    juce::String status() { return h->editor->getStatusLine().getText(); }
    // A failed ASSERT leaves only this helper, and the calling test runs on with the layer
    // unloaded.
    void loadBank (int layer)
    {
        ASSERT_TRUE (bank.existsAsFile());
        juce::String error;
        ASSERT_TRUE (engines().samplerLayers[(size_t) layer].loadSF2 (bank, error)) << error;
    }
    // A text to compare layers by: the sampler's XML, the layer volume and the engine name. It
    // leaves out moogName, moogVolume and layerName, so tests that care about those check them
    // separately. The layer number is not added, which lets the texts of two different layers be
    // equal after a paste.
    juce::String pairText (int n)
    {
        juce::XmlElement e ("L");
        SamplerLayerXml::writeLayerXml (&e, engines().samplerLayers[(size_t) n]);
        return e.toString() + juce::String (mixer().layerVolume[(size_t) n].load()) + editing().engineName[(size_t) n];
    }
};
} // namespace

TEST_F (LayerMenuFixture, PasteIsGreyedUntilACopyAndTheClipboardOutlivesTheEditor)
{
    const juce::StringArray before { "menu: 4 Copy Layer L3", "menu: 5 Paste into Layer L3... [disabled]", "menu: ---",
                                     "menu: 1 Export Layer L3...", "menu: 2 Import Layer into L3...", "menu: ---" };
    auto lines = MenuSeam::lignes (menu().buildMenu (2));
    ASSERT_GE (lines.size(), 7);
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ (lines[i], before[i]);
    EXPECT_TRUE (lines[6].startsWith ("menu: 3 Reset Layer L3...")) << lines[6];
    EXPECT_EQ (LayerClipboard::held (p()), nullptr);

    menu().runItem (LayerMenu::copyItem, LayerMenu::synthBar, 1);
    EXPECT_EQ (status(), "Copied L2 (sampler + synth + mixer) - right-click another layer to paste");
    // The copied layer itself is included: L2 may be pasted onto L2.
    for (int layer = 0; layer < 4; ++layer)
        EXPECT_TRUE (MenuSeam::trouver (menu().buildMenu (layer), LayerMenu::pasteItem)->isEnabled) << layer;

    // Another editor opened on the processor, and one opened after that one closed: the
    // clipboard is the processor's.
    for (int round = 0; round < 2; ++round)
    {
        // This editor closes at the end of each round, so the second round looks at the clipboard
        // after an editor has gone.
        OndavellEditor again (p());
        EXPECT_TRUE (MenuSeam::trouver (again.getLayerMenu().buildMenu (3), LayerMenu::pasteItem)->isEnabled) << round;
    }
}

TEST_F (LayerMenuFixture, ARightPressOnALayerButtonOpensItsMenuAndTheChoiceKnowsTheBar)
{
    juce::Component bars;
    std::array<std::unique_ptr<juce::TextButton>, 8> owned;
    std::array<juce::Component*, 4> sampler {}, synth {};
    for (int i = 0; i < 8; ++i)
    {
        auto& b = owned[(size_t) i];
        // The first four buttons are the sampler's and the last four the synth's: i = 6 gives a
        // button L3 named synthLayerButton3, held at synth[2].
        b = std::make_unique<juce::TextButton> ("L" + juce::String (i % 4 + 1));
        b->setName ((i < 4 ? "samplerLayerButton" : "synthLayerButton") + juce::String (i % 4 + 1));
        b->setBounds (10 + 40 * i, 10, 36, 24);
        bars.addAndMakeVisible (*b);
        (i < 4 ? sampler : synth)[(size_t) (i % 4)] = b.get();
    }
    guitest::TestWindow window (bars, 360, 50);
    menu().attach (sampler, synth);

    juce::String erreur;
    // JUCE keeps 0 for "no item chosen", so this reads the lines without running an item.
    const auto lines = ComponentTree::menu (*synth[3], 0, erreur);
    EXPECT_TRUE (erreur.isEmpty()) << erreur;
    ASSERT_FALSE (lines.isEmpty());
    EXPECT_EQ (lines[0], "menu: 4 Copy Layer L4");

    // A left click is the button's own: no menu.
    bool seen = false;
    MenuSeam::intercepter ([&seen] (const juce::PopupMenu&, std::function<void (int)>) { seen = true; });
    ComponentTree::cliquer (*sampler[1]);
    // The interceptor holds a reference to the local flag, so it is removed before the flag goes
    // out of scope.
    MenuSeam::intercepter ({});
    EXPECT_FALSE (seen);

    // Export chosen from the synth bar points its name prompt at the synth bar's button.
    dialogs.answer = false;
    ComponentTree::menu (*synth[1], LayerMenu::exportItem, erreur);
    EXPECT_EQ (dialogs.lastAnchor, synth[1]);
    // Same item and same layer as just before: only the bar differs, so only the bar can move the
    // anchor.
    ComponentTree::menu (*sampler[1], LayerMenu::exportItem, erreur);
    EXPECT_EQ (dialogs.lastAnchor, sampler[1]);
}

TEST_F (LayerMenuFixture, CopyFromTheSynthBarPastesOnTheSamplerBarAfterConfirmation)
{
    loadBank (1);
    mixer().layerVolume[1] = 0.5f;
    editing().engineName[1] = "Warm";
    // pairText does not hold this name, hence its own check after the paste.
    editing().moogName[1] = "Pad";
    menu().runItem (LayerMenu::copyItem, LayerMenu::synthBar, 1);

    // Cancel changes nothing and shows nothing.
    const auto untouched = pairText (3);
    const auto shown = status();
    dialogs.answer = false;
    menu().runItem (LayerMenu::pasteItem, LayerMenu::samplerBar, 3);
    EXPECT_EQ (pairText (3), untouched);
    EXPECT_EQ (status(), shown);
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_EQ (dialogs.asked[0].kind, "confirm");
    EXPECT_EQ (dialogs.asked[0].title, "Paste into Layer L4");
    EXPECT_EQ (dialogs.asked[0].text, "This will replace L4's sampler, synth and mixer settings with the copied layer. "
                                      "This cannot be undone. Continue?");
    EXPECT_EQ (dialogs.lastOkText, "Paste");

    dialogs.answer = true;
    // Both counts are read after the cancelled paste, so the differences below belong to the
    // confirmed one alone. The state counter must rise by exactly one, while the editor may
    // refresh more than once.
    const int refreshes = h->editor->getRefreshCount();
    const int counter = editing().stateChangeCounter.load();
    menu().runItem (LayerMenu::pasteItem, LayerMenu::samplerBar, 3);
    EXPECT_EQ (pairText (3), pairText (1));
    EXPECT_EQ (editing().moogName[3], "Pad");
    EXPECT_EQ (status(), "Pasted into L4");
    EXPECT_EQ (editing().stateChangeCounter.load(), counter + 1);
    EXPECT_GT (h->editor->getRefreshCount(), refreshes);

    // A clipboard that lost a part: the failure text, nothing pasted.
    editing().layerClipboard->deleteAllChildElementsWithTagName ("Mixer");
    mixer().layerVolume[2] = 0.25f;
    // Called directly, the paste asks nothing. The clipboard object still exists here, so the
    // failure comes from its missing part and not from a null clipboard.
    menu().pasteLayer (2);
    EXPECT_EQ (status(), "Paste failed - nothing copied yet");
    EXPECT_EQ (mixer().layerVolume[2].load(), 0.25f);
}

TEST_F (LayerMenuFixture, ExportAndImportCarryALayerThroughABundle)
{
    loadBank (0);
    engines().samplerLayers[0].selectPreset (73);
    editing().layerName[0] = "Flute";
    mixer().moogVolume[0] = 0.25f;

    // The proposed name is the layer's name, or L + k when it has none.
    dialogs.answer = false;
    menu().runItem (LayerMenu::exportItem, LayerMenu::samplerBar, 2);
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().kind, "namePromptAt");
    EXPECT_EQ (dialogs.asked.back().text, "L3");
    // The cancelled prompt is dropped so that the count and index below cover only the confirmed
    // export: name first, then folder.
    dialogs.asked.clear();

    dialogs.answer = true;
    dialogs.name = "Soft Flute";
    dialogs.file = folder;
    menu().runItem (LayerMenu::exportItem, LayerMenu::samplerBar, 0);
    ASSERT_EQ (dialogs.asked.size(), 2u);
    EXPECT_EQ (dialogs.asked[1].kind, "chooseFolder");
    EXPECT_EQ (dialogs.asked[1].title, "Choose destination folder for Layer export");
    EXPECT_EQ (dialogs.lastStart, juce::File::getSpecialLocation (juce::File::userDesktopDirectory));
    const auto bundle = folder.getChildFile ("Soft Flute.ovak");
    EXPECT_TRUE (bundle.existsAsFile());
    EXPECT_EQ (status(), "Exported: Soft Flute.ovak");
    EXPECT_EQ (menu().layerFileChooser, nullptr);

    dialogs.file = bundle;
    // Planted on the target layer before the import, to show that importing forgets the snapshots
    // of the layer it replaces.
    editing().presetFxSnapshots.store (2, "x", 0, "<PresetFx/>");
    menu().runItem (LayerMenu::importItem, LayerMenu::synthBar, 2);
    EXPECT_EQ (dialogs.asked.back().kind, "chooseFile");
    EXPECT_EQ (dialogs.asked.back().title, "Choose a layer .ovak file");
    EXPECT_EQ (dialogs.asked.back().text, "*.ovak");
    // A chooser with no folder of its own opens in Documents, not in the working folder.
    EXPECT_EQ (dialogs.lastStart, juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    EXPECT_EQ (status(), "Imported into L3: Soft Flute");
    EXPECT_FALSE (engines().samplerLayers[2].layerZones.empty());
    EXPECT_EQ (DocumentSide (p()).layerMissingSamples[2], 0);
    // The layer's name comes from inside the bundle, whereas the status shows the bundle's file
    // name, "Soft Flute".
    EXPECT_EQ (editing().layerName[2], "Flute");
    EXPECT_EQ (mixer().moogVolume[2].load(), 0.25f);
    EXPECT_FALSE (editing().presetFxSnapshots.contains (2, "x", 0));

    // Cancelled, a folder, or a file that is not a bundle: nothing changes; only the last says so.
    const auto before = pairText (2);
    const auto notes = folder.getChildFile ("notes.ovak");
    notes.replaceWithText ("just text");
    struct Case { bool answer; juce::File file; const char* status; };
    // The first two cases expect the status of the earlier successful import, which shows that
    // they wrote no new one.
    for (const auto& c : { Case { false, bundle, "Imported into L3: Soft Flute" }, Case { true, folder, "Imported into L3: Soft Flute" },
                           Case { true, notes, "Layer import failed: notes" } })
    {
        dialogs.answer = c.answer;
        dialogs.file = c.file;
        menu().startImportLayer (2);
        EXPECT_EQ (status(), c.status) << c.file.getFullPathName();
        EXPECT_EQ (pairText (2), before) << c.file.getFullPathName();
    }
}

TEST_F (LayerMenuFixture, TypedNamesNeverLeaveTheChosenFolderAndTheSameNameReplacesTheBundle)
{
    loadBank (0);
    const auto inside = folder.getChildFile ("inside");
    inside.createDirectory();
    struct Case { const char* typed; const char* file; };
    // Separators and leading dots are dropped from the typed name and the rest is kept:
    // "../../Out" becomes Out.ovak inside the chosen folder.
    for (const auto& c : { Case { "a/b", "ab.ovak" }, Case { "../../Out", "Out.ovak" }, Case { "Piano", "Piano.ovak" } })
    {
        EXPECT_TRUE (menu().exportLayer (0, c.typed, inside)) << c.typed;
        EXPECT_TRUE (inside.getChildFile (c.file).existsAsFile()) << c.typed;
        EXPECT_EQ (status(), juce::String ("Exported: ") + c.file);
    }
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*").size(), 0);
    EXPECT_FALSE (menu().exportLayer (0, "..", inside));
    EXPECT_EQ (status(), "Layer export failed for: ..");

    // The same name again: one bundle, holding the later layer.
    mixer().layerVolume[0] = 0.125f;
    EXPECT_TRUE (menu().exportLayer (0, "Piano", inside));
    // The wildcard would also count a numbered second copy, such as "Piano (2).ovak".
    EXPECT_EQ (inside.findChildFiles (juce::File::findFiles, false, "Piano*").size(), 1);
    ASSERT_TRUE (menu().importLayer (inside.getChildFile ("Piano.ovak"), 1));
    EXPECT_EQ (mixer().layerVolume[1].load(), 0.125f);

    // Confirming an empty name does nothing.
    dialogs.name = {};
    dialogs.asked.clear();
    menu().startExportLayer (0, *h->editor);
    // The single question is the name prompt; the folder chooser never follows it.
    EXPECT_EQ (dialogs.asked.size(), 1u);
}

TEST_F (LayerMenuFixture, ResetAsksThenEmptiesThePairAndForgetsItsSnapshots)
{
    loadBank (1);
    mixer().layerVolume[1] = 0.3f;
    editing().presetFxSnapshots.store (1, bank.getFullPathName(), 5, "<PresetFx/>");
    // Read after the setup, so that only the reset can move it.
    const auto counter = editing().stateChangeCounter.load();

    dialogs.answer = false;
    menu().runItem (LayerMenu::resetItem, LayerMenu::samplerBar, 1);
    EXPECT_EQ (mixer().layerVolume[1].load(), 0.3f) << "Cancel changes nothing";
    EXPECT_EQ (editing().stateChangeCounter.load(), counter);

    dialogs.answer = true;
    menu().runItem (LayerMenu::resetItem, LayerMenu::samplerBar, 1);
    // Checks only that the volume has left 0.3, without fixing the value a reset gives.
    EXPECT_NE (mixer().layerVolume[1].load(), 0.3f);
    EXPECT_FALSE (engines().samplerLayers[1].hasSoundSource());
    EXPECT_FALSE (editing().presetFxSnapshots.contains (1, bank.getFullPathName(), 5));
    EXPECT_EQ (editing().stateChangeCounter.load(), counter + 1);
    EXPECT_EQ (status(), "L2 reset - start fresh");
}
