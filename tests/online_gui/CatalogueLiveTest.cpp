// The sound browser on the local catalogue server while the application runs: a sound added to
// the site appears without reopening, its card says the catalogue's description and plays the
// catalogue's preview, and a link to a pack the list did not know yet installs it under its
// catalogue name and id.
#include "support/GuiTestSupport.h"
#include "support/ServeurCatalogue.h"
#include "support/TestSupport.h"
#include "online/OnlineTest.h"
#include "instrument/EcouteHote.h"
#include "online/ClientSite.h"
#include "online/SonsDuSite.h"
#include "ui/online/NavigateurTactivane.h"
#include <gtest/gtest.h>

namespace
{
/** What the front panel does with the service's change messages: rebuild while showing. */
struct Reconstruit : juce::ChangeListener
{
    explicit Reconstruit (NavigateurTactivane& n) : nav (n) {}
    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        if (nav.isVisible())
            nav.actualiser();
    }
    NavigateurTactivane& nav;
};

juce::String journal (const testsupport::ServeurCatalogue& s) { return s.dossier.getChildFile ("requests.log").loadFileAsString(); }
} // namespace

TEST (CatalogueLive, AnAddedSoundAppearsWithTheCataloguesCardAndALinkInstallsItWithItsId)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    testsupport::ServeurCatalogue serveur;
    ASSERT_TRUE (onlinetest::surLeSiteLocal (serveur));
    const auto apport = testsupport::testHome().getChildFile ("catalogue-live");
    apport.deleteRecursively();
    ASSERT_TRUE (serveur.ajouter (onlinetest::bonPaquet (apport.getChildFile ("First.ovakpack")), "First"));

    SonsDuSite service;
    ASSERT_TRUE (onlinetest::demarrer (service));
    ASSERT_EQ (service.etat(), 1);

    juce::Component top;
    NavigateurTactivane nav (service);
    EcouteHote hote;
    hote.prepareToPlay (512, 44100.0);
    nav.hote = &hote;
    nav.fichiers = [] { return Produits::sousDossier ("Presets").findChildFiles (juce::File::findFiles, false, "*.xml"); };
    nav.fermer = [&nav] { nav.setVisible (false); };
    Reconstruit reconstruit (nav);
    service.addChangeListener (&reconstruit);
    top.addChildComponent (nav);
    guitest::TestWindow fenetre (top, 1000, 700);
    nav.setBounds (top.getLocalBounds());
    nav.rereads.refreshMs = 300;
    nav.ouvrir();
    ASSERT_NE (nav.trouver ("First"), nullptr);
    ASSERT_EQ (nav.trouver ("Night Choir"), nullptr);

    // Added on the site while the browser shows: it appears without reopening.
    const auto wav = apport.getChildFile ("night.wav");
    testsupport::writeSineWav (wav, 440.0, 44100);
    ASSERT_TRUE (serveur.ajouter (onlinetest::bonPaquet (apport.getChildFile ("Night Choir.ovakpack"), "2"), "Night Choir",
                                  { "--description", "Sung at night", "--preview", wav.getFullPathName() }));
    ASSERT_TRUE (guitest::runUntil ([&] { return nav.trouver ("Night Choir") != nullptr; }, 20000)) << "the added sound never appeared";

    // Its card: the catalogue's words even once installed from a pack that says otherwise, and
    // the catalogue's preview.
    ASSERT_TRUE (guitest::runUntil ([&]
    {
        const auto* s = nav.trouver ("Night Choir");
        return s != nullptr && s->installe && ! service.enCours ("Night Choir");
    }, 20000)) << "not installed by the synchronisation";
    const auto night = *nav.trouver ("Night Choir");
    EXPECT_EQ (night.commentaire, "Sung at night");
    ASSERT_EQ (night.prises.size(), 1);
    EXPECT_TRUE (night.prises[0].url.endsWith ("/previews/night.wav")) << night.prises[0].url;
    nav.rereads.refreshMs = 1 << 30;
    nav.audition.ecouter (night, 1, true);
    EXPECT_TRUE (guitest::runUntil ([&] { return hote.isPlaying(); }, 20000)) << "the catalogue's preview did not play";
    EXPECT_TRUE (journal (serveur).contains ("GET\t/previews/night.wav"));
    nav.fermerTout();
    nav.ouvrir();
    nav.rereads.refreshMs = 1 << 30;

    // A link to a pack the list does not know yet: the catalogue is read again, and the sound
    // installs under its catalogue name with its id, not under the pack's file name.
    ASSERT_TRUE (serveur.ajouter (onlinetest::bonPaquet (apport.getChildFile ("gc-upload.ovakpack"), "3"), "Glass Choir"));
    const int avant = service.lecturesFinies();
    ASSERT_TRUE (nav.cloud.claimPack (serveur.url ("/packs/gc-upload.ovakpack")));
    EXPECT_EQ (nav.aInstaller, "");
    EXPECT_EQ (nav.cloud.pendingLink, serveur.url ("/packs/gc-upload.ovakpack"));
    const auto fichierRegistre = Produits::donnees().getChildFile ("sons-du-site.xml");
    const auto inscrit = [&] (const juce::String& nom)
    {
        juce::String id;
        if (const auto registre = juce::XmlDocument::parse (fichierRegistre))
            for (auto* e : registre->getChildIterator())
                if (e->getStringAttribute ("nom") == nom)
                    id = e->getStringAttribute ("id");
        return id;
    };
    ASSERT_TRUE (guitest::runUntil ([&] { return nav.cloud.pendingLink.isEmpty() && inscrit ("Glass Choir").isNotEmpty() && ! service.enCours ("Glass Choir"); },
                                    20000))
        << "not installed; reads " << service.lecturesFinies() - avant << "\n" << fichierRegistre.loadFileAsString();
    EXPECT_TRUE (guitest::runUntil ([&] { return nav.aInstaller.isEmpty(); }, 10000))   // claimed and loaded under its catalogue name
        << nav.aInstaller;
    EXPECT_TRUE (Produits::sousDossier ("Presets").getChildFile ("Glass Choir.xml").existsAsFile());
    juce::String id;
    for (const auto& item : service.listeDuSite())
        if (item.name == "Glass Choir")
            id = item.id;
    ASSERT_TRUE (id.isNotEmpty());
    EXPECT_EQ (inscrit ("Glass Choir"), id);
    // Nothing went in under the pack's file name, nor without an id.
    guitest::runFor (300);
    EXPECT_FALSE (Produits::sousDossier ("Presets").getChildFile ("gc-upload.xml").exists());
    EXPECT_EQ (inscrit ("gc-upload"), "");
    const auto registre = juce::XmlDocument::parse (fichierRegistre);
    ASSERT_NE (registre, nullptr);
    for (auto* e : registre->getChildIterator())
        EXPECT_TRUE (e->getStringAttribute ("id").isNotEmpty()) << e->toString();
    service.removeChangeListener (&reconstruit);
    nav.fermerTout();
    top.removeAllChildren();
}
