// The PHYSICAL tab in the editor: which page shows for the shown model and tab, the layer strip's
// texts, tooltips and solo dimming, the on state carried to a new model, the "PRESET" alert of a
// failed save or load with the old name kept, the SAVE and LOAD buttons through the dialogs, the
// die's variation generator (one window, for the shown model) and the batch actions with the tree
// dump.
#include "engines/physical/PhysiqueParams.h"
#include "instrument/MixerValues.h"
#include "instrument/PhysicalSide.h"
#include "engines/physical/MoteursPhysiques.h"
#include "instrument/SoundEngines.h"
#include "state/generators/NommagePhysique.h"
#include "support/EditorHarness.h"
#include "ui/effects/FxSlotChainEditor.h"
#include "ui/editor/FrameActions.h"
#include "ui/generators/PlimPhysiqueFenetre.h"
#include "ui/physical/PhysiqueEditor.h"
#include "ui/physical/keys/PageClavier.h"
#include <functional>
#include <gtest/gtest.h>

namespace
{
// Each test gets an editor of its own with the PHYSICAL tab open. The helpers write the
// processor's state directly, so a test can set up a case without clicks; the tab then has to be
// synced before its controls are checked.
struct PhysicalTabTest : ::testing::Test
{
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, leaving h and tab null. The test body is not run after a
        // skip, but TearDown is, which is why it does no more than reset h.
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        // The preset folders of all seven models go before the editor is built, so a file saved by
        // an earlier test can't be picked up or stand in for one this test should write.
        for (int m = 0; m < 7; ++m)
            PlimPhysique::dossierPresets (m).deleteRecursively();
        h = std::make_unique<guitest::EditorHarness>();
        ASSERT_TRUE (h->editor->getPageOpener().open ("physical"));
        // A plain pointer into the editor's component tree. It is good only while h lives; a test
        // that drops h early must stop using tab as well.
        tab = guitest::child<PhysiqueEditor> (*h->editor, "physicalPage");
        ASSERT_NE (tab, nullptr);
    }
    void TearDown() override { h = nullptr; }

    OndavellProcessor& p() { return h->processor; }
    PhysiqueEngine& engine (int m) { return SoundEngines (p()).physiqueEngines[(size_t) m]; }
    // Writes the parameter and nothing else; the tests that need the tab to reflect it follow up
    // with show() or syncFromParams().
    void setOn (int m, bool on) { engine (m).params.set (PhysIdx::enabled, on ? 1.0f : 0.0f); }
    // Puts model m on the layer being edited. The model number is held in two places, the layer's
    // own entry and modelShown, and both are written before the sync so that the tab doesn't see
    // them disagree.
    void show (int m)
    {
        // Each PhysicalSide here is a temporary made over the processor, yet what one writes the
        // next one reads back, so it refers to the processor's state and keeps no copy.
        PhysicalSide (p()).layerPhysModel[(size_t) PhysicalSide (p()).physEditLayer.load()] = m;
        PhysicalSide (p()).modelShown = m;
        tab->syncFromParams();
    }
    /** The names of the tab's children below the header that are visible. */
    juce::StringArray visibleBody()
    {
        juce::StringArray names;
        // isVisible is the child's own flag and getY its place in the tab, so header controls drop
        // out by position. The tests join the names with commas: a second visible page would
        // lengthen the string, so one comparison checks both that the right page shows and that
        // the others are hidden.
        for (auto* c : tab->getChildren())
            if (c->isVisible() && c->getY() >= PhysiqueEditor::hauteurEnTete)
                names.add (c->getName());
        return names;
    }

    std::unique_ptr<guitest::EditorHarness> h;
    PhysiqueEditor* tab = nullptr;
};
} // namespace

TEST_F (PhysicalTabTest, OpeningOnTheSaxShowsItsPageAlone)
{
    show (ModelePhysique::sax);
    EXPECT_TRUE (tab->ongletPhysique.getToggleState());
    EXPECT_EQ (visibleBody().joinIntoString (","), "physModelPagesax");
    // With no preset saved or loaded, the row shows the model's new-preset name.
    EXPECT_EQ (tab->getPresetRow().nomPreset.getText(), "New Sax");
    EXPECT_TRUE (tab->getPresetRow().saveButton.getTooltip().startsWith ("Save the whole SAX model"));
    EXPECT_EQ (tab->capsule.getProperties()["model"].toString(), "SAX");
}

TEST_F (PhysicalTabTest, FxOnBrassShowsTheBrassChainAlone)
{
    show (ModelePhysique::brass);
    ASSERT_TRUE (guitest::click (tab->ongletFx));
    EXPECT_FALSE (tab->ongletPhysique.getToggleState());
    EXPECT_EQ (visibleBody().joinIntoString (","), "brass_fx_page");
    EXPECT_EQ (tab->editeurFx (ModelePhysique::brass).getProperties()["macroPrefixe"].toString(), "brass_fx_");
    // The index is the model's number, so the order of this list matters: 2 is sax_fx_ and 3 is
    // piano_fx_, matching the numbers used for the layers further down.
    const char* prefixes[] = { "phys_fx_", "ep_fx_", "sax_fx_", "piano_fx_", "flute_fx_", "brass_fx_", "gtr_fx_" };
    // The chains of the other six models can be asked for while the brass one shows; a wrong
    // prefix would tie a chain's macros to another model.
    for (int m = 0; m < 7; ++m)
        EXPECT_EQ (tab->editeurFx (m).getProperties()["macroPrefixe"].toString(), prefixes[m]);

    // The FX tab stays on while another layer's model is shown.
    show (ModelePhysique::guitar);
    EXPECT_EQ (visibleBody().joinIntoString (","), "gtr_fx_page");
    // Leaves the FX chain without a click; the guitar stays the shown model, so its own page must
    // come up.
    tab->showSubPage ({});
    EXPECT_EQ (visibleBody().joinIntoString (","), "physModelPageguitar");
}

TEST_F (PhysicalTabTest, LayerStripTextsTooltipsAndSoloDimming)
{
    // Layer i holds model i, which lets the checks below use one number for both. Layer 1 is then
    // emptied with -1.
    for (size_t i = 0; i < 4; ++i)
        PhysicalSide (p()).layerPhysModel[i] = (int) i;
    PhysicalSide (p()).layerPhysModel[1] = -1;
    // setOn takes a model, not a layer. Model 0 is off so that soloing layer 0 dims its button
    // later, and model 2 is on so that its tooltip has no "(off)".
    setOn (0, false);
    setOn (2, true);
    PhysicalSide (p()).physEditLayer = 2;
    PhysicalSide (p()).modelShown = 2;
    tab->syncFromParams();
    // Indices count from 0 and labels from 1, so button 1 is L2. A layer with -1 for its model
    // reads as OBJECTS and off.
    EXPECT_EQ (tab->getLayerStrip().boutonsCouche[1].getTooltip(), "L2: OBJECTS (off). Click to edit this layer; MODEL changes its model.");
    // The mark at the end is outside ASCII, so it goes through CharPointer_UTF8; a juce::String
    // made from a plain char pointer expects ASCII.
    EXPECT_TRUE (tab->getLayerStrip().boutonsCouche[1].getButtonText().endsWith (juce::String (juce::CharPointer_UTF8 (" \xe2\x97\x8b"))));
    EXPECT_EQ (tab->getLayerStrip().boutonsCouche[2].getTooltip(), "L3: SAX. Click to edit this layer; MODEL changes its model.");
    EXPECT_TRUE (tab->getLayerStrip().boutonsCouche[2].getToggleState());
    EXPECT_FALSE (tab->getLayerStrip().boutonsCouche[0].getToggleState());

    // A soloed layer whose engine is off dims its S to the transparency byte 140.
    ASSERT_TRUE (guitest::click (tab->getLayerStrip().boutonsSolo[0]));
    EXPECT_TRUE (MixerValues (p()).physSolo[0].load());
    // The alpha is compared as a byte because 140 / 255, about 0.549, has no exact float value.
    EXPECT_EQ (juce::roundToInt (tab->getLayerStrip().boutonsSolo[0].getAlpha() * 255.0f), 140);
    ASSERT_TRUE (guitest::click (tab->getLayerStrip().boutonsSolo[0]));
    EXPECT_FALSE (MixerValues (p()).physSolo[0].load());
    // The second click takes the solo back. Without it the S is at full alpha even though the
    // engine is still off, so dimming needs both conditions.
    EXPECT_EQ (tab->getLayerStrip().boutonsSolo[0].getAlpha(), 1.0f);
    ASSERT_TRUE (guitest::click (tab->getLayerStrip().boutonsMuet[3]));
    EXPECT_TRUE (MixerValues (p()).physMuted[3].load());

    // A layer click edits that layer and shows its model.
    ASSERT_TRUE (guitest::click (tab->getLayerStrip().boutonsCouche[3]));
    // Both values are 3 only because layer 3 was given model 3 at the start of the test.
    EXPECT_EQ (PhysicalSide (p()).physEditLayer.load(), 3);
    EXPECT_EQ (PhysicalSide (p()).modelShown.load(), 3);
    EXPECT_EQ (visibleBody().joinIntoString (","), "physModelPagepiano");
}

TEST_F (PhysicalTabTest, OnCarriesOverToANewModel)
{
    show (ModelePhysique::objects);
    // The flute starts off, so if it is on after the model change, that can only come from the
    // model shown before it.
    setOn (ModelePhysique::flute, false);
    tab->syncFromParams();
    // The button toggles, so it is clicked only when off; a click on an engine that is already on
    // would turn it off and leave nothing to carry over.
    if (! tab->boutonOn.getToggleState())
        ASSERT_TRUE (guitest::click (tab->boutonOn));
    EXPECT_EQ (tab->boutonOn.getButtonText(), "ON");
    tab->choisirModele (ModelePhysique::flute);
    EXPECT_EQ (PhysicalSide (p()).modelShown.load(), (int) ModelePhysique::flute);
    // The switch is stored as a float, 0 or 1, and is read against 0.5.
    EXPECT_GT (engine (ModelePhysique::flute).params.get (PhysIdx::enabled), 0.5f);
    EXPECT_TRUE (tab->boutonOn.getToggleState());
    ASSERT_TRUE (guitest::click (tab->boutonOn));
    // The button now acts on the flute's engine, the model chosen last.
    EXPECT_LT (engine (ModelePhysique::flute).params.get (PhysIdx::enabled), 0.5f);
    EXPECT_EQ (tab->boutonOn.getButtonText(), "OFF");
}

TEST_F (PhysicalTabTest, FailedSaveOrLoadShowsThePresetAlertAndKeepsTheName)
{
    // Stands in for the real dialogs: it answers with the name and file set on it and records each
    // request in asked. It has to exist before the first click that opens a dialog.
    guitest::FakeDialogs dialogs;
    show (ModelePhysique::guitar);
    dialogs.name = "Steel";
    ASSERT_TRUE (guitest::click (tab->getPresetRow().saveButton));
    // The preset's name gives the file name, in a folder per model.
    const auto saved = PlimPhysique::dossierPresets (ModelePhysique::guitar).getChildFile ("Steel.xml");
    ASSERT_TRUE (saved.existsAsFile());
    EXPECT_EQ (tab->getPresetRow().nomPreset.getText(), "Steel");
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.front().text, "New Guitar") << "the prompt proposes the model's new-preset name";

    // A folder in the way of the file: the alert names the file, the name stays.
    saved.getSiblingFile ("Nylon.xml").getChildFile ("x").create();
    // JUCE's File::create also makes the missing parent folders, so "Nylon.xml" is now a folder
    // and can't be written as a file. The record is cleared so that the size below counts this
    // failure alone.
    dialogs.asked.clear();
    // save() is called directly, past the button, so no name prompt is recorded and the alert is
    // the one entry.
    EXPECT_TRUE (tab->getPresetRow().save ("Nylon").failed());
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_EQ (dialogs.asked[0].kind, "message");
    EXPECT_EQ (dialogs.asked[0].title, "PRESET");
    EXPECT_TRUE (dialogs.asked[0].text.contains ("Nylon.xml")) << dialogs.asked[0].text;
    // The engine's name and the row's text are checked apart: a failed save must not leave "Nylon"
    // in either of them.
    EXPECT_EQ (engine (ModelePhysique::guitar).nomPreset, "Steel");
    EXPECT_EQ (tab->getPresetRow().nomPreset.getText(), "Steel");

    // LOAD through the file dialog; a refused file gives the alert with the reason.
    const auto bad = saved.getSiblingFile ("bad.xml");
    // Well-formed XML with another root tag, so the refusal comes from the tag check and not from
    // the parser.
    bad.replaceWithText ("<Other/>");
    dialogs.asked.clear();
    dialogs.file = bad;
    ASSERT_TRUE (guitest::click (tab->getPresetRow().loadButton));
    // The click leaves two entries, the file chooser first and the alert second, hence index 1
    // below.
    ASSERT_EQ (dialogs.asked.size(), 2u);
    EXPECT_EQ (dialogs.asked[1].title, "PRESET");
    EXPECT_TRUE (dialogs.asked[1].text.contains ("not PhysicalPreset")) << dialogs.asked[1].text;
    dialogs.file = saved;
    ASSERT_TRUE (guitest::click (tab->getPresetRow().loadButton));
    EXPECT_EQ (tab->getPresetRow().nomPreset.getText(), "Steel");

    // NEW: the start sound, switched on, no name.
    ASSERT_TRUE (guitest::click (tab->getPresetRow().newButton));
    EXPECT_EQ (tab->getPresetRow().nomPreset.getText(), "New Guitar");
    EXPECT_TRUE (tab->boutonOn.getToggleState());
}

// Runs the application as a separate process, outside the fixture. What it did can be seen only in
// its exit code, its printed lines, the dumped component tree and the files it leaves.
TEST (PhysicalTabBatch, ActionsPrintAndTheTreeShowsTheModel)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    PlimPhysique::dossierPresets (ModelePhysique::brass).deleteRecursively();
    // The actions depend on their order: the level is set on the brass before the save, and the
    // layer changes after it, since changing layer shows another model. The name contains a colon,
    // so the action must be split at its first colon only.
    auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical/fx", "--do", "physical-model:brass", "--do",
                                                       "physical-set:outLevel=0.3", "--do", "physical-save:Horn: Bright", "--do", "physical-layer:2" });
    ASSERT_EQ (r.code, 0) << r.out;
    // The colon of "Horn: Bright" is dropped for the file name.
    const auto file = PlimPhysique::dossierPresets (ModelePhysique::brass).getChildFile ("Horn Bright.xml");
    EXPECT_TRUE (r.out.contains ("physical preset: " + file.getFullPathName())) << r.out;
    // Names in the tree count layers from 1, as the action does: physical-layer:2 lights
    // physLayerButton2.
    EXPECT_TRUE ((bool) guitest::treeNode (r.tree, "physLayerButton2")["toggle"]);
    // The capsule no longer says BRASS: it follows the model of the layer chosen by the last
    // action.
    EXPECT_EQ (guitest::treeNode (r.tree, "modelCapsule")["props"]["model"].toString(), "E.PIANO");
    EXPECT_DOUBLE_EQ ((double) guitest::treeNode (r.tree, "physSoloButton1")["alpha"], 1.0);
    const auto root = juce::parseXML (file);
    ASSERT_NE (root, nullptr);
    // The default of -1 makes a missing attribute fail, and the tolerance allows for 0.3 having
    // been a float.
    EXPECT_NEAR (root->getDoubleAttribute ("outLevel", -1.0), 0.3, 1e-6);

    // A new process, so the sound can come only from the file. No action names a model here, so it
    // is the load that brings up BRASS.
    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical", "--do", "physical-load:" + file.getFullPathName() });
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_TRUE (r.out.contains ("physical preset: Horn Bright")) << r.out;
    EXPECT_EQ (guitest::treeNode (r.tree, "modelCapsule")["props"]["model"].toString(), "BRASS");

    const auto bad = file.getSiblingFile ("cut.xml");
    // Cut off inside the tag, so the XML parser itself fails, unlike the wrong root tag in the
    // alert test.
    bad.replaceWithText ("<PhysicalPreset");
    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical", "--do", "physical-load:" + bad.getFullPathName() });
    // Exit code 1 means the action was understood but its file could not be read; the refused
    // arguments below give 2.
    EXPECT_EQ (r.code, 1);
    EXPECT_TRUE (r.out.contains ("physical preset not read: " + bad.getFullPathName())) << r.out;

    // One case per kind of refusal: an unknown model, an unknown parameter, a value that is not a
    // number, and a layer past the four that exist.
    for (auto refused : { "physical-model:harp", "physical-set:noSuchId=1", "physical-set:outLevel=loud", "physical-layer:5" })
    {
        r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "physical", "--do", refused });
        EXPECT_EQ (r.code, 2) << refused << r.out;
    }
}

TEST_F (PhysicalTabTest, KeyActionAndSavedPresetKeepTheKeysOwnValue)
{
    // FrameActions::run appends the lines an action prints to out and puts the reason for a
    // refusal in erreur.
    juce::StringArray out;
    juce::String erreur;
    show (ModelePhysique::epiano);
    ASSERT_TRUE (h->editor->getPageOpener().open ("physical/epiano"));
    // The cast gives null if the page is of another class, so the check below also proves that the
    // electric piano uses the shared keyboard page.
    auto* page = dynamic_cast<PageClavier*> (&tab->pageModele (ModelePhysique::epiano));
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (visibleBody().joinIntoString (","), "physModelPageepiano");
    ASSERT_TRUE (FrameActions::run (*h->editor, "physical-key", "60", out, erreur)) << erreur;
    EXPECT_EQ (page->keyStrip.cle.getText(), "C4");
    // The first cell is the hard column, number 0 in parNote.
    auto* hard = page->toutesCellules.front();
    // With key 60 chosen the move is stored as that key's own value. sendNotificationSync runs the
    // listeners before setValue returns, so no message loop is needed. The slider needs 0.1 of
    // room above its value, or it would clamp and the cell could stay 0.
    hard->slider.setValue (hard->slider.getValue() + 0.1, juce::sendNotificationSync);
    // Notes run from 21 to 108, the 88 keys of a piano, so 120 is refused.
    EXPECT_FALSE (FrameActions::run (*h->editor, "physical-key", "120", out, erreur));
    ASSERT_TRUE (FrameActions::run (*h->editor, "physical-key", "0", out, erreur)) << erreur;
    EXPECT_EQ (page->keyStrip.cle.getText(), "ALL");
    // Going back to ALL must leave the key's value stored, and the neighbour 61 must not have
    // received it.
    EXPECT_NE (engine (ModelePhysique::epiano).parNote.lire (0, 60), 0.0f);
    EXPECT_EQ (engine (ModelePhysique::epiano).parNote.lire (0, 61), 0.0f);

    // Cleared so that out[0] is the line printed by the save.
    out.clear();
    ASSERT_TRUE (FrameActions::run (*h->editor, "physical-save", "Key Sixty", out, erreur)) << erreur;
    ASSERT_EQ (out.size(), 1);
    // The printed line is a label, then ": ", then the path; what follows the first ": " is the
    // file to read.
    const auto xml = juce::parseXML (juce::File (out[0].fromFirstOccurrenceOf (": ", false, false)));
    ASSERT_NE (xml, nullptr);
    const auto* notes = xml->getChildByName ("EPianoNotes");
    ASSERT_NE (notes, nullptr);
    ASSERT_EQ (notes->getNumAttributes(), 1) << "only the hard column is in use";
    const auto valeurs = juce::StringArray::fromTokens (notes->getStringAttribute ("hard"), " ", "");
    // One number per key, unused keys included, so a key is found by its position.
    ASSERT_EQ (valeurs.size(), 88);
    // Position k is note 21 + k, so key 60 is 60 - 21 = 39. The equality of two booleans checks
    // both sides: 39 is not zero and the other 87 are.
    for (int k = 0; k < 88; ++k)
        EXPECT_EQ (valeurs[k].getFloatValue() != 0.0f, k == 39) << k;

    ASSERT_TRUE (FrameActions::run (*h->editor, "physical-set", "enabled=0", out, erreur)) << erreur;
    EXPECT_LT (hard->getAlpha(), 0.5f) << "the page dims while the engine is off";
}

// A page dimmed while its model is off keeps each control's picture between paints; the editor
// looks as it does when every control is blended from a fresh layer. Where the blend of a row
// starts at a split of the clip, the first pixel of the run may take one more step (a level of 1).
TEST_F (PhysicalTabTest, DimmedPagesLookAsWithoutKeptPictures)
{
    // Draws the whole editor into a cleared image of its size, with no window repaint involved, so
    // two results can be compared pixel by pixel.
    auto paint = [this]
    {
        juce::Image image (juce::Image::ARGB, h->editor->getWidth(), h->editor->getHeight(), true);
        juce::Graphics g (image);
        h->editor->paintEntireComponent (g, true);
        return image;
    };
    // A std::function because the lambda calls itself, which it does through a reference to this
    // variable; it must therefore stay in scope while it runs.
    std::function<void (juce::Component&)> forget = [&forget] (juce::Component& c)
    {
        c.setCachedComponentImage (nullptr);
        for (auto* child : c.getChildren())
            forget (*child);
    };
    for (int m = 0; m < 7; ++m)
    {
        SCOPED_TRACE (m);
        // Turned off before show(), whose sync then dims the page; in the other order the page
        // would be painted undimmed.
        setOn (m, false);
        show (m);
        // The first paint is thrown away. It lets the views ask for their previews, which must be
        // finished before the two compared images are taken.
        paint();
        juce::Thread::sleep (300);   // the views' previews computed in the background have come
        forget (*tab);
        const auto fresh = paint();
        tab->syncFromParams();   // the dimmed controls take kept pictures again
        paint();
        // The paint just before this one filled the pictures; only this second one draws from
        // them.
        const auto kept = paint();   // drawn from the kept pictures
        int worst = 0, differing = 0;
        for (int y = 0; y < kept.getHeight(); ++y)
            for (int x = 0; x < kept.getWidth(); ++x)
            {
                const auto a = kept.getPixelAt (x, y), b = fresh.getPixelAt (x, y);
                // The distance of two pixels is that of their worst colour channel: a change of
                // (1, 0, 1) counts as 1, not 2.
                const int d = juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                          std::abs (a.getBlue() - b.getBlue()));
                worst = juce::jmax (worst, d);
                differing += d > 0 ? 1 : 0;
            }
        EXPECT_LE (worst, 1);
        // The two limits work together: no pixel may be off by more than one level, and at most
        // 100 may be off at all, so an even shift over a whole page fails too.
        EXPECT_LE (differing, 100) << "of " << kept.getWidth() * kept.getHeight() << " pixels";
    }
}

TEST_F (PhysicalTabTest, TheDieKeepsOneGeneratorForTheShownModel)
{
    // Searches all top-level windows of the process, so a generator that the tab had lost track of
    // would still be counted.
    auto generators = []
    {
        juce::StringArray titles;
        for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            if (auto* w = dynamic_cast<PlimPhysique::FenetreDoc*> (juce::TopLevelWindow::getTopLevelWindow (i)))
                titles.add (w->getName());
        return titles;
    };
    show (ModelePhysique::sax);
    auto& die = tab->getPresetRow().boutonDe;
    ASSERT_TRUE (guitest::click (die));
    // The titles are copied, so they can be compared after that window has closed.
    const auto first = generators();
    ASSERT_EQ (first.size(), 1);
    EXPECT_TRUE (first[0].startsWith ("Plim - ")) << first[0];
    ASSERT_TRUE (guitest::click (die));
    EXPECT_EQ (generators(), first) << "a second click brings the same window forward";

    tab->choisirModele (ModelePhysique::flute);
    EXPECT_TRUE (generators().isEmpty()) << "another model closes the generator of the old one";
    ASSERT_TRUE (guitest::click (die));
    ASSERT_EQ (generators().size(), 1);
    EXPECT_NE (generators()[0], first[0]) << "the new window is the flute's";

    // Both pointers are cleared here because destroying the editor is the step under test.
    // TearDown resets h again, which does nothing on a null pointer.
    tab = nullptr;
    h = nullptr;
    EXPECT_TRUE (generators().isEmpty()) << "the tab closes its generator when it goes";
}
