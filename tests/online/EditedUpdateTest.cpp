#include "OnlineTest.h"
#include "online/Installation.h"
#include "online/Registres.h"
#include "online/SonsLivres.h"
#include "online/SonsNavigateur.h"

using namespace onlinetest;

namespace
{
using Choice = Synchronisation::Choice;

juce::File corbeille()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share/Trash/files");
}

// Points every zone of the preset at `dossier`/rec<i>.wav (the player's own recordings).
void pointerVers (const juce::File& preset, const juce::File& dossier)
{
    auto doc = juce::parseXML (preset);
    int i = 0;
    for (auto* z : doc->getChildByName ("Layers")->getChildElement (0)->getChildByName ("ImportedZones")->getChildIterator())
        z->setAttribute ("file", dossier.getChildFile ("rec" + juce::String (++i) + ".wav").getFullPathName());
    doc->writeTo (preset);
}

class EditedUpdateTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        corbeille().getParentDirectory().deleteRecursively();
        entree = serveur->dossier.getSiblingFile ("in/Warm.ovakpack");
    }

    /** Installs version 1 of "Warm Keys", then serves version 2. */
    juce::File installerPuisPublier()
    {
        EXPECT_TRUE (serveur->ajouter (bonPaquet (entree, "1"), "Warm Keys"));
        demarrer();
        const auto preset = presets.getChildFile ("Warm Keys.xml");
        EXPECT_EQ (premierSample (preset), "RIFF a 1") << journalCopie().joinIntoString ("\n");
        EXPECT_TRUE (serveur->ajouter (bonPaquet (entree, "2"), "Warm Keys"));
        return preset;
    }

    /** Makes the sound's record one of the older kind, written before prints were kept: no print,
        no folder name, installed five minutes ago. */
    void vieillirLaNote()
    {
        auto r = Registres::lire (registre, "SonsDuSite");
        auto* note = r.getChildElement (0);
        ASSERT_NE (note, nullptr);
        note->removeAttribute ("empreinte");
        note->removeAttribute ("dossier");
        note->setAttribute ("le", (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (5)).toISO8601 (true));
        ASSERT_TRUE (Registres::ecrire (r, registre));
    }

    /** Sends the choice and waits until the service carried it out. */
    void choisir (Choice c)
    {
        service->choisir ("Warm Keys", c);
        EXPECT_TRUE (attendre ([this] { return ! service->miseAJourOfferte ("Warm Keys") && ! service->enCours ("Warm Keys"); }))
            << "the choice was not carried out";
    }

    juce::File entree;
};
} // namespace

TEST_F (EditedUpdateTest, AnUnchangedSoundIsReplacedAndTheOldVersionGoesToTheTrashMadeForIt)
{
    const auto preset = installerPuisPublier();
    const auto lu = Registres::lire (registre, "SonsDuSite");
    const auto* note = lu.getChildElement (0);
    ASSERT_NE (note, nullptr);
    EXPECT_EQ (note->getStringAttribute ("dossier"), "Warm Keys");
    EXPECT_EQ (note->getStringAttribute ("empreinte"), Installation::empreinte (preset, samples.getChildFile ("Warm Keys")));
    ASSERT_FALSE (corbeille().exists());

    relire();
    EXPECT_EQ (premierSample (preset), "RIFF a 2");
    EXPECT_FALSE (service->miseAJourOfferte ("Warm Keys"));
    // The old version is in a Trash made for it, under the names the player knew, and they are told where.
    EXPECT_TRUE (corbeille().getChildFile ("Warm Keys.xml").existsAsFile());
    EXPECT_EQ (corbeille().getChildFile ("Warm Keys/a.wav").loadFileAsString(), "RIFF a 1");
    EXPECT_EQ (service->avis(), "The older version of Warm Keys is in the Trash: " + corbeille().getFullPathName());
    EXPECT_TRUE (journalCopie().contains (service->avis()));
}

TEST_F (EditedUpdateTest, AnEditedSoundIsOfferedAndThePlayersChoiceIsCarriedOut)
{
    // How the player changed the sound, what they choose, and what must be there afterwards.
    struct Cas
    {
        const char* nom;
        std::function<void (const juce::File& preset, const juce::File& dossier)> changer;
        Choice choix;
        const char* samplePresetApres;   // the first sample of "Warm Keys" after the choice
        bool nouvelleACote;              // "Warm Keys (2)" holds the new version
        bool ancienALaCorbeille;
    };
    const std::vector<Cas> cas {
        { "preset changed, replace", [] (const juce::File& p, const juce::File&) { p.replaceWithText (p.loadFileAsString().replace ("<Layers>", "<Layers mine=\"1\">")); },
          Choice::remplacer, "RIFF a 2", false, true },
        { "samples added, keep mine", [] (const juce::File&, const juce::File& d) { d.getChildFile ("mine.wav").replaceWithText ("my take"); },
          Choice::keepMine, "RIFF a 1", false, false },
        { "sample edited, keep both", [] (const juce::File&, const juce::File& d) { d.getChildFile ("a.wav").replaceWithText ("RIFF a mine"); },
          Choice::keepBoth, "RIFF a mine", true, false },
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE (c.nom);
        TearDown();
        SetUp();
        const auto preset = installerPuisPublier();
        const auto dossier = samples.getChildFile ("Warm Keys");
        c.changer (preset, dossier);
        const auto avant = preset.loadFileAsString();
        const auto contenuAvant = contenu();

        // Not replaced: offered, and nothing of the player's moved.
        relire();
        EXPECT_TRUE (service->miseAJourOfferte ("Warm Keys"));
        EXPECT_EQ (preset.loadFileAsString(), avant);
        EXPECT_EQ (contenu(), contenuAvant);
        // A later start offers it again without touching anything.
        service.reset();
        demarrer();
        EXPECT_TRUE (attendre ([this] { return service->miseAJourOfferte ("Warm Keys"); })) << "the offer was not kept";
        EXPECT_EQ (preset.loadFileAsString(), avant);

        choisir (c.choix);
        EXPECT_EQ (premierSample (preset), c.samplePresetApres) << journalCopie().joinIntoString ("\n");
        EXPECT_EQ (premierSample (presets.getChildFile ("Warm Keys (2).xml")), c.nouvelleACote ? "RIFF a 2" : "")
            << journalCopie().joinIntoString ("\n");
        EXPECT_EQ (corbeille().getChildFile ("Warm Keys.xml").loadFileAsString(), c.ancienALaCorbeille ? avant : juce::String());
        if (c.choix == Choice::keepMine)
        {
            EXPECT_EQ (dossier.getChildFile ("mine.wav").loadFileAsString(), "my take");
        }

        // Once chosen, this version is not offered again.
        relire();
        EXPECT_FALSE (service->miseAJourOfferte ("Warm Keys"));
    }
}

TEST_F (EditedUpdateTest, ThePlayersKeptCopyKeepsItsOwnDescriptionAndTheNewOneHasTheNewVersions)
{
    // Version 1 says "version one", version 2 "version two"; the player changed version 1.
    struct Cas { const char* nom; Choice choix; const char* mine; const char* beside; };
    const Cas cas[] = {
        { "offered, not answered yet", Choice::remplacer, "version one", "" },
        { "keep mine", Choice::keepMine, "version one", "" },
        { "keep both", Choice::keepBoth, "version one", "version two" },
        { "replace", Choice::remplacer, "version two", "" },
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE (c.nom);
        TearDown();
        SetUp();
        ASSERT_TRUE (serveur->ajouter (bonPaquet (entree, "1", false), "Warm Keys", { "--description", "version one" }));
        demarrer();
        const auto preset = presets.getChildFile ("Warm Keys.xml");
        ASSERT_EQ (premierSample (preset), "RIFF a 1") << journalCopie().joinIntoString ("\n");
        ASSERT_TRUE (serveur->ajouter (bonPaquet (entree, "2", false), "Warm Keys", { "--description", "version two" }));
        samples.getChildFile ("Warm Keys/a.wav").replaceWithText ("RIFF a mine");
        relire();
        ASSERT_TRUE (service->miseAJourOfferte ("Warm Keys"));
        if (juce::String (c.nom) != "offered, not answered yet")
            choisir (c.choix);

        // The browser's cards: the catalogue's words describe the catalogue's version only.
        const auto sons = SonsNavigateur::construire (presets.findChildFiles (juce::File::findFiles, false, "*.xml"),
                                                      service->listeDuSite(), presets.getSiblingFile ("WAV_Preview"),
                                                      [this] (const juce::String& nom) { return service->isOwnCopy (nom); });
        const auto description = [&sons] (const juce::String& nom)
        {
            for (const auto& son : sons)
                if (son.nom == nom)
                    return son.commentaire;
            return juce::String ("(no card)");
        };
        EXPECT_EQ (description ("Warm Keys"), c.mine);
        EXPECT_EQ (description ("Warm Keys (2)"), *c.beside != 0 ? juce::String (c.beside) : juce::String ("(no card)"));
    }
}

TEST_F (EditedUpdateTest, ZonesPointingAtTheirOwnRecordingsFolderNeverMoveIt)
{
    // The player's recordings, used by this sound and by other presets; with the record written at
    // installation, and with a record of the older kind (no print, no folder name).
    for (const bool ancien : { false, true })
    {
        SCOPED_TRACE (ancien ? "older record" : "record with its print");
        TearDown();
        SetUp();
        const auto preset = installerPuisPublier();
        const auto enregistrements = samples.getChildFile ("MyRecordings");
        ASSERT_TRUE (enregistrements.createDirectory());
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE (enregistrements.getChildFile ("rec" + juce::String (i) + ".wav").replaceWithText ("recording " + juce::String (i)));
        if (ancien)
            vieillirLaNote();
        pointerVers (preset, enregistrements);

        relire();
        ASSERT_TRUE (service->miseAJourOfferte ("Warm Keys"));
        choisir (Choice::remplacer);
        EXPECT_EQ (premierSample (preset), "RIFF a 2");
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ (enregistrements.getChildFile ("rec" + juce::String (i) + ".wav").loadFileAsString(), "recording " + juce::String (i));
        EXPECT_FALSE (corbeille().getChildFile ("MyRecordings").exists());
        // The replaced preset, which used the recordings, is in the Trash, with the sound's own folder.
        EXPECT_TRUE (corbeille().getChildFile ("Warm Keys.xml").loadFileAsString().contains ("MyRecordings/rec1.wav"));
        EXPECT_EQ (corbeille().getChildFile ("Warm Keys/a.wav").loadFileAsString(), "RIFF a 1");
    }
}

TEST_F (EditedUpdateTest, AFolderOfTheSoundsNameThePlayerMadeStaysWhenTheNumberedOwnFolderIsReplaced)
{
    // "Samples/Warm Keys" was the player's before the sound came: the sound's own folder is
    // "Warm Keys2". An older record names no folder; the update must still find the sound's own.
    const auto mien = samples.getChildFile ("Warm Keys");
    ASSERT_TRUE (mien.createDirectory());
    ASSERT_TRUE (mien.getChildFile ("mine.wav").replaceWithText ("my take"));
    const auto preset = installerPuisPublier();
    ASSERT_EQ (juce::File (juce::parseXML (preset)->getChildByName ("Layers")->getChildElement (0)->getChildByName ("ImportedZones")
                               ->getChildElement (0)->getStringAttribute ("file")).getParentDirectory(),
               samples.getChildFile ("Warm Keys2"));
    vieillirLaNote();
    preset.replaceWithText (preset.loadFileAsString().replace ("<Layers>", "<Layers mine=\"1\">"));

    relire();
    ASSERT_TRUE (service->miseAJourOfferte ("Warm Keys"));
    choisir (Choice::remplacer);
    EXPECT_EQ (premierSample (preset), "RIFF a 2");
    EXPECT_EQ (mien.getChildFile ("mine.wav").loadFileAsString(), "my take");
    EXPECT_FALSE (corbeille().getChildFile ("Warm Keys").exists());
    EXPECT_EQ (corbeille().getChildFile ("Warm Keys2/a.wav").loadFileAsString(), "RIFF a 1");
}

TEST_F (EditedUpdateTest, ADeliveredSoundThePlayerChangedIsOfferedAndAnUnchangedOneIsUpdated)
{
    // Two sounds delivered with the application, both listed by the catalogue in a newer version.
    const auto livres = serveur->dossier.getSiblingFile ("delivered");
    bonPaquet (livres.getChildFile ("Warm Keys.ovakpack"), "1", false);
    bonPaquet (livres.getChildFile ("Plain.ovakpack"), "1", false);
    ASSERT_EQ (SonsLivres::installerLesSonsLivres (livres, presets, samples, registre.getSiblingFile ("sons-livres.xml")), 2);
    const auto preset = presets.getChildFile ("Warm Keys.xml");
    samples.getChildFile ("Warm Keys/mine.wav").replaceWithText ("my take");
    ASSERT_TRUE (serveur->ajouter (bonPaquet (entree, "2"), "Warm Keys"));
    ASSERT_TRUE (serveur->ajouter (bonPaquet (serveur->dossier.getSiblingFile ("in/Plain.ovakpack"), "2"), "Plain"));

    demarrer();
    EXPECT_TRUE (attendre ([this] { return service->miseAJourOfferte ("Warm Keys"); })) << journalCopie().joinIntoString ("\n");
    EXPECT_EQ (premierSample (preset), "RIFF a 1");
    EXPECT_EQ (samples.getChildFile ("Warm Keys/mine.wav").loadFileAsString(), "my take");
    EXPECT_EQ (premierSample (presets.getChildFile ("Plain.xml")), "RIFF a 2");
    EXPECT_FALSE (service->miseAJourOfferte ("Plain"));
    EXPECT_EQ (corbeille().getChildFile ("Plain/a.wav").loadFileAsString(), "RIFF a 1");
    EXPECT_FALSE (corbeille().getChildFile ("Warm Keys").exists());
}

TEST_F (EditedUpdateTest, AnUpdateStoppedHalfwaySaysItFailedAndWhyAndNothingIsOfferedWhileTheCatalogueIsDown)
{
    const auto preset = installerPuisPublier();
    preset.replaceWithText (preset.loadFileAsString().replace ("<Layers>", "<Layers mine=\"1\">"));
    relire();
    ASSERT_TRUE (service->miseAJourOfferte ("Warm Keys"));
    const auto avant = preset.loadFileAsString();
    juce::String url;
    for (const auto& s : service->listeDuSite())
        if (s.name == "Warm Keys")
            url = s.downloadUrl;
    ASSERT_TRUE (url.isNotEmpty());

    // The pack's transfer stops after 40 bytes, and the catalogue no longer answers.
    fauteSur ("/" + juce::URL (url).getSubPath(), R"({"cut": 40})");
    fauteSur (ClientSite::cataloguePath, R"({"status": 500, "body": "down"})");
    service->choisir ("Warm Keys", Choice::remplacer);
    ASSERT_TRUE (attendre ([this] { return service->aEchoue ("Warm Keys") && ! service->enCours ("Warm Keys"); }))
        << journalCopie().joinIntoString ("\n");
    EXPECT_EQ (preset.loadFileAsString(), avant) << "the player's version stays";
    const auto why = service->raison ("Warm Keys");
    EXPECT_TRUE (why.isNotEmpty());
    EXPECT_EQ (service->avis(), "Warm Keys was not updated: " + why + ".");
    EXPECT_TRUE (journalCopie().contains (service->avis()));
    SonsNavigateur::Son son;
    son.installe = son.duSite = true;
    EXPECT_EQ (SonsNavigateur::texteEtat (son, false, service->aEchoue ("Warm Keys"), true), "Retry");

    // The failed update reads the catalogue again: while it cannot be reached, nothing is offered.
    EXPECT_TRUE (attendre ([this] { return service->etat() == 2; }));
    EXPECT_FALSE (service->miseAJourOfferte ("Warm Keys"));

    // Reachable again, whole again: the offer is back and the update goes through.
    fauteSur (ClientSite::cataloguePath, "{}");
    fauteSur ("/" + juce::URL (url).getSubPath(), "{}");
    relire();
    EXPECT_TRUE (service->miseAJourOfferte ("Warm Keys"));
    choisir (Choice::remplacer);
    EXPECT_EQ (premierSample (preset), "RIFF a 2") << journalCopie().joinIntoString ("\n");
    EXPECT_FALSE (service->aEchoue ("Warm Keys"));
}
