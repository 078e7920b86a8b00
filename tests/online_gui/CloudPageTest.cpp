// The real catalogue page in the browser's Cloud tab, on the local catalogue server: a script
// walks it through a pack link, a lookalike address, a data: page and a site page.
#include "support/GuiTestSupport.h"
#include "support/ServeurCatalogue.h"
#include "support/TestSupport.h"
#include "online/OnlineTest.h"
#include "core/system/SystemeFichiers.h"
#include "ui/online/NavigateurTactivane.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace
{
// Reads the log from disk at each call, so a condition polled by runUntil sees requests that came
// in since its last try.
juce::StringArray journal (const testsupport::ServeurCatalogue& s)
{
    return juce::StringArray::fromLines (s.dossier.getChildFile ("requests.log").loadFileAsString());
}

// Tells two clients of one server apart by the log line: with parLaVue true it counts lines that
// mention WebKit, with false those that do not. The same "GET\t/packs/" prefix thus answers both
// "did the page fetch it" and "did the service fetch it".
int compter (const juce::StringArray& lignes, const juce::String& debut, bool parLaVue)
{
    int n = 0;
    for (const auto& l : lignes)
        if (l.startsWith (debut) && l.contains ("WebKit") == parLaVue)
            ++n;
    return n;
}
} // namespace

TEST (CloudPage, LoadsTheSiteAndClaimsPacksOpensOthersOutsideAndDropsTheRest)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    ::setenv ("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);   // no GPU under Xvfb
    testsupport::ServeurCatalogue serveur;
    ASSERT_TRUE (onlinetest::surLeSiteLocal (serveur));
    onlinetest::bonPaquet (serveur.dossier.getChildFile ("packs/Glass Choir.ovakpack"));
    // As text this address begins with the site's root, but in a URL what stands before the @ is
    // user info, so its host is evil.example. A check that only compared prefixes would take it
    // for the site.
    const auto lookalike = serveur.racine + "@evil.example/x";
    // Each step schedules the next one before it navigates, so the script goes on when a
    // navigation is refused. /plugin/fin comes last because a page that really loads replaces this
    // one and ends its script.
    const juce::String page = R"(<!doctype html><html><body><h1>Sounds</h1><script>
var steps = ["{root}/packs/Glass%20Choir.ovakpack?v=3", ")" + lookalike + R"(", "data:text/html,<b>x</b>", "{root}/plugin/fin"];
var i = 0;
function next() { if (i < steps.length) { var u = steps[i++]; setTimeout(next, 400); window.location.href = u; } }
setTimeout(next, 300);
</script></body></html>)";
    juce::var fautes (new juce::DynamicObject());
    juce::var corps (new juce::DynamicObject());
    corps.getDynamicObject()->setProperty ("body", page);
    corps.getDynamicObject()->setProperty ("type", "text/html");
    fautes.getDynamicObject()->setProperty ("/plugin/presets", corps);
    serveur.fautes (juce::JSON::toString (fautes));

    juce::StringArray lances;
    // Commands are recorded here instead of run, so no real browser opens during the test.
    SystemeFichiers::installerLanceur ([&lances] (const juce::StringArray& a)
    {
        lances.add (a.joinIntoString (" "));
        return true;
    });

    SonsDuSite service;
    ASSERT_TRUE (onlinetest::demarrer (service));
    ASSERT_EQ (service.etat(), 1);

    juce::Component top;
    {
        NavigateurTactivane nav (service);
        nav.fichiers = [] { return Produits::sousDossier ("Presets").findChildFiles (juce::File::findFiles, false, "*.xml"); };
        top.addChildComponent (nav);
        guitest::TestWindow fenetre (top, 1000, 700);
        nav.setBounds (top.getLocalBounds());
        nav.ouvrir();
        nav.filtres.source = 2;
        // The source is written straight into the filters, so filtrer() has to run before the page
        // view and the hidden list can be checked.
        nav.filtrer();
        ASSERT_NE (nav.cloud.pageCloud, nullptr);
        EXPECT_TRUE (nav.cloud.pageCloud->isVisible());
        EXPECT_FALSE (nav.liste.isVisible());

        // The last step in the log means the three before it were tried, so the counts below are
        // read after the whole walk.
        const bool fini = guitest::runUntil ([&] { return compter (journal (serveur), "GET\t/plugin/fin", true) > 0; }, 30000);
        EXPECT_TRUE (fini) << journal (serveur).joinIntoString ("\n");
        // Exactly one load: neither the claimed link nor the refused addresses made the view fetch
        // its page again.
        EXPECT_EQ (compter (journal (serveur), "GET\t/plugin/presets", true), 1);
        // No item of the catalogue names this pack: the catalogue is read again, then the pack installs
        // from the link, under the name in it.
        EXPECT_TRUE (guitest::runUntil ([&] { return compter (journal (serveur), "GET\t/packs/", false) == 1; }, 10000));
        // The request is logged before the pack is unpacked, so the installed preset needs a wait
        // of its own.
        EXPECT_TRUE (guitest::runUntil ([] { return Produits::sousDossier ("Presets").getChildFile ("Glass Choir.xml").existsAsFile(); }, 10000));
        EXPECT_EQ (compter (journal (serveur), "GET\t/packs/", true), 0);
        // Of the four steps only the lookalike may go outside. This is an ASSERT because lances[0]
        // is read next.
        ASSERT_EQ (lances.size(), 1) << lances.joinIntoString ("\n");
        EXPECT_TRUE (lances[0].startsWith ("xdg-open ")) << lances[0];
        EXPECT_TRUE (lances[0].contains ("evil.example"));
        ASSERT_EQ (nav.cloud.pageCloud->droppedAddresses().size(), 1);
        EXPECT_TRUE (nav.cloud.pageCloud->droppedAddresses()[0].startsWith ("data:"));
        top.removeAllChildren();
    }
    // The recorder holds a reference to the local lances, so it must not stay installed once this
    // test returns.
    SystemeFichiers::installerLanceur ({});
}

// Follows the number of catalogue reads: the service's start makes 1, the first opening 2, and a
// reopening moments later leaves it at 2. After a failed read the reopening adds one without
// waiting.
TEST (CloudPage, OpeningAsksOneReadAMinuteButAtOnceAfterAFailure)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    testsupport::ServeurCatalogue serveur;
    ASSERT_TRUE (onlinetest::surLeSiteLocal (serveur));
    const auto lectures = [&serveur] { return compter (journal (serveur), juce::String ("GET\t") + ClientSite::cataloguePath, false); };

    SonsDuSite service;
    ASSERT_TRUE (onlinetest::demarrer (service));
    ASSERT_EQ (lectures(), 1);

    NavigateurTactivane nav (service);
    nav.fermer = [&nav] { nav.setVisible (false); };
    nav.ouvrir();
    // An empty status is waited for too, so the second read has ended, and not merely been asked,
    // when the browser closes.
    ASSERT_TRUE (guitest::runUntil ([&] { return lectures() == 2 && service.statut().isEmpty(); }, 10000));
    nav.fermerTout();
    nav.ouvrir();
    // A read that must not happen cannot be waited for, so the loop gets half a second in which an
    // unwanted one would reach the log.
    guitest::runFor (500);
    EXPECT_EQ (lectures(), 2);

    serveur.fautes (juce::String ("{\"") + ClientSite::cataloguePath + "\": {\"status\": 500, \"body\": \"down\"}}");
    service.reessayer();
    ASSERT_TRUE (guitest::runUntil ([&] { return service.etat() == 2; }, 10000));
    // Taken once the failed retry is over. Read earlier, the count could miss the retry, which
    // would then pass for the read made by the reopening.
    const int avant = lectures();
    nav.fermerTout();
    nav.ouvrir();
    EXPECT_TRUE (guitest::runUntil ([&] { return lectures() == avant + 1 && service.etat() == 2; }, 10000));
    nav.setSize (1000, 700);
    // Targets are laid down by painting, so the browser needs a size and a paint before cibles is
    // searched.
    guitest::paint (nav);
    bool retry = false;
    for (const auto& c : nav.cibles)
        retry = retry || (c.zone.getY() == 90.0f && c.action != nullptr);
    EXPECT_TRUE (retry);   // the information line offers Retry beside the reason
}

TEST (CloudPage, WithoutAnAddressTheBrowserOffersNoRetry)
{
    // No catalogue address: the read fails at once, and there is nothing to retry.
    ASSERT_TRUE (ClientSite::setRoot (""));
    SonsDuSite service;
    ASSERT_TRUE (onlinetest::demarrer (service));
    // Pins down which failure this is, so the missing Retry below is tied to the absent address
    // and not to a server that is down.
    ASSERT_EQ (service.raisonLecture(), ClientSite::noRootReason);

    NavigateurTactivane nav (service);
    nav.fermer = [&nav] { nav.setVisible (false); };
    nav.ouvrir();
    nav.setSize (1000, 700);
    guitest::paint (nav);
    for (const auto& c : nav.cibles)
        EXPECT_FALSE (c.zone.getY() == 90.0f && c.action != nullptr) << "a Retry on the information line";
}
