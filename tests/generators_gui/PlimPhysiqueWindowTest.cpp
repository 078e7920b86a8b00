/*
 * Drives the Plim window for physical presets from end to end: layout, choice of recipe and
 * reference, CREATE, VARY, COMPARE, KEEP, TEACH and the naming of the tries. Each test starts from
 * a known notebook and one reference preset, opens the window, then acts through its controls or
 * public methods. Work started by CREATE or VARY runs in the background, so tests call waitIdle()
 * before they look at the tries. Results are read from the window's status, the notebook's text,
 * the files on disk and the callbacks recorded by the fixture.
 */
#include "GuiFixture.h"
#include "ui/generators/PlimPhysiqueFenetre.h"
#include "state/generators/ActionsPhysiques.h"
#include "state/generators/NommagePhysique.h"
#include "state/generators/TiragePhysique.h"
#include "core/settings/PluginSettings.h"
#include "core/system/SystemeFichiers.h"
#include "core/xml/XmlLecture.h"
#include "library/PluginPresetMeta.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
using generatorstest::u8;

// The rules the tests count on. A run makes 2 variations. Glass applies by itself to a reference
// whose bodyType is 2 or 3, while Wood has no "quand" line and has to be chosen by hand.
const char* const notebookText =
    "# Plim\n\n## R\xc3\xa8gles\n\n- variations : 2\n\n"
    "## R\xc3\xa8gles Glass\n\n- quand : bodyType = 2, 3\n- release : 0.5 .. 4\n\n"
    "## R\xc3\xa8gles Wood\n\n- release : 0.1 .. 0.2\n\n"
    "## Consignes de Ulvan\n\n## Sons aim\xc3\xa9s\n\n## Journal\n";

// Prepares the notebook, the presets folder and the reference "Bell", and records what the window
// asks of the outside: files to play in heard, kept presets in kept, launched commands in
// launched. Both the notebook and the presets are deleted again after each test.
class PlimPhysiqueWindow : public generatorstest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // A skip in the base class only returns from its own SetUp(), so it has to be tested here
        // before going on.
        if (IsSkipped())
            return;
        // No test may start an assistant installed on this computer.
        PluginSettings::setValeur ("assistantChemin", "");
        // Commands are noted, with their arguments joined by "|", and reported as started, so no
        // file manager opens. The lambda holds this fixture, which is why TearDown() has to take
        // it out again.
        SystemeFichiers::installerLanceur ([this] (const juce::StringArray& a) { launched.add (a.joinIntoString ("|")); return true; });
        PlimPhysique::dossier().deleteRecursively();
        carnet = PlimPhysique::Carnet::pour (0);
        carnet.ecrire (u8 (notebookText));
        presets = PlimPhysique::dossierPresets (0);
        presets.deleteRecursively();
        // With bodyType 3, this reference falls under the Glass recipe.
        reference = preset (presets, "Bell", 3.0, 2.0);
    }
    void TearDown() override
    {
        // The test window shows the component owned by fenetre, so it goes first.
        window = nullptr;
        fenetre = nullptr;
        // Naming can outlive the window, so it is stopped before the folders it writes to are
        // deleted.
        PlimPhysique::arreterNommages();
        SystemeFichiers::installerLanceur (nullptr);
        // Removed and not emptied, because an empty value means that no assistant is to be used.
        PluginSettings::modifier ([] (juce::XmlElement& e) { e.removeAttribute ("assistantChemin"); });
        presets.deleteRecursively();
        PlimPhysique::dossier().deleteRecursively();
        GuiFixture::TearDown();
    }

    // Sets only the two parameters that the notebook's rules mention.
    static juce::File preset (const juce::File& where, const juce::String& name, double bodyType, double release)
    {
        return generatorstest::physicalPreset (where, name, 0, { { "bodyType", bodyType }, { "release", release } });
    }

    // Opens the window on a reference, or on none when given an empty File. The size is the one
    // LayoutAt680By700 checks, and the short run lets the window settle before the test acts on
    // it.
    void open (const juce::File& ref)
    {
        fenetre = std::make_unique<PlimPhysique::Fenetre> (0, ref, [this] (const juce::File& f) { heard.add (f.getFileName()); },
                                                            [this] (const juce::File& f) { kept.add (f); });
        window = std::make_unique<guitest::TestWindow> (*fenetre, 680, 700);
        guitest::runFor (50);
    }

    // Returns as soon as the window is no longer busy; the 20 seconds are only the limit for a
    // slow machine. It does not wait for naming, which goes on after the window is free again.
    void waitIdle() { ASSERT_TRUE (guitest::runUntil ([this] { return ! fenetre->occupe(); }, 20000)); }

    PlimPhysique::Carnet carnet;
    juce::File presets, reference;
    juce::StringArray heard, launched;
    // Whole files and not just names, because KEEP is checked for the folder it puts the preset
    // in.
    juce::Array<juce::File> kept;
    std::unique_ptr<PlimPhysique::Fenetre> fenetre;
    std::unique_ptr<guitest::TestWindow> window;
};
} // namespace

TEST_F (PlimPhysiqueWindow, LayoutAt680By700)
{
    open (reference);
    struct Case { juce::Component* c; juce::Rectangle<int> bounds; };
    auto& f = *fenetre;
    // A margin of 12 is kept on all sides: the full-width rows end at 12 + 656 = 668, as do the
    // right-hand buttons (588 + 80 and 558 + 110), and the bottom row ends at 660 + 28 = 688 of
    // 700.
    const Case cases[] = {
        { &f.titreRecette, { 12, 12, 656, 16 } }, { &f.choixRecette, { 12, 28, 150, 26 } }, { &f.boutonCreer, { 168, 28, 100, 26 } },
        { &f.choixReference, { 286, 28, 296, 26 } }, { &f.boutonVarier, { 588, 28, 80, 26 } }, { &f.titreEssais, { 12, 64, 656, 16 } },
        { &f.listeEssais, { 12, 80, 656, 188 } }, { &f.boutonComparer, { 276, 272, 110, 28 } }, { &f.boutonDossier, { 392, 272, 160, 28 } },
        { &f.boutonGarder, { 558, 272, 110, 28 } }, { &f.statut, { 12, 304, 656, 34 } }, { &f.titreRegles, { 12, 344, 656, 16 } },
        { &f.vueRegles, { 12, 360, 656, 188 } }, { &f.titreConsigne, { 12, 558, 656, 16 } }, { &f.consigne, { 12, 574, 656, 80 } },
        { &f.boutonCarnet, { 402, 660, 150, 28 } }, { &f.boutonApprendre, { 558, 660, 110, 28 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.c->getBounds(), c.bounds) << c.c->getName();
    EXPECT_EQ (f.choixReference.getText(), "Bell");
    EXPECT_EQ (f.getProperties()["modele"].toString(), "objects");
}

TEST_F (PlimPhysiqueWindow, RecipeFollowsTheReferenceAndTheBox)
{
    open (reference);
    EXPECT_EQ (fenetre->profil(), "Glass");   // the "quand" line of Glass holds bodyType 3
    // Entry 1 stands for no recipe chosen by hand, so profil() takes Glass from the reference. The
    // recipes follow from 2 on: Glass is 2 and Wood is 3.
    EXPECT_EQ (fenetre->choixRecette.getSelectedId(), 1);
    EXPECT_TRUE (fenetre->vueRegles.getText().contains ("- 2 recipes -\nGlass\nWood"));
    // The synchronous notification runs the window's handler before the call returns, so the
    // checks can follow at once.
    fenetre->choixRecette.setSelectedId (3, juce::sendNotificationSync);   // Wood
    EXPECT_EQ (fenetre->profil(), "Wood");
    EXPECT_TRUE (fenetre->vueRegles.getText().contains ("\n\n- Wood -\n- release : 0.1 .. 0.2"));
    EXPECT_EQ (fenetre->getProperties()["recette"].toString(), "Wood");

    // Another reference keeps the chosen recipe; none at all shows the empty choice.
    preset (presets, "Other", 1.0, 1.0);
    fenetre = nullptr;
    // Without a reference, VARY has nothing to work from, and without a selected try COMPARE has
    // nothing to go back to. Each gives its reason in the status, and the COMPARE button stays
    // off.
    open ({});
    EXPECT_EQ (fenetre->getReference(), juce::File());
    EXPECT_EQ (fenetre->choixReference.getTextWhenNothingSelected(), "- pick a preset -");
    fenetre->vary();
    EXPECT_EQ (fenetre->getStatus(), "VARY needs a reference preset: pick one (or use CREATE).");
    fenetre->comparer();
    EXPECT_EQ (fenetre->getStatus(), "Select a try first, then COMPARE to hear the reference.");
    EXPECT_FALSE (fenetre->boutonComparer.getToggleState());
}

TEST_F (PlimPhysiqueWindow, VaryAroundTheReferenceThenKeep)
{
    // With no sidecar naming a recipe and no "quand" match, VARY works around the reference.
    const auto plain = preset (presets, "Plain", 1.0, 2.0);
    open (reference);
    fenetre->choixReference.setText ("Plain", juce::sendNotificationSync);
    ASSERT_EQ (fenetre->getReference(), plain);
    EXPECT_EQ (fenetre->profil(), "");
    guitest::click (fenetre->boutonVarier);
    waitIdle();
    ASSERT_EQ (fenetre->getTries().size(), 2) << fenetre->getStatus();
    EXPECT_TRUE (fenetre->getStatus().startsWith ("2 variations of \"Plain\". The first one plays;")) << fenetre->getStatus();
    EXPECT_FALSE (fenetre->getStatus().contains ("naming"));   // no assistant: no naming
    EXPECT_TRUE (heard.contains ("Plain Plim01.xml"));
    EXPECT_TRUE (carnet.lire().contains (u8 (" : 2 essais (autour) de \xc2\xab Plain \xc2\xbb (graine ")));
    for (const auto& e : fenetre->getTries())
    {
        const auto v = XmlLecture::parseFile (e.fichier)->getDoubleAttribute ("release");
        // The two bounds lie 1.497 below and above the reference's release of 2.0, so this shows
        // that the variations stay around it.
        EXPECT_GE (v, 0.503);
        EXPECT_LE (v, 3.497);
    }

    // KEEP of the selected try: into the presets, a favourite, the editor told.
    const int row = fenetre->listeEssais.getSelectedRow();
    ASSERT_GE (row, 0);
    // Read before the click, because KEEP takes the try out of the list.
    const auto name = fenetre->getTries()[row].fichier.getFileNameWithoutExtension();
    guitest::click (fenetre->boutonGarder);
    ASSERT_EQ (kept.size(), 1);
    // The kept preset is under the same name in the presets folder itself, no longer among the
    // tries.
    EXPECT_EQ (kept[0], presets.getChildFile (name + ".xml"));
    EXPECT_EQ (fenetre->getTries().size(), 1);
    EXPECT_TRUE (fenetre->getStatus().startsWith ("\"" + name + "\" is in your OBJECTS presets and Favorites"));
    fenetre->listeEssais.deselectAllRows();
    // Called directly with nothing selected, to get the message and not a second kept preset.
    fenetre->garder();
    EXPECT_EQ (fenetre->getStatus(), "Select a try in the list first.");
}

TEST_F (PlimPhysiqueWindow, CreateOnAWorkerAndCompare)
{
    open (reference);
    fenetre->choixRecette.setSelectedId (2, juce::sendNotificationSync);   // Glass
    guitest::click (fenetre->boutonCreer);
    // Checked before waiting: the click returns while the worker is still busy, and the button has
    // to be off by then so that a second run cannot start.
    EXPECT_FALSE (fenetre->boutonCreer.isEnabled());
    EXPECT_TRUE ((bool) fenetre->getProperties()["occupe"]);
    waitIdle();
    EXPECT_TRUE (fenetre->boutonCreer.isEnabled());
    ASSERT_EQ (fenetre->getTries().size(), 2) << fenetre->getStatus();
    EXPECT_TRUE (fenetre->getStatus().startsWith ("2 new sounds created.")) << fenetre->getStatus();
    EXPECT_TRUE (carnet.lire().contains (" : CREATE 2 sons Glass (graine "));

    // A CREATE try shows its comment; COMPARE plays the reference and back.
    const int row = fenetre->listeEssais.getSelectedRow();
    // Called by hand to make the window describe the selected try, since the status still holds
    // the summary of the run.
    fenetre->selectedRowsChanged (row);
    EXPECT_TRUE (fenetre->getStatus().endsWith (": Plim's recipe: Glass")) << fenetre->getStatus();
    // The first click plays the reference and the second returns to the try, whose changes then
    // show in the status.
    guitest::click (fenetre->boutonComparer);
    EXPECT_TRUE (fenetre->boutonComparer.getToggleState());
    EXPECT_EQ (heard[heard.size() - 1], "Bell.xml");
    EXPECT_TRUE (fenetre->getStatus().startsWith ("You hear the REFERENCE \"Bell\". Click again to go back to \""));
    guitest::click (fenetre->boutonComparer);
    EXPECT_TRUE (fenetre->getStatus().startsWith ("Changed from the reference: ")) << fenetre->getStatus();

    // TEACH files the instruction with the recipe and the reference.
    fenetre->consigne.setText ("darker\nless noise");
    guitest::click (fenetre->boutonApprendre);
    EXPECT_TRUE (carnet.lire().contains (u8 ("darker / less noise [Glass]  (r\xc3\xa9" "f\xc3\xa9rence : Bell)")));
    // The field is emptied once the instruction is filed, and the rules view then lists it as not
    // learnt yet.
    EXPECT_EQ (fenetre->consigne.getText(), "") << fenetre->getStatus();
    EXPECT_TRUE (fenetre->vueRegles.getText().contains ("Not learnt yet"));

    guitest::click (fenetre->boutonDossier);
    // Exactly one command went through the launcher during the whole test, the one that shows the
    // folder of tries.
    ASSERT_EQ (launched.size(), 1);
    EXPECT_TRUE (launched[0].contains ("Plim - tries"));
}

TEST_F (PlimPhysiqueWindow, NamingFollowsTheSelectionAndSurvivesTheWindow)
{
    const auto script = folder.getChildFile ("claude");
    // Plays the assistant: whatever it is asked, it waits for PLIM_DELAY seconds and prints the
    // same answer. The ids 0 and 1 match the two tries that one run creates.
    script.replaceWithText ("#!/bin/sh\nsleep \"${PLIM_DELAY:-0}\"\n"
                            "echo '{\"is_error\":false,\"result\":\"\",\"structured_output\":{\"presets\":[{\"id\":0,\"name\":\"Glass Rain\",\"comment\":\"Pressure!\"},"
                            "{\"id\":1,\"name\":\"Iron Moss\",\"comment\":\"\"}]}}'\n", false, false, "\n");
    script.setExecutePermission (true);
    // Replaces the empty setting from SetUp(), and has to be in place before CREATE for the naming
    // to start.
    PluginSettings::setValeur ("assistantChemin", script.getFullPathName());
    // The answer comes a second later, so the window is seen waiting for it even on a busy machine.
    setenv ("PLIM_DELAY", "1", 1);

    open (reference);
    fenetre->choixRecette.setSelectedId (2, juce::sendNotificationSync);
    guitest::click (fenetre->boutonCreer);
    // The tries exist at this point under their first names, and the status tells that the naming
    // is still running.
    waitIdle();
    EXPECT_TRUE (fenetre->getStatus().endsWith ("  Plim is naming them...")) << fenetre->getStatus();
    // Counted after CREATE has played its first try, so that a replay caused by the renaming would
    // show.
    const int heardBefore = heard.size();
    ASSERT_TRUE (guitest::runUntil ([this] { return fenetre->getStatus().startsWith ("Plim named them"); }, 10000)) << fenetre->getStatus();
    EXPECT_EQ (fenetre->getStatus(), "Plim named them: Glass Rain, Iron Moss.");
    EXPECT_EQ (heard.size(), heardBefore);   // the selection followed the rename without playing again
    const int row = fenetre->listeEssais.getSelectedRow();
    ASSERT_GE (row, 0);
    // The selected row now points to the renamed file, so the list was updated along with the
    // disk.
    EXPECT_EQ (fenetre->getTries()[row].fichier.getFileName(), "Glass Rain.xml");
    EXPECT_TRUE (carnet.lire().contains (" : noms (Claude) : Glass Rain, Iron Moss\n"));

    // Closed before the answer: the tries still take their names; the window is not touched.
    setenv ("PLIM_DELAY", "1", 1);
    guitest::click (fenetre->boutonCreer);
    waitIdle();
    window = nullptr;
    fenetre = nullptr;
    const auto tries = PlimPhysique::dossierEssais (presets);
    // The fake assistant gives the same two names again. They are already taken in this folder, so
    // the new tries get " II" after them.
    ASSERT_TRUE (guitest::runUntil ([&] { return tries.getChildFile ("Glass Rain II.xml").existsAsFile(); }, 10000));
    // The sidecar takes the new name together with its preset.
    EXPECT_TRUE (tries.getChildFile ("Iron Moss II.pmeta").existsAsFile());
}

TEST_F (PlimPhysiqueWindow, BatchCreateDumpsTheTries)
{
    const auto dump = folder.getChildFile ("tree.json");
    // The application runs as its own process, opens the page, clicks CREATE and writes the
    // window's properties to a JSON file. It uses the same notebook as the fixture, which is why
    // its journal line can be read here.
    const auto run = testsupport::runProgram (ONDAVELL_APP_BINARY, { "--page", "plim/objects", "--do", "click:boutonCreer",
                                                                      "--dump-tree", dump.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto tree = juce::JSON::parse (dump);
    EXPECT_EQ (tree["props"]["modele"].toString(), "objects");
    ASSERT_EQ (tree["props"]["essais"].size(), 2) << run.output;
    const auto first = tree["props"]["essais"][0].toString();
    // No recipe or reference was chosen, so a try may come from either recipe and its name starts
    // with that recipe.
    EXPECT_TRUE (first.startsWith ("Glass ") || first.startsWith ("Wood ")) << first;
    EXPECT_TRUE (carnet.lire().contains (" : CREATE 2 sons (toutes recettes) (graine "));
}

TEST_F (PlimPhysiqueWindow, AReferenceElsewhereVariesIntoTheListedFolder)
{
    // The tries of a reference outside the presets folder go where the window lists them.
    const auto outside = preset (folder.getChildFile ("elsewhere"), "Far", 3.0, 2.0);
    open (outside);
    EXPECT_EQ (fenetre->choixReference.getText(), "Far");
    guitest::click (fenetre->boutonVarier);
    waitIdle();
    ASSERT_EQ (fenetre->getTries().size(), 2) << fenetre->getStatus();
    // The try lies in the folder that belongs to the presets, although its reference is elsewhere.
    EXPECT_EQ (fenetre->getTries()[fenetre->listeEssais.getSelectedRow()].fichier.getParentDirectory(),
               PlimPhysique::dossierEssais (presets));
    EXPECT_TRUE (heard.contains ("Far Plim01.xml"));
    // Nothing was created beside the reference either.
    EXPECT_FALSE (folder.getChildFile ("elsewhere").getChildFile ("Plim - tries").exists());
}

TEST_F (PlimPhysiqueWindow, ChosenRecipeStaysAndTheArrowPlaysTheNext)
{
    preset (presets, "Other", 1.0, 1.0);
    open (reference);
    fenetre->choixRecette.setSelectedId (2, juce::sendNotificationSync);   // Glass
    // "Other" has bodyType 1 and matches no recipe, but a recipe chosen by hand is not reset by a
    // change of reference.
    fenetre->choixReference.setText ("Other", juce::sendNotificationSync);
    EXPECT_EQ (fenetre->choixRecette.getText(), "Glass");
    EXPECT_EQ (fenetre->profil(), "Glass");

    guitest::click (fenetre->boutonCreer);
    waitIdle();
    ASSERT_EQ (fenetre->getTries().size(), 2);
    fenetre->listeEssais.selectRow (0);
    // Puts COMPARE on without playing anything, so that the test can see the change of row switch
    // it off.
    fenetre->boutonComparer.setToggleState (true, juce::dontSendNotification);
    const auto heardBefore = heard.size();
    // Sent straight to the list, so the test does not depend on keyboard focus.
    fenetre->listeEssais.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (fenetre->listeEssais.getSelectedRow(), 1);
    EXPECT_FALSE (fenetre->boutonComparer.getToggleState());
    // Moving down one row plays one sound, the newly selected try.
    ASSERT_EQ (heard.size(), heardBefore + 1);
    EXPECT_EQ (heard[heard.size() - 1], fenetre->getTries()[1].fichier.getFileName());
}
