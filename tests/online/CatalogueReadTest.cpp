/*
 * Lets the sound service read catalogues from a local server whose answers each test dictates, and
 * checks the list, the state and the reason that result. The state is 0 while a read is under way,
 * 1 after a list was read and 2 after a failure. An answer is always prepared before the service
 * starts or is asked to read again, and the test then waits for the read to end before it looks.
 * Destroying the service stops its thread, and the last test measures how long that takes.
 */
#include "OnlineTest.h"
#include "online/CatalogueJson.h"

using namespace onlinetest;

namespace
{
// Names in the order of the catalogue, which the comparisons below rely on.
juce::StringArray noms (const juce::Array<CloudPreset>& liste)
{
    juce::StringArray n;
    for (const auto& p : liste)
        n.add (p.name);
    return n;
}

// JSON nested exactly `niveaux` deep. The outer object, the presets array and the item make three
// levels, so the brackets supply the rest: 5 gives two pairs. The argument must be at least 4,
// because 3 would leave "x" without a value and the text would not be JSON.
juce::String imbrique (int niveaux)
{
    return "{\"presets\":[{\"name\":\"Deep\",\"x\":" + juce::String::repeatedString ("[", niveaux - 3)
         + juce::String::repeatedString ("]", niveaux - 3) + "}]}";
}
} // namespace

// Adds nothing to OnlineTest; it names the suite.
class CatalogueReadTest : public OnlineTest {};

// A list may be the answer itself or sit under "presets", "data" or "items", and "presets" wins
// over "items" if both are there. JSON of another shape, such as 42, is a successful read of an
// empty list: state 1, not a failure.
TEST_F (CatalogueReadTest, EveryShapeOfTheAnswerGivesItsList)
{
    // Two usable items and two that must be skipped: an object without a name and a bare number.
    const juce::String deux = "[{\"name\":\"A\"},{\"name\":\"B\"},{\"id\":7},3]";
    struct Cas { juce::String corps; juce::StringArray attendus; };
    const std::vector<Cas> cas {
        { "{\"presets\":" + deux + "}", { "A", "B" } },
        { "{\"data\":" + deux + "}", { "A", "B" } },
        { "{\"items\":" + deux + "}", { "A", "B" } },
        { deux, { "A", "B" } },
        { "{\"items\":[{\"name\":\"I\"}],\"presets\":[{\"name\":\"P\"}]}", { "P" } },
        { "{\"other\":" + deux + "}", {} },
        { "{\"presets\":{\"name\":\"A\"}}", {} },
        { "42", {} },
        { "[1,2,\"x\"]", {} },
        { imbrique (CatalogueJson::profondeurMaximale), { "Deep" } },
    };
    for (const auto& c : cas)
    {
        servirListe (c.corps);
        auto& s = demarrer();
        EXPECT_EQ (s.etat(), 1) << c.corps;
        EXPECT_EQ (noms (s.listeDuSite()), c.attendus) << c.corps;
        // Ends this service before the next list is served, so each case starts with an empty one.
        service.reset();
    }
}

// The first item takes the fallback for several fields: the number 12 becomes the text "12", the
// empty downloadUrl gives way to url, the missing author to soundDesigner, and the rating given as
// text still reads as 4. The second shows the reverse, an author that wins over the designer.
TEST_F (CatalogueReadTest, ItemFieldsFollowTheirFallbacks)
{
    servirListe (R"([{"id": 12, "name": " Soft Pad ", "soundDesigner": "Lea", "url": "{root}/packs/x", "downloadUrl": "",
                      "tags": ["pad", "soft"], "rating": "4", "packAt": "v2", "description": "warm",
                      "previews": [{"label": "one", "wavUrl": "{root}/previews/1.wav"}, {"label": "none"},
                                   {"label": "two", "wavUrl": "{root}/previews/2.wav"}]},
                     {"id": "b", "name": "Plain", "author": "Ana", "soundDesigner": "Lea", "tags": "a; b,c", "downloadUrl": "{root}/packs/y"}])");
    auto& s = demarrer();
    const auto liste = s.listeDuSite();
    ASSERT_EQ (liste.size(), 2);
    const auto& p = liste.getReference (0);
    EXPECT_EQ (p.id, "12");
    // The spaces are kept here; trimming is left to the code that compares names.
    EXPECT_EQ (p.name, " Soft Pad ");
    EXPECT_EQ (p.author, "Lea");
    EXPECT_EQ (p.downloadUrl, serveur->url ("/packs/x"));
    EXPECT_EQ (p.tags, "pad, soft");
    EXPECT_EQ (p.rating, 4);
    EXPECT_EQ (p.packAt, "v2");
    EXPECT_EQ (p.description, "warm");
    // The preview without a wavUrl is dropped, which moves "two" to index 1.
    ASSERT_EQ (p.previews.size(), 2);
    EXPECT_EQ (p.previews[0].label, "one");
    EXPECT_EQ (p.previews[1].wavUrl, serveur->url ("/previews/2.wav"));
    const auto& q = liste.getReference (1);
    EXPECT_EQ (q.author, "Ana");
    // Tags given as text are passed on unchanged, whereas an array is joined with commas.
    EXPECT_EQ (q.tags, "a; b,c");
    EXPECT_EQ (q.downloadUrl, serveur->url ("/packs/y"));
    EXPECT_EQ (q.rating, 0);
}

// Each fault runs on the same service, so the list "Kept" has to survive the whole series and not
// just one failure.
TEST_F (CatalogueReadTest, AFailedReadKeepsTheListAndSaysWhy)
{
    servirListe ("[{\"name\":\"Kept\"}]");
    auto& s = demarrer();
    ASSERT_EQ (s.etat(), 1);

    struct Cas { juce::String faute; juce::String raison; };
    // Some faults are lies about the size: a declared length of 9000000 is refused although two
    // bytes follow, and 50 for the same two bytes counts as cut short. The nested body is one
    // level deeper than the one accepted above, and the last redirect points to itself.
    const std::vector<Cas> cas {
        { R"({"status": 500, "body": "[{\"name\":\"Error page\"}]"})", "answered 500" },
        { R"({"status": 204, "body": ""})", "empty" },
        { R"({"body": "<html>not json</html>", "type": "text/html"})", "not JSON" },
        { "{\"body\": " + juce::JSON::toString (imbrique (CatalogueJson::profondeurMaximale + 1)) + "}", "nested too deeply" },
        { R"({"length": 9000000, "body": "[]"})", "too large" },
        { R"({"length": 50, "body": "[]"})", "cut short" },
        { R"({"redirect": "http://localhost:1/api/public/onda-presets"})", "outside the catalogue" },
        { R"({"redirect": "/api/public/onda-presets"})", "too many redirects" },
    };
    for (const auto& c : cas)
    {
        // Replaces the fault of the previous case before a new read is requested.
        fauteSur (ClientSite::cataloguePath, c.faute);
        const int avant = s.changementsAnnonces();
        relire();
        EXPECT_EQ (s.etat(), 2) << c.faute;
        EXPECT_TRUE (s.raisonLecture().contains (c.raison)) << c.faute << " -> " << s.raisonLecture();
        EXPECT_EQ (noms (s.listeDuSite()), juce::StringArray { "Kept" }) << c.faute;
        // One message for the request, one for the read's end.
        EXPECT_EQ (s.changementsAnnonces() - avant, 2) << c.faute;
    }

    // A redirect within the root is followed.
    fauteSur (ClientSite::cataloguePath, R"({"redirect": "/moved"})");
    // After the failures a good answer replaces the old list and brings the state back to 1.
    fauteSur ("/moved", R"({"body": "[{\"name\":\"Moved\"}]"})");
    relire();
    EXPECT_EQ (s.etat(), 1);
    EXPECT_EQ (noms (s.listeDuSite()), juce::StringArray { "Moved" });
}

TEST_F (CatalogueReadTest, RequestsChangeTheStateOnlyWhenAReadHasEnded)
{
    // A slow answer keeps the first read under way long enough to send requests during it.
    fauteSur (ClientSite::cataloguePath, R"({"rate": 10, "body": "[{\"name\":\"Slow\"}]"})");
    SonsDuSite s;
    s.attenteAuDepartMs = 0;
    s.lancer (presets, samples, registre);
    // The thread must be running with nothing announced yet; otherwise the checks below might look
    // at a service that had not started.
    ASSERT_TRUE (attendre ([&] { return s.changementsAnnonces() == 0 && s.isThreadRunning(); }));
    // State 0 while the first read is under way: neither request does anything.
    s.reessayer();
    s.rafraichir();
    EXPECT_EQ (s.etat(), 0);
    EXPECT_EQ (s.changementsAnnonces(), 0);
    ASSERT_TRUE (attendre ([&] { return s.etat() == 1; }));

    // rafraichir keeps the state and sends nothing; reessayer goes back to 0 and announces it.
    serveur->fautes ("{}");
    // Leaves time for an announcement still on its way from the first read, so that `avant`
    // includes it.
    juce::Thread::sleep (500);
    const int avant = s.changementsAnnonces();
    s.rafraichir();
    EXPECT_EQ (s.etat(), 1);
    EXPECT_EQ (s.changementsAnnonces(), avant);
    // Time for the refresh to end, which is when it announces itself.
    juce::Thread::sleep (1000);
    const int apres = s.changementsAnnonces();
    EXPECT_GT (apres, avant);   // the new read's end
    s.reessayer();
    EXPECT_EQ (s.etat(), 0);
    // Read straight after the call: the one extra change is the return to state 0, before the end
    // of the new read adds its own.
    EXPECT_EQ (s.changementsAnnonces(), apres + 1);
    ASSERT_TRUE (attendre ([&] { return s.etat() == 1; }));
}

TEST_F (CatalogueReadTest, NoRootAndAClosedPortFailWithTheirReason)
{
    struct Cas { juce::String racine; juce::String raison; };
    juce::StreamingSocket ferme;
    // Opens and closes a listener to learn a port number on which nobody is listening.
    ASSERT_TRUE (ferme.createListener (0, "127.0.0.1"));
    const int port = ferme.getBoundPort();
    ferme.close();
    for (const auto& c : { Cas { "", "No catalogue address is set." },
                           Cas { "http://127.0.0.1:" + juce::String (port), "no connection" },
                           Cas { "ftp://127.0.0.1", "not an http or https address" } })
    {
        // setRoot() accepts the empty and the ftp address too; it is the read that fails, with the
        // reason the player is shown.
        ASSERT_TRUE (ClientSite::setRoot (c.racine));
        const auto debut = juce::Time::getMillisecondCounter();
        SonsDuSite s;
        s.attenteAuDepartMs = 0;
        s.lancer (presets, samples, registre);
        ASSERT_TRUE (attendre ([&] { return s.etat() == 2; }, 16000)) << c.racine;
        // The counter is unsigned, so the difference stays right even if it wraps round to zero in
        // between.
        EXPECT_LT (juce::Time::getMillisecondCounter() - debut, 16000u);
        EXPECT_TRUE (s.raisonLecture().contains (c.raison)) << c.racine << " -> " << s.raisonLecture();
    }
}

TEST_F (CatalogueReadTest, StopsPromptlyInTheStartDelayAndInABlockedRead)
{
    {
        // The start delay keeps its default here. After 50 ms the thread is still waiting in it,
        // and destroying the service must wake it rather than sit the delay out.
        auto s = std::make_unique<SonsDuSite>();
        s->lancer (presets, samples, registre);
        juce::Thread::sleep (50);
        const auto debut = juce::Time::getMillisecondCounter();
        s.reset();
        EXPECT_LT (juce::Time::getMillisecondCounter() - debut, 200u);
    }
    // A read that trickles: the destructor cuts it well within its 10 s.
    fauteSur (ClientSite::cataloguePath, R"({"rate": 10, "body": ")" + juce::String::repeatedString ("x", 2000) + "\"}");
    auto s = std::make_unique<SonsDuSite>();
    s->attenteAuDepartMs = 0;
    s->lancer (presets, samples, registre);
    // Long enough for the read to have begun, so the destructor meets a thread that is busy
    // receiving.
    juce::Thread::sleep (500);
    const auto debut = juce::Time::getMillisecondCounter();
    s.reset();
    EXPECT_LT (juce::Time::getMillisecondCounter() - debut, 1500u);
}
