// The sound browser in a real window: painting and its targets, Escape's layers, the "Tags"
// badge, the heart on a sidecar, and audition through a real player.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "instrument/EcouteHote.h"
#include "library/PluginPresetMeta.h"
#include "online/ClientSite.h"
#include "online/SonsDuSite.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/online/BrowserActions.h"
#include "ui/online/NavigateurTactivane.h"
#include <gtest/gtest.h>

namespace
{
class NavigateurTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        dossier.deleteRecursively();
        dossier.createDirectory();
        preset ("Warm Pad", "<PluginPresetMeta tags=\"pad, warm, jazz\" fav=\"1\"/>");
        preset ("Cello Solo", "<PluginPresetMeta tags=\"strings, cello, solo\"/>");
        preset ("Broken", "<PluginPresetMeta tags=\"ke");
        dossier.getChildFile ("WAV_Preview").createDirectory();
        for (int n : { 1, 2 })
        {
            testsupport::writeSineWav (dossier.getChildFile ("WAV_Preview/Warm Pad_take" + juce::String (n) + "_preview.wav"), 220.0 * n, 44100 * 2);
            testsupport::writeSineWav (dossier.getChildFile ("WAV_Preview/Cello Solo_take" + juce::String (n) + "_preview.wav"), 330.0, 44100 * 2);
        }
        nav = std::make_unique<NavigateurTactivane> (service);
        nav->previewFolder = dossier.getChildFile ("WAV_Preview");
        nav->fichiers = [this] { return dossier.findChildFiles (juce::File::findFiles, false, "*.xml"); };
        nav->courant = [this] { return actuel; };
        nav->charger = [this] (const juce::File& f) { actuel = f; ++chargements; };
        nav->fermer = [this] { nav->setVisible (false); ++fermetures; };
        nav->hote = &hote;
        top.addChildComponent (*nav);
        fenetre = std::make_unique<guitest::TestWindow> (top, 1000, 700);
        nav->setBounds (top.getLocalBounds());
        nav->ouvrir();
        guitest::runFor (100);
    }
    void TearDown() override
    {
        nav.reset();
        fenetre.reset();
        dossier.deleteRecursively();
    }

    juce::File preset (const juce::String& nom, const juce::String& sidecar)
    {
        auto f = testsupport::writeText (dossier, nom + ".xml", "<OndavellPreset/>");
        testsupport::writeText (dossier, nom + ".pmeta", sidecar);
        return f;
    }
    void peindre() { guitest::paint (*nav); }
    /** A left click at a point of the browser, as its targets receive it. */
    juce::MouseEvent evenement (float x = 0, float y = 0) const
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { x, y }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 nav.get(), nav.get(), juce::Time::getCurrentTime(), { x, y }, juce::Time::getCurrentTime(), 1, false);
    }
    int ligneDe (const juce::String& nom)
    {
        for (int r = 0; r < nav->lignes.size(); ++r)
            if (nav->sons[nav->lignes[r]].nom == nom)
                return r;
        return -1;
    }
    /** A plain click at a point of the row (row-local coordinates). */
    void cliquerLigne (const juce::String& nom, juce::Point<int> p)
    {
        const int r = ligneDe (nom);
        ASSERT_GE (r, 0);
        nav->liste.updateContent();
        guitest::runFor (30);
        const auto rangee = nav->liste.getRowPosition (r, true);
        guitest::click (nav->liste, rangee.getPosition() + p);
    }

    juce::File dossier = testsupport::testHome().getChildFile ("browser");
    SonsDuSite service;
    EcouteHote hote;
    juce::Component top;
    std::unique_ptr<guitest::TestWindow> fenetre;
    std::unique_ptr<NavigateurTactivane> nav;
    juce::File actuel;
    int chargements = 0, fermetures = 0;
};
} // namespace

TEST_F (NavigateurTest, PaintsItsListAndTargetsLastWins)
{
    const auto image = guitest::paint (*nav);
    EXPECT_TRUE (guitest::near (image.getPixelAt (500, 5), juce::Colour (0xFF0B1117)));
    EXPECT_EQ (nav->getNumRows(), 3);
    EXPECT_EQ (nav->sons[nav->lignes[0]].nom, "Broken");
    EXPECT_FALSE (nav->cibles.empty());
    EXPECT_EQ (nav->getProperties()["sons"].toString(), "3");
    EXPECT_EQ (nav->getProperties()["installes"].toString(), "3");

    // Two overlapping targets: the later one runs; an empty action swallows the click.
    int premier = 0, second = 0;
    nav->cibles.push_back ({ { 600, 600, 40, 40 }, [&] (const juce::MouseEvent&) { ++premier; } });
    nav->cibles.push_back ({ { 610, 610, 40, 40 }, [&] (const juce::MouseEvent&) { ++second; } });
    nav->cibles.push_back ({ { 680, 600, 40, 40 }, [&] (const juce::MouseEvent&) { ++premier; } });
    nav->cibles.push_back ({ { 700, 600, 40, 40 }, nullptr });
    nav->mouseDown (evenement (620, 620));
    nav->mouseDown (evenement (710, 610));
    EXPECT_EQ (premier, 0);
    EXPECT_EQ (second, 1);
}

TEST_F (NavigateurTest, EscapeClosesOneLayerAtATime)
{
    const juce::KeyPress echap (juce::KeyPress::escapeKey);
    nav->champRecherche.setText ("warm", true);
    guitest::runFor (50);
    ASSERT_FALSE (nav->suggestions.entrees.isEmpty());
    nav->suggestions.setVisible (true);   // the window may have lost the focus meanwhile
    EXPECT_EQ (nav->getNumRows(), 1);
    EXPECT_FALSE (nav->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));

    EXPECT_TRUE (nav->keyPressed (echap));
    EXPECT_FALSE (nav->suggestions.isVisible());
    EXPECT_TRUE (nav->isVisible());

    peindre();
    bool tags = false;
    for (auto& c : nav->cibles)
        if (c.zone.getY() == 114.0f && c.zone.getX() < 328 - 40 && c.action)
            tags = true;
    ASSERT_TRUE (tags);
    // The "Tags" target is the last of the title row: run it.
    for (auto it = nav->cibles.rbegin(); it != nav->cibles.rend(); ++it)
        if (it->zone.getY() == 114.0f && it->zone.getHeight() == 26.0f && it->zone.getRight() < 300)
        {
            auto a = it->action;
            a (evenement());
            break;
        }
    ASSERT_TRUE (nav->feuille.isVisible());
    EXPECT_TRUE (nav->voile.isVisible());
    EXPECT_TRUE (nav->keyPressed (echap));
    EXPECT_FALSE (nav->feuille.isVisible());
    EXPECT_TRUE (nav->isVisible());
    EXPECT_TRUE (nav->keyPressed (echap));
    EXPECT_EQ (fermetures, 1);
    EXPECT_FALSE (nav->isVisible());
}

TEST_F (NavigateurTest, TagsBadgeCountsTheChosenTagsAndTheSheetFilters)
{
    // The share of the badge's pixels in the accent colour: a filled badge when a count shows.
    auto badge = [this]
    {
        const auto image = guitest::paint (*nav);
        for (auto& c : nav->cibles)
            if (c.zone.getY() == 114.0f && c.zone.getHeight() == 26.0f && c.zone.getRight() < 300 && c.zone.getWidth() > 50)
            {
                int vifs = 0, tous = 0;
                for (int x = (int) c.zone.getRight() - 12 - 14; x < (int) c.zone.getRight() - 12; ++x)
                    for (int y = 122; y < 132; ++y, ++tous)
                        vifs += guitest::near (image.getPixelAt (x, y), juce::Colour (0xFFE6EEF2), 30) ? 1 : 0;
                return (double) vifs / juce::jmax (1, tous);
            }
        return -1.0;
    };
    EXPECT_LT (badge(), 0.3);
    nav->basculer (2, "Jazz");
    nav->basculer (3, "Solo");
    EXPECT_EQ (nav->getNumRows(), 0);   // Warm Pad is jazz but not solo
    nav->basculer (3, "Warm");
    EXPECT_EQ (nav->getNumRows(), 1);
    EXPECT_GT (badge(), 0.5);

    nav->feuille.ajuster();
    const auto rangees = nav->feuille.rangees();
    // The tag library's three families, named as the save dialog names them.
    ASSERT_EQ (rangees.size(), 4);
    EXPECT_EQ (rangees[0].valeurs, juce::StringArray ({ "Cello" }));
    EXPECT_EQ (rangees[1].valeurs, juce::StringArray ({ "Jazz" }));
    EXPECT_EQ (rangees[2].valeurs, juce::StringArray ({ "Warm" }));
    EXPECT_EQ (rangees[3].valeurs, juce::StringArray ({ "Solo" }));
    EXPECT_EQ (rangees[0].libelle, "Instrument");
    EXPECT_EQ (rangees[1].libelle + " " + rangees[2].libelle + " " + rangees[3].libelle, "GENRES STYLES CHARACTERISTICS");
    nav->feuille.poser (nullptr);
    nav->feuille.cibles[nav->feuille.cibles.size() - 2].action();   // Clear
    EXPECT_TRUE (nav->filtres.styles.isEmpty() && nav->filtres.caracteres.isEmpty());
    EXPECT_EQ (nav->getNumRows(), 3);
}

TEST_F (NavigateurTest, TheHeartWritesAReadableSidecarOnly)
{
    auto coeur = [this] (const juce::String& nom)
    {
        nav->choix = nom;
        peindre();
        for (auto& c : nav->cibles)
            if (c.zone.getY() == 257.0f && c.zone.getWidth() == 26.0f)
                return c.action;
        return std::function<void (const juce::MouseEvent&)>();
    };
    const auto e = evenement();
    auto a = coeur ("Cello Solo");
    ASSERT_TRUE (a);
    a (e);
    PluginPresetMeta m;
    m.load (dossier.getChildFile ("Cello Solo.xml"));
    EXPECT_TRUE (m.fav);
    EXPECT_EQ (m.tags, "strings, cello, solo");
    EXPECT_TRUE (nav->trouver ("Cello Solo")->fav);

    a = coeur ("Broken");
    ASSERT_TRUE (a);
    a (e);
    EXPECT_EQ (dossier.getChildFile ("Broken.pmeta").loadFileAsString(), "<PluginPresetMeta tags=\"ke");
    EXPECT_TRUE (nav->favouriteError.contains ("Broken.pmeta"));
}

TEST_F (NavigateurTest, OnlyTheLastAskedPreviewPlaysAndClosingStopsOnlyItsOwn)
{
    hote.prepareToPlay (512, 44100.0);
    cliquerLigne ("Cello Solo", { 20, 22 });
    cliquerLigne ("Warm Pad", { 20, 22 });
    EXPECT_EQ (chargements, 0);
    ASSERT_TRUE (guitest::runUntil ([this] { return hote.isPlaying() && nav->apercusSons.apercu ("Cello Solo#1") != nullptr; }, 10000))
        << hote.isPlaying() << " " << (nav->apercusSons.apercu ("Cello Solo#1") != nullptr) << " attendu " << nav->audition.apercuAttendu
        << " ecoute " << nav->audition.sonEcoute << " prises " << nav->trouver ("Warm Pad")->prises.size();
    guitest::runFor (100);
    EXPECT_EQ (hote.getOwner(), nav.get());
    EXPECT_EQ (nav->audition.sonEcoute, "Warm Pad");
    ASSERT_NE (hote.latestSound(), nullptr);
    EXPECT_NEAR (hote.progression().total, 2.0, 1e-6);

    nav->fermerTout();
    EXPECT_FALSE (hote.isPlaying());

    // Another owner's sound goes on when the browser closes.
    nav->ouvrir();
    juce::AudioBuffer<float> autre (1, 44100);
    autre.clear();
    int proprietaire = 0;
    hote.jouer (&proprietaire, autre, 44100.0);
    nav->fermerTout();
    EXPECT_TRUE (hote.isPlaying());
    EXPECT_EQ (hote.getOwner(), &proprietaire);
    hote.stop();
}

TEST_F (NavigateurTest, AnUpdateOfferedForASoundThePlayerChangedShowsOnItsRowAndItsMenuCarriesTheChoice)
{
    // The record says a new version of Warm Pad, which the player changed, waits for their choice;
    // no catalogue answers (the port is closed).
    const auto registre = testsupport::writeText (dossier, "sons-du-site.xml",
        "<SonsDuSite><Son id=\"w1\" nom=\"Warm Pad\" etat=\"installe\" paquet=\"1\" attente=\"2\"/></SonsDuSite>");
    const auto racine = ClientSite::rootSetting();
    ASSERT_TRUE (ClientSite::setRoot ("http://127.0.0.1:9"));
    service.attenteAuDepartMs = 0;
    service.lancer (dossier, dossier.getChildFile ("Samples"), registre);
    ASSERT_TRUE (guitest::waitFor ("the offer read from the record", [&] { return service.miseAJourOfferte ("Warm Pad"); }));
    const auto* son = nav->trouver ("Warm Pad");
    ASSERT_NE (son, nullptr);
    EXPECT_EQ (nav->texteEtat (*son), "Update available");
    EXPECT_EQ (nav->texteEtat (*nav->trouver ("Cello Solo")), "");

    // A click on the state word asks instead of loading; elsewhere on the row it loads.
    nav->liste.updateContent();
    const int largeur = nav->liste.getRowPosition (ligneDe ("Warm Pad"), true).getWidth();
    // The menu is looked for straight after the click: left to run, it may close itself on a busy
    // machine (a menu whose opening press was released long ago, with the pointer off it, goes).
    guitest::runFor (30);
    ComponentTree::cliquer (nav->liste, nav->liste.getRowPosition (ligneDe ("Warm Pad"), true).getPosition() + juce::Point<int> (largeur - 70, 22));
    EXPECT_EQ (chargements, 0);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "no menu asked";
    guitest::runFor (20);
    cliquerLigne ("Warm Pad", { 120, 22 });
    EXPECT_EQ (chargements, 1);

    const auto menu = nav->updateMenu (*son);
    juce::StringArray textes;
    for (const auto& item : guitest::items (menu))
        if (item.hasAction)
            textes.add (item.text);
    EXPECT_EQ (textes, (juce::StringArray { "Replace mine with the new version (mine goes to the Trash)", "Keep mine",
                                            "Keep both (the new version under a new name)" }));
    // The offer opens through the menu seam, so a batch run or a test reads it as shown.
    juce::String erreur;
    const auto shown = ComponentTree::menuOpenedBy ([&] { nav->offerUpdate (*son, { 10, 10, 100, 20 }); }, "the offer", 0, erreur);
    EXPECT_TRUE (erreur.isEmpty()) << erreur;
    EXPECT_TRUE (shown.joinIntoString ("\n").contains ("Keep mine")) << shown.joinIntoString ("\n");
    // Shown for real near the browser's right edge, the menu opens inside the window, whole.
    const auto avant = top.getNumChildComponents();
    nav->offerUpdate (*son, { nav->getWidth() - 30, 260, 110, 20 });
    ASSERT_TRUE (guitest::waitFor ("the offer shown", [&] { return top.getNumChildComponents() > avant; }));
    auto* menuWindow = top.getChildComponent (top.getNumChildComponents() - 1);
    ASSERT_NE (menuWindow, nav.get());
    guitest::runFor (30);
    EXPECT_TRUE (top.getLocalBounds().contains (menuWindow->getBounds())) << menuWindow->getBounds().toString();
    EXPECT_GT (menuWindow->getWidth(), 200);
    juce::PopupMenu::dismissAllActiveMenus();
    guitest::runFor (30);
    // The choice reaches the service, which answers from its catalogue (none was read here).
    ASSERT_TRUE (guitest::choose (menu, "Keep mine"));
    EXPECT_TRUE (guitest::waitFor ("the service's answer", [&] { return service.raison ("Warm Pad").isNotEmpty(); }));
    EXPECT_EQ (service.raison ("Warm Pad"), "the sound is no longer in the catalogue");
    ClientSite::setRoot (racine);
}

TEST_F (NavigateurTest, AFailedDownloadSaysWhyOnTheInformationLine)
{
    // No catalogue answers (the port is closed): the sound asked for cannot come down.
    const auto racine = ClientSite::rootSetting();
    ASSERT_TRUE (ClientSite::setRoot ("http://127.0.0.1:9"));
    service.attenteAuDepartMs = 0;
    service.lancer (dossier, dossier.getChildFile ("Samples"), dossier.getChildFile ("sons-du-site.xml"));
    ASSERT_TRUE (guitest::waitFor ("the first read", [&] { return service.premierTourFini(); }));
    EXPECT_TRUE (nav->failureText().isEmpty());
    CloudPreset lost;
    lost.name = "Lost Bell";
    lost.downloadUrl = "http://127.0.0.1:9/packs/Lost%20Bell.ovakpack";
    nav->aInstaller = "Lost Bell";
    service.demander (lost);
    ASSERT_TRUE (guitest::waitFor ("the failure", [&] { return service.aEchoue ("Lost Bell"); }));
    const auto raison = service.raison ("Lost Bell");
    ASSERT_TRUE (raison.isNotEmpty());
    EXPECT_EQ (nav->failureText(), "Lost Bell was not installed: " + raison + ".");
    nav->publishState();
    EXPECT_EQ (nav->getProperties()["echec"].toString(), nav->failureText());
    // Asked again, the old failure is gone until the new try ends.
    service.demander (lost);
    EXPECT_TRUE (nav->failureText().isEmpty());
    ClientSite::setRoot (racine);
}

TEST_F (NavigateurTest, ClicksLoadAndDoubleClicksClose)
{
    cliquerLigne ("Cello Solo", { 120, 22 });
    EXPECT_EQ (chargements, 1);
    EXPECT_EQ (actuel.getFileNameWithoutExtension(), "Cello Solo");
    EXPECT_TRUE (nav->isVisible());
    EXPECT_EQ (nav->getProperties()["selection"].toString(), "Cello Solo");
    nav->listModel.returnKeyPressed (ligneDe ("Warm Pad"));
    EXPECT_EQ (chargements, 2);
    EXPECT_FALSE (nav->isVisible());
}

TEST_F (NavigateurTest, SuggestionClicksTurnTextIntoFiltersOrLoadASound)
{
    auto choisir = [this] (const juce::String& texte, const juce::String& libelle)
    {
        nav->champRecherche.setText (texte, true);
        guitest::runFor (30);
        nav->suggestions.setSize (nav->suggestions.getWidth(), nav->suggestions.hauteur());
        guitest::paint (nav->suggestions);
        for (size_t i = 0; i < nav->suggestions.zones.size(); ++i)
            if (nav->suggestions.entrees[(int) i].libelle == libelle)
            {
                const auto p = nav->suggestions.zones[i].getCentre();
                nav->suggestions.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 0.0f, 0.0f, 0.0f,
                                                              0.0f, 0.0f, &nav->suggestions, &nav->suggestions,
                                                              juce::Time::getCurrentTime(), p, juce::Time::getCurrentTime(), 1, false));
                return true;
            }
        return false;
    };
    nav->filtres.instruments = { "Violin" };
    ASSERT_TRUE (choisir ("pad", "Pads & Textures"));
    EXPECT_EQ (nav->filtres.groupes, juce::StringArray ({ "Pad" }));
    EXPECT_TRUE (nav->filtres.instruments.isEmpty());
    EXPECT_TRUE (nav->champRecherche.isEmpty());
    EXPECT_TRUE (nav->filtres.texte.isEmpty());

    nav->filtres.instruments = { "Piano" };
    ASSERT_TRUE (choisir ("cel", "Cello"));
    EXPECT_EQ (nav->filtres.groupes, juce::StringArray ({ "Strings" }));
    EXPECT_EQ (nav->filtres.instruments, juce::StringArray ({ "Piano", "Cello" }));

    nav->filtres = {};
    nav->filtres.styles = { "Jazz" };
    ASSERT_TRUE (choisir ("jaz", "Jazz"));
    EXPECT_EQ (nav->filtres.styles, juce::StringArray ({ "Jazz" }));
    EXPECT_TRUE (nav->champRecherche.isEmpty());

    nav->filtres = {};
    ASSERT_TRUE (choisir ("solo", "Cello Solo"));
    EXPECT_EQ (actuel.getFileNameWithoutExtension(), "Cello Solo");
    EXPECT_EQ (nav->champRecherche.getText(), "solo");
    EXPECT_FALSE (nav->suggestions.isVisible());
}

TEST_F (NavigateurTest, BatchActionsSearchAndPlay)
{
    juce::StringArray out;
    juce::String erreur;
    ASSERT_TRUE (BrowserActions::run (*nav, "browser-search", "cello", out, erreur)) << erreur;
    guitest::runFor (30);
    EXPECT_EQ (nav->getNumRows(), 1);
    EXPECT_EQ (nav->getProperties()["sons"].toString(), "1");
    EXPECT_FALSE (BrowserActions::run (*nav, "browser-get", "Cello Solo", out, erreur));
    EXPECT_TRUE (erreur.contains ("already installed"));
    EXPECT_FALSE (BrowserActions::run (*nav, "browser-play", "Nobody", out, erreur));
    EXPECT_FALSE (BrowserActions::run (*nav, "browser-play", "Broken", out, erreur));
    hote.prepareToPlay (512, 44100.0);
    ASSERT_TRUE (BrowserActions::run (*nav, "browser-play", "Cello Solo", out, erreur)) << erreur;
    EXPECT_TRUE (guitest::runUntil ([this] { return nav->audition.sonEcoute == "Cello Solo"; }, 10000));
    nav->fermerTout();
}

TEST_F (NavigateurTest, TheCardShowsAListedSoundOrTheOneThatPlays)
{
    // Cello Solo plays; the selection moved on to Warm Pad (the arrow keys move it without loading).
    actuel = dossier.getChildFile ("Cello Solo.xml");
    nav->choix = "Warm Pad";
    ASSERT_NE (nav->sonChoisi(), nullptr);
    EXPECT_EQ (nav->sonChoisi()->nom, "Warm Pad");
    // A search that hides Warm Pad: the card shows the sound that plays, not one the list no longer has.
    juce::StringArray out;
    juce::String erreur;
    ASSERT_TRUE (BrowserActions::run (*nav, "browser-search", "cello", out, erreur)) << erreur;
    ASSERT_EQ (ligneDe ("Warm Pad"), -1);
    ASSERT_NE (nav->sonChoisi(), nullptr);
    EXPECT_EQ (nav->sonChoisi()->nom, "Cello Solo");
}

// A take handed to a player that no audio output runs stays at its start: after a while it stops
// and the strip says it cannot play; with the output running, the same take plays on.
TEST_F (NavigateurTest, APreviewWithNoAudioOutputSaysItCannotPlay)
{
    hote.prepareToPlay (512, 44100.0);
    cliquerLigne ("Cello Solo", { 20, 22 });
    ASSERT_TRUE (guitest::runUntil ([this] { return hote.isPlaying() && hote.getOwner() == nav.get(); }, 10000));
    EXPECT_TRUE (nav->audition.isAuditioning ("Cello Solo"));
    ASSERT_TRUE (guitest::runUntil ([this] { return nav->audition.sansSortie; }, 10000)) << "no output: the browser says so";
    EXPECT_FALSE (hote.isPlaying());
    EXPECT_FALSE (nav->audition.isAuditioning ("Cello Solo"));
    peindre();

    // The output runs (blocks rendered as the audio thread would): the take moves on and plays.
    cliquerLigne ("Cello Solo", { 20, 22 });
    EXPECT_FALSE (nav->audition.sansSortie) << "a new take tries again";
    ASSERT_TRUE (guitest::runUntil ([this] { return hote.isPlaying() && hote.getOwner() == nav.get(); }, 10000));
    juce::AudioBuffer<float> block (2, 64);
    double played = 0.0;
    const auto start = juce::Time::getMillisecondCounter();
    while (juce::Time::getMillisecondCounter() - start < BrowserAudition::outputWaitMs + 500)
    {
        block.clear();
        hote.renderAdding (block, 0, 64);   // slower than real time: the 2 s take outlasts the wait
        played = std::max (played, hote.progression().secondes);
        guitest::runFor (10);
    }
    EXPECT_FALSE (nav->audition.sansSortie);
    EXPECT_GT (played, 0.0);
    EXPECT_TRUE (hote.isPlaying());
    hote.stop();
}
