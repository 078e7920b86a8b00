// The sound browser on the front panel: the click on the sound's name opens it over the panel, it
// lists the presets folder, loads through the panel and closes with Escape; the played notes reach
// its sound card; and the batch pages and actions that open and drive it.
#include "instrument/FrontPanelSide.h"
#include "instrument/LiveReadings.h"
#include "support/EditorHarness.h"
#include "ui/front/FrontCanvas.h"
#include "instrument/EcouteHote.h"
#include "support/ServeurCatalogue.h"
#include "online/OnlineTest.h"
#include "ui/editor/FacadeEditor.h"
#include "ui/front/FacadeTactivane.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include "online/ClientSite.h"
#include <gtest/gtest.h>
#include "ui/editor/CatalogueNavigator.h"

namespace
{
juce::File freshPresets (const juce::StringArray& names)
{
    auto folder = Produits::sousDossier ("Presets");
    folder.deleteRecursively();
    folder.createDirectory();
    for (const auto& n : names)
        folder.getChildFile (n + ".xml").replaceWithText ("<OndavellPreset/>");
    guitest::deliveredSoundsHandled (ONDAVELL_APP_BINARY);
    return folder;
}

/** The point in the middle of the sound's name in the capsule (design coordinates). */
juce::Point<float> nameClick()
{
    const auto c = FrontCanvas::boite ("pr.capsule");
    return { c.getX() + 84.0f + (c.getWidth() - 144.0f) / 2.0f, c.getCentreY() };
}

/** The browser in a tree dump. Two components carry the name "navigateur" (the preset navigator
    and the browser); the browser's is the one with the read state. */
juce::var browserNode (const juce::var& node)
{
    if (node["name"].toString() == "navigateur" && node["props"].hasProperty ("etat"))
        return node;
    if (auto* kids = node["children"].getArray())
        for (const auto& k : *kids)
            if (auto found = browserNode (k); found.isObject())
                return found;
    return {};
}

int rowOf (NavigateurTactivane& nav, const juce::String& name)
{
    for (int r = 0; r < nav.lignes.size(); ++r)
        if (nav.sons[nav.lignes[r]].nom == name)
            return r;
    return -1;
}
} // namespace

TEST (FrontBrowser, NameClickOpensTheBrowserOverThePanelAndItLoadsThroughThePanel)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    PluginSettings::getSettingsFile().deleteFile();
    ASSERT_TRUE (ClientSite::rootSetting().isEmpty());   // the service never reaches the network here
    freshPresets ({ "Alpha", "Beta", "Gamma" });
    guitest::FacadeHarness h;
    auto& panel = h.panel();
    juce::StringArray loaded;
    panel.ouvrirPreset = [&loaded] (const juce::File& f) { loaded.add (f.getFileNameWithoutExtension()); };
    panel.allerA (0);
    auto& nav = *CatalogueNavigator::of (panel.getCatalogue());
    EXPECT_EQ (nav.hote, &FrontPanelSide (h.processor).auditionPlayer);
    EXPECT_FALSE (nav.isVisible());
    EXPECT_FALSE ((bool) nav.getProperties()["occupe"]) << "hidden, it holds no batch run";

    panel.getPointer().clickAt (nameClick());
    ASSERT_TRUE (nav.isVisible());
    EXPECT_EQ (nav.getBounds(), panel.getLocalBounds());
    EXPECT_EQ (panel.getChildren().getLast(), &nav) << "laid over every other child";
    EXPECT_EQ (nav.nomCourant(), "Alpha");
    EXPECT_EQ (nav.getNumRows(), 3);

    // The service's first read (no catalogue root: it fails at once) ends the busy mark.
    ASSERT_TRUE (guitest::runUntil ([&] { return panel.getCatalogue().getSiteSounds().premierTourFini(); }, 15000));
    ASSERT_TRUE (guitest::runUntil ([&] { return ! (bool) nav.getProperties()["occupe"]; }, 3000));
    EXPECT_EQ ((int) nav.getProperties()["etat"], 2);
    EXPECT_EQ ((int) nav.getProperties()["installes"], 3);

    // A click on a row loads that sound through the panel.
    const int r = rowOf (nav, "Gamma");
    ASSERT_GE (r, 0);
    nav.liste.updateContent();
    guitest::runFor (30);
    guitest::click (nav.liste, nav.liste.getRowPosition (r, true).getPosition() + juce::Point<int> (200, 20));
    EXPECT_EQ (loaded.joinIntoString (","), "Alpha,Gamma");
    EXPECT_EQ (panel.getSounds().fichierCourant().getFileNameWithoutExtension(), "Gamma");

    // Escape closes it; the panel shows again and the next click on the name opens it again.
    nav.fermerTout();
    EXPECT_FALSE (nav.isVisible());
    panel.getPointer().clickAt (nameClick());
    EXPECT_TRUE (nav.isVisible());
    EXPECT_EQ (nav.nomCourant(), "Gamma");
    nav.fermerTout();
}

TEST (FrontBrowser, PlayedNotesReachTheSoundCardOnlyWhileItShows)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    freshPresets ({ "Alpha" });
    guitest::FacadeHarness h;
    auto& panel = h.panel();
    panel.ouvrirPreset = [] (const juce::File&) {};
    panel.allerA (0);
    auto& nav = *CatalogueNavigator::of (panel.getCatalogue());
    auto& ch = LiveReadings (h.processor).mpeChannels;
    ch[1].note = 60; ch[1].pressure = 0.7f; ch[1].velocity = 1.0f; ch[1].pitchbend = 0.25f; ch[1].cc74 = 0.4f;
    panel.tick();
    panel.tick();
    EXPECT_FALSE (nav.jeuActif) << "closed, it is not fed";

    panel.openSounds();
    EXPECT_TRUE (nav.jeuActif);
    EXPECT_FLOAT_EQ (nav.jeuPression, 0.7f);
    EXPECT_FLOAT_EQ (nav.jeuGlisse, 12.0f);
    EXPECT_FLOAT_EQ (nav.jeuTimbre, 0.4f);
    ASSERT_EQ (nav.notesJouees.size(), 1);
    EXPECT_FLOAT_EQ (nav.notesJouees[0], 72.0f);

    // The card's ruler shows the held note: its strip differs from the one drawn without it.
    const auto held = guitest::paint (nav);
    const auto ruler = nav.zoneDuJeu.withTrimmedTop (22.0f).withHeight (20.0f).toNearestInt();
    ASSERT_FALSE (ruler.isEmpty());

    ch[1].note = -1;
    panel.tick();
    panel.tick();
    EXPECT_FALSE (nav.jeuActif);
    EXPECT_TRUE (nav.notesJouees.isEmpty());
    const auto released = guitest::paint (nav);
    int changed = 0;
    for (int y = ruler.getY(); y < ruler.getBottom(); ++y)
        for (int x = ruler.getX(); x < ruler.getRight(); ++x)
            changed += guitest::near (held.getPixelAt (x, y), released.getPixelAt (x, y), 8) ? 0 : 1;
    EXPECT_GT (changed, 4) << "the note's marker on the card's ruler";
    nav.fermerTout();
}

TEST (FrontBrowser, BatchPagesActionsAndProps)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    PluginSettings::getSettingsFile().deleteFile();
    const auto folder = freshPresets ({ "Warm Pad", "Cello Solo" });
    folder.getChildFile ("Warm Pad.pmeta").replaceWithText (R"(<PluginPresetMeta tags="pad, warm"/>)");

    auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "browser", "--do", "browser-search:cello" });
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_TRUE (r.out.contains ("browser-search: 1 sounds")) << r.out;
    EXPECT_EQ (guitest::treeNode (r.tree, "frontPanel")["props"]["son"].toString(), "Cello Solo");
    auto browser = browserNode (r.tree);
    ASSERT_TRUE (browser.isObject()) << r.out;
    EXPECT_EQ ((int) browser["props"]["sons"], 1);
    EXPECT_EQ ((int) browser["props"]["installes"], 2);
    EXPECT_EQ ((int) browser["props"]["etat"], 2);
    EXPECT_EQ (browser["props"]["source"].toString(), "All");
    EXPECT_FALSE ((bool) browser["props"]["occupe"]);

    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "browser/tags" });
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_TRUE ((bool) guitest::treeNode (browserNode (r.tree), "feuille")["visible"]) << r.out;

    // Refusals: a sound that is not there, one installed, a preview that does not exist, the
    // browser not open.
    struct Refusal { const char* page; const char* action; const char* text; };
    for (const auto& c : { Refusal { "browser", "browser-get:Nowhere", "no sound named \"Nowhere\"" },
                           Refusal { "browser", "browser-get:Warm Pad", "already installed" },
                           Refusal { "browser", "browser-play:Warm Pad", "has no preview" },
                           Refusal { "front", "browser-search:x", "needs the sound browser" } })
    {
        r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", c.page, "--do", c.action });
        EXPECT_EQ (r.code, 2) << c.action;
        EXPECT_TRUE (r.out.contains (c.text)) << c.action << ": " << r.out;
    }
    folder.deleteRecursively();
}

TEST (FrontBrowser, BatchGetInstallsACatalogueSoundFromTheLocalServerAndLoadsIt)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    PluginSettings::getSettingsFile().deleteFile();
    const auto folder = freshPresets ({ "Cello Solo" });
    Produits::sousDossier ("Samples").deleteRecursively();
    Produits::donnees().deleteRecursively();
    guitest::deliveredSoundsHandled (ONDAVELL_APP_BINARY);
    testsupport::ServeurCatalogue serveur;
    ASSERT_TRUE (serveur.pret());
    ASSERT_TRUE (serveur.ajouter (onlinetest::bonPaquet (serveur.dossier.getSiblingFile ("in/Warm.ovakpack")), "Warm Keys",
                                  { "--author", "Ana", "--description", "soft", "--tags", "keys" }));
    ASSERT_TRUE (ClientSite::setRoot (serveur.racine));

    // A new catalogue sound installs by itself at the first read; the browser waits for it.
    auto r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "browser" });
    ASSERT_EQ (r.code, 0) << r.out;
    ASSERT_TRUE (folder.getChildFile ("Warm Keys.xml").existsAsFile()) << r.out;
    EXPECT_EQ ((int) browserNode (r.tree)["props"]["installes"], 2);

    // Deleted by the user, it stays in the catalogue: GET installs it again.
    folder.getChildFile ("Warm Keys.xml").deleteFile();
    r = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "browser", "--do", "browser-get:Warm Keys" });
    ClientSite::setRoot ({});
    ASSERT_EQ (r.code, 0) << r.out;
    EXPECT_TRUE (r.out.contains ("browser-get: Warm Keys queued")) << r.out;
    EXPECT_TRUE (folder.getChildFile ("Warm Keys.xml").existsAsFile()) << r.out;
    const auto browser = browserNode (r.tree);
    EXPECT_EQ ((int) browser["props"]["etat"], 1);
    EXPECT_EQ ((int) browser["props"]["installes"], 2);
    EXPECT_EQ (browser["props"]["statut"].toString(), "");
    // The rebuild that finds it installed loads it through the panel.
    EXPECT_EQ (guitest::treeNode (r.tree, "frontPanel")["props"]["son"].toString(), "Warm Keys") << r.out;
    folder.deleteRecursively();
}

TEST (FrontBrowser, ACatalogueChangeListsTheFolderAgainAndPicksTheFirstSoundWhenNoneShows)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    const auto folder = freshPresets ({});
    guitest::FacadeHarness h;
    auto& panel = h.panel();
    juce::StringArray loaded;
    panel.ouvrirPreset = [&loaded] (const juce::File& f) { loaded.add (f.getFileNameWithoutExtension()); };
    panel.demarrer();
    EXPECT_EQ (panel.getSounds().nomDuSon(), "No preset");

    // The service installed a sound: its change message brings it in and the panel picks it.
    folder.getChildFile ("Fresh.xml").replaceWithText ("<OndavellPreset/>");
    panel.getCatalogue().getSiteSounds().sendChangeMessage();
    ASSERT_TRUE (guitest::runUntil ([&] { return loaded.size() == 1; }));
    EXPECT_EQ (loaded[0], "Fresh");
    EXPECT_EQ (panel.getSounds().nomDuSon(), "Fresh");

    // With a sound shown, a later change picks nothing.
    folder.getChildFile ("Another.xml").replaceWithText ("<OndavellPreset/>");
    panel.getCatalogue().getSiteSounds().sendChangeMessage();
    guitest::runFor (100);
    EXPECT_EQ (loaded.size(), 1);
    EXPECT_EQ (panel.getSounds().mesPresets().size(), 2);
    EXPECT_EQ (panel.getSounds().nomDuSon(), "Fresh");
    folder.deleteRecursively();
}
