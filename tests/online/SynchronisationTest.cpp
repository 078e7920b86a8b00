/*
 * Runs the catalogue synchronisation against a local server and checks the presets, the sample
 * folders and the record it leaves behind. Most tests publish packs with serveur->ajouter, let
 * demarrer do the first pass and relire a later one, then read the results from disk. Others call
 * the delivered-sound installer or the recovery step directly, or run the command line tool as a
 * separate process. The digit given to bonPaquet ends up in the sample's text, so "RIFF a 2" tells
 * that the second version is in place.
 */
#include "OnlineTest.h"
#include "online/Installation.h"
#include "online/Registres.h"
#include "online/SonsLivres.h"

using namespace onlinetest;

namespace
{
// Lists whatever starts with a dot directly inside the two folders, files and directories alike.
// Backups (.avant) and partial downloads (.telechargement) carry such names, so an empty result
// means that no install left anything behind.
juce::StringArray sauvegardes (const juce::File& presets, const juce::File& samples)
{
    juce::StringArray n;
    for (const auto& d : { presets, samples })
        for (const auto& f : d.findChildFiles (juce::File::findFilesAndDirectories, false, ".*"))
            n.add (f.getFileName());
    return n;
}
} // namespace

class SynchronisationTest : public OnlineTest {};

TEST_F (SynchronisationTest, AChangedPackReplacesTheSoundAndAFailedOneIsRolledBack)
{
    // Someone else's folder holds the sound's name: the sound lives in a sibling, and an update
    // must back up that sibling, never this folder.
    const auto etranger = samples.getChildFile ("Warm Keys");
    etranger.getChildFile ("mine.wav").create();
    const auto entree = serveur->dossier.getSiblingFile ("in/Warm.ovakpack");
    ASSERT_TRUE (serveur->ajouter (bonPaquet (entree, "1"), "Warm Keys"));
    auto& s = demarrer();
    const auto preset = presets.getChildFile ("Warm Keys.xml");
    ASSERT_EQ (premierSample (preset), "RIFF a 1");
    // The user's own marks survive an update.
    auto fiche = juce::parseXML (presets.getChildFile ("Warm Keys.pmeta"));
    // These marks go into the same sidecar file that holds the pack's comment, so an update has to
    // merge the two and cannot simply write the pack's sidecar over it.
    fiche->setAttribute ("fav", 1);
    fiche->setAttribute ("stars", 4);
    fiche->writeTo (presets.getChildFile ("Warm Keys.pmeta"));

    // Publishing under the same name with other content is what makes the next reading see an
    // update and not a new sound.
    ASSERT_TRUE (serveur->ajouter (bonPaquet (entree, "2"), "Warm Keys"));
    relire();
    EXPECT_EQ (premierSample (preset), "RIFF a 2") << journalCopie().joinIntoString ("\n");
    fiche = juce::parseXML (presets.getChildFile ("Warm Keys.pmeta"));
    EXPECT_EQ (fiche->getIntAttribute ("fav"), 1);
    EXPECT_EQ (fiche->getIntAttribute ("stars"), 4);
    EXPECT_EQ (fiche->getStringAttribute ("comment"), "from the pack");
    juce::String paquet;
    EXPECT_TRUE (Registres::installeParNous (Registres::lire (registre, "SonsDuSite"), s.listeDuSite()[0].id, paquet));
    EXPECT_EQ (paquet, s.listeDuSite()[0].packAt);
    // Registres::noter adds without replacing, so a single element shows that the update did not
    // leave the earlier entry beside the new one.
    EXPECT_EQ (Registres::lire (registre, "SonsDuSite").getNumChildElements(), 1);
    EXPECT_TRUE (sauvegardes (presets, samples).isEmpty());   // the old version went to the Trash
    EXPECT_TRUE (etranger.getChildFile ("mine.wav").existsAsFile());

    // A new version that does not install: the previous one is back, as it was.
    const auto versionAvant = paquet;
    // The text is not a pack, so the install fails after the server has already announced a newer
    // version.
    entree.replaceWithText ("broken");
    ASSERT_TRUE (serveur->ajouter (entree, "Warm Keys"));
    relire();
    EXPECT_EQ (premierSample (preset), "RIFF a 2");
    EXPECT_TRUE (sauvegardes (presets, samples).isEmpty());
    EXPECT_TRUE (Registres::installeParNous (Registres::lire (registre, "SonsDuSite"), s.listeDuSite()[0].id, paquet));
    // The record must go on naming the pack whose files are really in place, not the one that
    // failed.
    EXPECT_EQ (paquet, versionAvant);
    EXPECT_TRUE (etranger.getChildFile ("mine.wav").existsAsFile());
}

TEST_F (SynchronisationTest, ProgressTextsComeInOrder)
{
    const auto in = serveur->dossier.getSiblingFile ("in");
    ASSERT_TRUE (serveur->ajouter (bonPaquet (in.getChildFile ("U.ovakpack"), "1"), "Updated"));
    demarrer();
    ASSERT_TRUE (presets.getChildFile ("Updated.xml").existsAsFile());
    ASSERT_TRUE (serveur->ajouter (bonPaquet (in.getChildFile ("U.ovakpack"), "2"), "Updated"));
    ASSERT_TRUE (serveur->ajouter (bonPaquet (in.getChildFile ("A.ovakpack")), "New A"));
    ASSERT_TRUE (serveur->ajouter (bonPaquet (in.getChildFile ("B.ovakpack")), "New B"));
    {
        // Drops the messages of the first pass so that the comparison below sees those of the
        // second alone. The block releases the mutex before relire starts adding new ones.
        const std::lock_guard<std::mutex> l (journalVerrou);
        journal.clear();
    }
    relire();
    const auto corbeille = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share/Trash/files");
    // The count covers the new sounds only: three packs changed, yet it runs to 2, and the update
    // is announced after them on its own. The arrays compare in order, so a swapped pair of
    // messages fails too.
    EXPECT_EQ (journalCopie(), (juce::StringArray { "Downloading sounds 1 of 2...", "Downloading sounds 2 of 2...", "Updating Updated...",
                                                    "The older version of Updated is in the Trash: " + corbeille.getFullPathName() }));
    EXPECT_TRUE (presets.getChildFile ("New B.xml").existsAsFile());
    EXPECT_EQ (service->statut(), "");
}

TEST_F (SynchronisationTest, UserPresetsAndTheOlderFolderAreLeftAlone)
{
    // A user preset named like a catalogue sound but for the case: "local", never downloaded.
    presets.createDirectory();
    presets.getChildFile ("warm keys.xml").replaceWithText ("<OndavellPreset mine=\"1\"/>");
    const auto in = serveur->dossier.getSiblingFile ("in");
    ASSERT_TRUE (serveur->ajouter (bonPaquet (in.getChildFile ("W.ovakpack")), "Warm Keys"));
    ASSERT_TRUE (serveur->ajouter (bonPaquet (in.getChildFile ("O.ovakpack"), "1"), "Ours"));
    auto& s = demarrer();
    // On a file system that tells case apart these are two different files, so an install that
    // missed the match would show up here as a second preset.
    EXPECT_FALSE (presets.getChildFile ("Warm Keys.xml").exists());
    EXPECT_EQ (presets.getChildFile ("warm keys.xml").loadFileAsString(), "<OndavellPreset mine=\"1\"/>");
    const auto r = Registres::lire (registre, "SonsDuSite");
    // The entry takes the catalogue's spelling, not that of the user's file.
    EXPECT_EQ (Registres::noms (r, "local"), juce::StringArray { "Warm Keys" });
    ASSERT_TRUE (presets.getChildFile ("Ours.xml").existsAsFile());

    // While the older presets folder exists, installed sounds are not updated; new ones still come.
    juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Ondavell/Presets").createDirectory();
    ASSERT_TRUE (serveur->ajouter (bonPaquet (in.getChildFile ("O.ovakpack"), "2"), "Ours"));
    ASSERT_TRUE (serveur->ajouter (bonPaquet (in.getChildFile ("N.ovakpack")), "Newer"));
    relire();
    // Version 2 is on the server, but the installed sound stays at version 1 while the older
    // folder exists.
    EXPECT_EQ (premierSample (presets.getChildFile ("Ours.xml")), "RIFF a 1");
    EXPECT_TRUE (presets.getChildFile ("Newer.xml").existsAsFile());
    EXPECT_EQ (s.etat(), 1);
}

TEST_F (SynchronisationTest, DeliveredSoundsAndInstrumentsInstallOnce)
{
    const auto livres = testsupport::testHome().getChildFile ("delivered");
    livres.deleteRecursively();
    bonPaquet (livres.getChildFile ("Good.ovakpack"), "1", false);
    livres.getChildFile ("Good.pmeta").replaceWithText ("<PluginPresetMeta comment=\"delivered\"/>");
    livres.getChildFile ("Bad.ovakpack").replaceWithText ("corrupt");
    bonPaquet (livres.getChildFile ("sub/Deep.ovakpack"));
    const auto record = Produits::donnees().getChildFile ("sons-livres.xml");

    // Of the three packs just Good counts: Bad cannot be installed, and Deep lies in a subfolder,
    // which is not searched.
    EXPECT_EQ (SonsLivres::installerLesSonsLivres (livres, presets, samples, record), 1);
    EXPECT_EQ (Registres::noms (Registres::lire (record, "SonsLivres"), "installe"), juce::StringArray { "Good" });
    // The failed pack gets no entry in the record, not even one with another etat.
    EXPECT_EQ (Registres::lire (record, "SonsLivres").getNumChildElements(), 1);
    // The comment comes from the sidecar lying beside the delivered pack, which is installed along
    // with it.
    EXPECT_EQ (juce::parseXML (presets.getChildFile ("Good.pmeta"))->getStringAttribute ("comment"), "delivered");
    EXPECT_FALSE (presets.getChildFile ("Deep.xml").exists());
    // Deleted by the user: not installed again.
    presets.getChildFile ("Good.xml").deleteFile();
    // The record still names Good, and that decides, not the missing preset file. Were the check
    // made on the file, a sound the user deleted would return at each start.
    EXPECT_EQ (SonsLivres::installerLesSonsLivres (livres, presets, samples, record), 0);
    EXPECT_FALSE (presets.getChildFile ("Good.xml").exists());
    EXPECT_EQ (SonsLivres::installerLesSonsLivres ({}, presets, samples, record), 0);

    const auto dna = livres.getChildFile ("DNA");
    dna.getChildFile ("Guitar/instrument.json").create();
    const auto cible = Produits::documents().getChildFile ("DNA");
    SonsLivres::installerLeDnaLivre (dna, cible);
    EXPECT_TRUE (cible.getChildFile ("Guitar/instrument.json").existsAsFile());
    cible.getChildFile ("Guitar/instrument.json").replaceWithText ("user's own");
    // A second run must not write over an instrument file that is already there, since the user
    // may have edited it.
    SonsLivres::installerLeDnaLivre (dna, cible);
    EXPECT_EQ (cible.getChildFile ("Guitar/instrument.json").loadFileAsString(), "user's own");
    // Instruments differ from sounds here: the call takes no record, so a deleted instrument
    // folder is simply missing and is copied again.
    cible.getChildFile ("Guitar").deleteRecursively();
    SonsLivres::installerLeDnaLivre (dna, cible);
    EXPECT_TRUE (cible.getChildFile ("Guitar/instrument.json").existsAsFile());
}

TEST_F (SynchronisationTest, ACatalogueInstallCutBeforeItsRecordIsFinishedOrTakenBack)
{
    const auto in = serveur->dossier.getSiblingFile ("in");
    ASSERT_TRUE (serveur->ajouter (bonPaquet (in.getChildFile ("P.ovakpack")), "Placed"));
    ASSERT_TRUE (serveur->ajouter (bonPaquet (in.getChildFile ("M.ovakpack")), "Moved"));
    demarrer();
    // The first service has to be gone before its record and files are altered, so that the next
    // demarrer works only from what is on disk.
    service.reset();
    // The start ended right after the files moved into place ("Placed") or between the sample
    // folder and the preset ("Moved"), before the record said installed.
    auto notes = Registres::lire (registre, "SonsDuSite");
    for (auto* e : notes.getChildIterator())
        e->setAttribute ("etat", "installation");
    ASSERT_TRUE (Registres::ecrire (notes, registre));
    // Moved now has its sample folder but no preset, while Placed has both, which gives the two
    // points at which the install could have been cut.
    presets.getChildFile ("Moved.xml").deleteFile();

    demarrer();
    const auto apres = Registres::lire (registre, "SonsDuSite");
    for (const auto* nom : { "Placed", "Moved" })
    {
        const auto* e = apres.getChildByAttribute ("nom", nom);
        ASSERT_NE (e, nullptr) << nom;
        // Both must end the same way, whether the files were complete or the sound had to be put
        // in place again.
        EXPECT_EQ (e->getStringAttribute ("etat"), "installe") << nom;
        EXPECT_EQ (premierSample (presets.getChildFile (juce::String (nom) + ".xml")), "RIFF a 1") << nom;
    }
    EXPECT_EQ (Registres::noms (apres, "installe").size(), 2);
    // A leftover sample folder taken for someone else's would send the sound into a sibling with a
    // number, as in the first test, and leave the old folder orphaned.
    EXPECT_FALSE (samples.getChildFile ("Moved2").exists());
    EXPECT_FALSE (samples.getChildFile ("Placed2").exists());
}

TEST_F (SynchronisationTest, WhatAnAbruptEndLeftIsMended)
{
    presets.createDirectory();
    // Sets up each kind of leftover: a partial download, a backup whose preset is gone (Lost), a
    // backup whose new preset had already arrived (Done), and a backed-up sample folder.
    presets.getChildFile (".Half.telechargement").replaceWithText ("half");
    presets.getChildFile (".Lost.avant").replaceWithText ("<OndavellPreset old=\"1\"/>");
    presets.getChildFile (".Done.avant").replaceWithText ("<OndavellPreset old=\"1\"/>");
    presets.getChildFile ("Done.xml").replaceWithText ("<OndavellPreset new=\"1\"/>");
    samples.getChildFile (".Lost.avant/a.wav").create();
    Installation::reprendre (presets, samples);
    // A backup goes back only where its target is missing. Lost gets its old text again, while
    // Done keeps the new preset and its backup is removed.
    EXPECT_EQ (presets.getChildFile ("Lost.xml").loadFileAsString(), "<OndavellPreset old=\"1\"/>");
    EXPECT_EQ (presets.getChildFile ("Done.xml").loadFileAsString(), "<OndavellPreset new=\"1\"/>");
    EXPECT_TRUE (samples.getChildFile ("Lost/a.wav").existsAsFile());
    EXPECT_TRUE (sauvegardes (presets, samples).isEmpty());
}

TEST_F (SynchronisationTest, TheToolSynchronisesAndInstallsOnDemand)
{
    ASSERT_TRUE (serveur->ajouter (bonPaquet (serveur->dossier.getSiblingFile ("in/T.ovakpack")), "Tool Sound"));
    auto run = testsupport::runProgram (ONDAVELL_SITE_BINARY, { "root", "ftp://x" });
    EXPECT_EQ (run.exitCode, 2);
    run = testsupport::runProgram (ONDAVELL_SITE_BINARY, { "root" });
    // The refused ftp address must not have been stored: the tool still prints the server's root.
    EXPECT_EQ (run.output.trim(), serveur->racine);
    run = testsupport::runProgram (ONDAVELL_SITE_BINARY, { "sync" });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("Downloading sounds 1 of 1...")) << run.output;
    EXPECT_TRUE (presets.getChildFile ("Tool Sound.xml").existsAsFile());
    // With the preset gone, the file found after the next command can only come from that command.
    presets.getChildFile ("Tool Sound.xml").deleteFile();
    // The name is matched without regard to case, and the preset still gets the catalogue's
    // spelling.
    run = testsupport::runProgram (ONDAVELL_SITE_BINARY, { "get", "tool sound" });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (presets.getChildFile ("Tool Sound.xml").existsAsFile());

    // This is set in the test's own process and seen by the tool in another, so the address has to
    // travel through stored settings.
    ASSERT_TRUE (ClientSite::setRoot (""));
    run = testsupport::runProgram (ONDAVELL_SITE_BINARY, { "sync" });
    // A sync that cannot run ends with 1, while the refused address above ended with 2, so a
    // script can tell the two apart.
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_TRUE (run.output.contains ("No catalogue address is set.")) << run.output;
}
