/*
 * Drives the panel in a test window by clicking its buttons, then checks its status line, the
 * preset folder and the rules file on disk. The fixture writes the presets and replaces playing,
 * keeping and launching with callbacks that only record their arguments. Each test calls open
 * first, and the panel's results are read both from its own members and by reading the rules file
 * again, so a message on screen is not taken as proof of a write.
 */
#include "GuiFixture.h"
#include "ui/generators/PlimTrapFenetre.h"
#include "state/generators/Horloge.h"
#include "state/generators/RulesFile.h"
#include "state/generators/Regles.h"
#include "state/generators/SonsAimes.h"
#include "core/system/SystemeFichiers.h"
#include "core/xml/XmlLecture.h"
#include "library/PackStore.h"
#include "library/PluginPresetMeta.h"
#include <gtest/gtest.h>

namespace
{
using generatorstest::u8;

// Holds the panel and its window, plus three logs filled by callbacks that capture the fixture.
// The logs run through a whole test, even across several calls to open, unless the test clears
// them.
class PlimTrapWindow : public generatorstest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be tested
        // here before anything is installed.
        if (IsSkipped())
            return;
        // Arguments are joined with a bar so that a check can see where one ends and the next
        // begins. Returning true reports the launch as successful.
        SystemeFichiers::installerLanceur ([this] (const juce::StringArray& a) { launched.add (a.joinIntoString ("|")); return true; });
        presets = folder;
        reference = presets.getChildFile ("Kick.xml");
        reference.replaceWithText ("<?xml version=\"1.0\"?>\n<OndavellPreset><MoogLayers><L i=\"0\" waveform=\"1\" filterCutoff=\"0.6\"/></MoogLayers>"
                                   "<Modulation><E i=\"0\" decay=\"0.035\"/></Modulation>"
                                   "<SynthMasterFxChains><Chain i=\"0\"><Slot i=\"0\" type=\"0\"/></Chain></SynthMasterFxChains></OndavellPreset>\n");
        presets.getChildFile ("Other.xml").replaceWithText ("<OndavellPreset/>");
        presets.getChildFile ("Packs.xml").replaceWithText ("<Packs/>");
    }
    void TearDown() override
    {
        window = nullptr;
        fenetre = nullptr;
        // The installed launcher captures this fixture, so it must be removed before the fixture
        // is destroyed.
        SystemeFichiers::installerLanceur (nullptr);
        GuiFixture::TearDown();
    }

    // Takes an empty file for a panel with no reference. The short run at the end lets pending
    // messages be delivered before the test looks at the panel.
    void open (const juce::File& ref)
    {
        fenetre = std::make_unique<PlimTrap::Fenetre> (presets, ref, [this] (const juce::File& f) { heard.add (f.getFileName()); },
                                                        [this] (const juce::File& f) { kept.add (f); });
        window = std::make_unique<guitest::TestWindow> (*fenetre, 680, 700);
        guitest::runFor (100);
    }

    juce::File presets, reference;
    juce::StringArray heard, launched;
    juce::Array<juce::File> kept;
    std::unique_ptr<PlimTrap::Fenetre> fenetre;
    std::unique_ptr<guitest::TestWindow> window;
};
} // namespace

TEST_F (PlimTrapWindow, LayoutAt680By700)
{
    open (reference);
    auto& f = *fenetre;
    // The rectangles below hold for this size only, so a wrong size stops the test here instead of
    // failing every case.
    ASSERT_EQ (f.getBounds().getWidth(), 680);
    ASSERT_EQ (f.getBounds().getHeight(), 700);
    // Rows keep a 12 px margin and 6 px gaps: in the top row 12 + 338 + 6 = 356 starts the next
    // button, and the last ends at 528 + 140 = 668, which is 680 - 12. The bottom row ends at 660
    // + 28 = 688, which is 700 - 12.
    struct Case { juce::Component* c; juce::Rectangle<int> r; } cases[] = {
        { &f.titreReference, { 12, 12, 656, 16 } }, { &f.choixReference, { 12, 28, 338, 26 } }, { &f.boutonAutre, { 356, 28, 70, 26 } },
        { &f.choixProfil, { 432, 28, 90, 26 } }, { &f.boutonLancer, { 528, 28, 140, 26 } }, { &f.titreEssais, { 12, 64, 656, 16 } },
        { &f.listeEssais, { 12, 80, 656, 188 } }, { &f.boutonComparer, { 226, 272, 120, 28 } }, { &f.boutonDossier, { 352, 272, 200, 28 } },
        { &f.boutonGarder, { 558, 272, 110, 28 } }, { &f.statut, { 12, 304, 656, 34 } }, { &f.titreRegles, { 12, 344, 656, 16 } },
        { &f.vueRegles, { 12, 360, 656, 188 } }, { &f.titreConsigne, { 12, 558, 656, 16 } }, { &f.consigne, { 12, 574, 656, 80 } },
        { &f.boutonFichier, { 412, 660, 130, 28 } }, { &f.boutonApprendre, { 548, 660, 120, 28 } } };
    for (const auto& c : cases)
        EXPECT_EQ (c.c->getBounds(), c.r) << c.c->getName();
    EXPECT_EQ (f.choixReference.getNumItems(), 2);                       // Packs.xml is not a preset
    EXPECT_EQ (f.choixReference.getText(), "Kick");
    EXPECT_EQ (f.choixProfil.getText(), "808");
    EXPECT_TRUE (f.vueRegles.getText().contains (u8 ("\xe2\x80\x94 Profil 808 \xe2\x80\x94")));
    EXPECT_TRUE (f.vueRegles.getText().contains (u8 ("Ses sons aim\xc3\xa9s 808 : 0")));
}

TEST_F (PlimTrapWindow, RollListensAndKeepMovesTheTryIntoItsReferencesPack)
{
    // The pack is set on the reference alone, so finding the kept try in "Drums" later shows that
    // it was inherited.
    PackStore::setPack (presets, "Kick", "Drums");
    open (reference);
    auto& f = *fenetre;
    ASSERT_TRUE (guitest::click (f.boutonLancer));
    guitest::runFor (50);
    ASSERT_EQ (f.getTries().size(), 10);
    // Ten tries are made but a single one is played, so a roll does not run through the whole
    // batch.
    EXPECT_EQ (heard.size(), 1);
    EXPECT_TRUE (heard[0].startsWith ("Kick PT")) << heard[0];
    EXPECT_GE (f.listeEssais.getSelectedRow(), 0);
    const auto journal = PlimTrap::section (PlimTrap::lireFichier(), "Journal");
    // The journal line carries the seed, which is compared with the one the fixture's clock gives
    // out.
    EXPECT_TRUE (journal.startsWith (u8 ("- 24/09/2025 14:05 : 10 essais 808 de \xc2\xab Kick \xc2\xbb (graine ")
                                     + juce::String (clock.graine()) + ") : Kick PT")) << journal;
    EXPECT_EQ (f.getProperties()["essais"].size(), 10);

    // A file already using the try's name (and a stray sidecar of the second choice) pushes the keep to " (3)".
    const int row = f.listeEssais.getSelectedRow();
    // The file is copied out of the list now, since keeping the try removes its row.
    const auto tryFile = f.getTries()[row].fichier;
    const auto name = tryFile.getFileNameWithoutExtension();
    presets.getChildFile (name + ".xml").replaceWithText ("mine");
    presets.getChildFile (name + " (2).pmeta").replaceWithText ("stray");
    ASSERT_TRUE (guitest::click (f.boutonGarder));
    guitest::runFor (50);
    // The plain name is refused for its .xml and " (2)" for its .pmeta alone: a name counts as
    // free only when neither file exists.
    const auto keptFile = presets.getChildFile (name + " (3).xml");
    ASSERT_TRUE (keptFile.existsAsFile()) << f.getStatus();
    // The keep is a move: both the preset and its sidecar must leave the tries folder, and the two
    // files already in the way must keep their contents.
    EXPECT_FALSE (tryFile.exists());
    EXPECT_FALSE (PluginPresetMeta::sidecarFor (tryFile).exists());
    EXPECT_EQ (presets.getChildFile (name + ".xml").loadFileAsString(), "mine");
    EXPECT_EQ (presets.getChildFile (name + " (2).pmeta").loadFileAsString(), "stray");
    auto meta = XmlLecture::parseFile (PluginPresetMeta::sidecarFor (keptFile));
    ASSERT_NE (meta, nullptr);
    EXPECT_EQ (meta->getStringAttribute ("fav"), "1");
    EXPECT_EQ (meta->getStringAttribute ("designer"), "Plim Trap");
    EXPECT_EQ (meta->getStringAttribute ("reference"), "Kick");             // carried over from the try
    EXPECT_EQ (meta->getStringAttribute ("profil"), "808");
    EXPECT_EQ (meta->getStringAttribute ("notes"), "Plim Trap - garde par Ulvan le 24/09/2025 14:05");
    EXPECT_EQ (PackStore::packOf (presets, name + " (3)"), "Drums");
    EXPECT_EQ (kept.size(), 1);
    // The callback receives the final path, after renaming, not the path of the try.
    EXPECT_EQ (kept[0], keptFile);
    EXPECT_EQ (f.getTries().size(), 9);
    EXPECT_TRUE (f.getStatus().contains (u8 ("pack \xc2\xab Drums \xc2\xbb"))) << f.getStatus();
    // The file is read again because the keep has changed it. Both the liked list and the journal
    // must use the final name with " (3)", and the journal entry comes last, after the roll's.
    const auto text = PlimTrap::lireFichier();
    EXPECT_EQ (PlimTrap::sonsAimes (text, "808").getLast().nom, name + " (3)");
    EXPECT_TRUE (PlimTrap::section (text, "Journal").endsWith (u8 ("GARD\xc3\x89 \xc2\xab ") + name + u8 (" (3) \xc2\xbb")));
    EXPECT_TRUE (f.vueRegles.getText().contains (u8 ("Ses sons aim\xc3\xa9s 808 : 1")));

    // COMPARER: the reference, then the try again.
    f.listeEssais.selectRow (0);
    // Emptied after the selection so that the log holds only what the compare clicks play.
    heard.clear();
    ASSERT_TRUE (guitest::click (f.boutonComparer));
    EXPECT_TRUE (f.boutonComparer.getToggleState());
    EXPECT_EQ (heard, juce::StringArray ({ "Kick.xml" }));
    ASSERT_TRUE (guitest::click (f.boutonComparer));
    EXPECT_FALSE (f.boutonComparer.getToggleState());
    EXPECT_EQ (heard.size(), 2);
}

TEST_F (PlimTrapWindow, RefusalsAndFailuresAreSaid)
{
    open ({});
    auto& f = *fenetre;
    // Id 0 is how a JUCE combo box reports that nothing is selected.
    EXPECT_EQ (f.choixReference.getSelectedId(), 0);
    EXPECT_EQ (f.choixReference.getTextWhenNothingSelected(), u8 ("\xe2\x80\x94 choisis un preset \xe2\x80\x94"));
    guitest::click (f.boutonLancer);
    // The literal is split after \xa9 because a hex escape takes in every hex digit that follows,
    // and the "f" would be read as part of it.
    EXPECT_EQ (f.getStatus(), u8 ("Choisis d'abord un preset de r\xc3\xa9" "f\xc3\xa9rence."));
    guitest::click (f.boutonGarder);
    EXPECT_EQ (f.getStatus(), u8 ("S\xc3\xa9lectionne d'abord un essai dans la liste."));
    guitest::click (f.boutonComparer);
    EXPECT_FALSE (f.boutonComparer.getToggleState());
    EXPECT_TRUE (f.getStatus().startsWith (u8 ("S\xc3\xa9lectionne d'abord un essai, puis COMPARER")));

    // A rules file that cannot be written: the roll goes on and the status line says so.
    PlimTrap::dossier().deleteRecursively();
    // The parent folder must exist for the plain file to be written in the next step.
    PlimTrap::dossier().getParentDirectory().createDirectory();
    // A plain file standing where the folder should be makes every write inside it fail, whatever
    // the user's permissions.
    PlimTrap::dossier().replaceWithText ("not a folder");
    fenetre = nullptr;
    window = nullptr;
    open (reference);
    guitest::click (fenetre->boutonLancer);
    EXPECT_FALSE (fenetre->getTries().isEmpty());
    EXPECT_TRUE (fenetre->getStatus().contains (PlimTrap::rulesFile().getFullPathName())) << fenetre->getStatus();
    // The obstacle is removed so that the next part can write its rules file again.
    PlimTrap::dossier().deleteFile();

    // A try that vanished before GARDER: the move fails and nothing else changes.
    fenetre = nullptr;
    window = nullptr;
    open (reference);
    guitest::click (fenetre->boutonLancer);
    const auto tryFile = fenetre->getTries()[fenetre->listeEssais.getSelectedRow()].fichier;
    tryFile.deleteFile();
    // Taken after the roll has written its own entry, so the later comparison covers only what the
    // failed keep might add to the journal or the liked sounds.
    const auto before = PlimTrap::lireFichier();
    guitest::click (fenetre->boutonGarder);
    EXPECT_EQ (fenetre->getStatus(), u8 ("Impossible de d\xc3\xa9placer ") + tryFile.getFileName());
    EXPECT_EQ (PlimTrap::lireFichier(), before);
    EXPECT_TRUE (kept.isEmpty());
}

TEST_F (PlimTrapWindow, InstructionOnThreeLinesAndTheFolderButtons)
{
    open (reference);
    auto& f = *fenetre;
    // Mixes both line endings and adds leading spaces: "\n" and "\r\n" must each become " / " and
    // the leading spaces must go, leaving one journal-style line.
    f.consigne.setText ("  garde ce drive\nplus de glide\r\njamais de carre  ");
    guitest::runFor (50);   // the editor's own change messages are delivered, as after typing
    guitest::click (f.boutonApprendre);
    const auto c = PlimTrap::section (PlimTrap::lireFichier(), "Consignes de Ulvan");
    EXPECT_EQ (c, u8 ("- 24/09/2025 14:05 \xe2\x80\x94 garde ce drive / plus de glide / jamais de carre  (r\xc3\xa9" "f\xc3\xa9rence : Kick)"));
    // The editor is emptied only once the instruction has been written; the failing case further
    // down keeps its text.
    EXPECT_EQ (f.consigne.getText(), "") << f.getStatus();
    EXPECT_TRUE (f.vueRegles.getText().contains ("Consignes pas encore apprises"));
    EXPECT_TRUE (f.getStatus().startsWith (u8 ("Consigne not\xc3\xa9" "e.")));
    f.consigne.setText ("   ");
    // Blank text is ignored without a message, so the status must still be the one from the
    // previous success.
    const auto status = f.getStatus();
    guitest::click (f.boutonApprendre);
    EXPECT_EQ (f.consigne.getText(), "   ");
    EXPECT_EQ (f.getStatus(), status);

    // An unwritable rules file: the instruction stays and the status line names the file.
    PlimTrap::dossier().deleteRecursively();
    PlimTrap::dossier().getParentDirectory().createDirectory();
    PlimTrap::dossier().replaceWithText ("not a folder");
    f.consigne.setText ("une autre");
    guitest::runFor (50);
    guitest::click (f.boutonApprendre);
    // The text stays in the editor so that the user can try again without retyping it.
    EXPECT_EQ (f.consigne.getText(), "une autre");
    EXPECT_TRUE (f.getStatus().contains (PlimTrap::rulesFile().getFullPathName())) << f.getStatus();
    PlimTrap::dossier().deleteFile();

    // The folder buttons go through the launcher with the path as one argument.
    guitest::click (f.boutonDossier);
    guitest::click (f.boutonFichier);
    ASSERT_EQ (launched.size(), 2);
    // The folder name contains spaces, so a path split into words would show up here as
    // "Plim|Trap|-|essais".
    EXPECT_EQ (launched[0], "xdg-open|" + presets.getChildFile ("Plim Trap - essais").getFullPathName());
    EXPECT_EQ (launched[1], "xdg-open|" + PlimTrap::dossier().getFullPathName());
}
