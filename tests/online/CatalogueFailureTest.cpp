/*
 * Checks what the sound service and the pack installer do when something goes wrong: packs that
 * are missing, altered, malformed or far too large once unpacked, and a server that fails or stays
 * silent. The service tests prepare a local server, start the service and then look at the presets
 * folder, the server's request log and the register file. That register outlives each service
 * object and carries the waits after a failure to the next start, which is how one test plays
 * several starts in a row. The pack tests skip the network and give files built on the spot to
 * Installation::installer, then compare the reason it reports and what is left on disk.
 */
#include "OnlineTest.h"
#include "online/Installation.h"
#include "online/Registres.h"
#include <cstring>

using namespace onlinetest;

namespace
{
// The packs requested from the server so far.
int paquetsDemandes (const testsupport::ServeurCatalogue& serveur)
{
    // Counted from the server's own log, so a request that ended in an error counts as well. That
    // is what makes it a measure of attempts rather than of installs.
    int n = 0;
    for (const auto& l : juce::StringArray::fromLines (serveur.dossier.getChildFile ("requests.log").loadFileAsString()))
        n += l.startsWith ("GET\t/packs/") ? 1 : 0;
    return n;
}

// A list of `n` sounds whose packs the server does not have ("Gone 1" ... "Gone n").
juce::String listeIntrouvable (int n)
{
    // Built as text because the server replaces {root} with its own address. The list is valid and
    // only the downloads fail.
    juce::StringArray items;
    for (int i = 1; i <= n; ++i)
        items.add ("{\"id\": \"g" + juce::String (i) + "\", \"name\": \"Gone " + juce::String (i)
                   + "\", \"downloadUrl\": \"{root}/packs/gone" + juce::String (i) + ".ovakpack\", \"packAt\": \"1\"}");
    return "{\"presets\": [" + items.joinIntoString (",") + "]}";
}

// Adds nothing to OnlineTest; it gives these tests a suite name of their own.
class CatalogueFailureTest : public OnlineTest {};
} // namespace

// Follows three starts over one register. With `borne` failures allowed per round, the requests
// for packs must total borne + 1, then 2 * borne + 1, then 3 * borne + 1, the extra one being the
// pack the player asked for.
TEST_F (CatalogueFailureTest, FiveHundredFailingSoundsCostABoundedNumberOfAttemptsPerStartWithABackOff)
{
    const auto voulu = serveur->dossier.getSiblingFile ("in/Wanted.ovakpack");
    bonPaquet (voulu);
    // Puts the pack on the server, after which the list is replaced by one that holds only failing
    // sounds. "Wanted" can therefore be installed only through the player's request, not by the
    // synchronisation.
    ASSERT_TRUE (serveur->ajouter (voulu, "Wanted"));
    servirListe (listeIntrouvable (500));

    // The player asks for a sound while the failing ones are tried: it is served between them.
    CloudPreset wanted;
    wanted.name = "Wanted";
    wanted.downloadUrl = serveur->url ("/packs/Wanted.ovakpack");
    // Set up by hand rather than through demarrer(), because the callback and the request must be
    // in place before lancer() starts the work.
    service = std::make_unique<SonsDuSite>();
    service->attenteAuDepartMs = 0;
    // The lock is needed because the messages arrive while the service is running and the test
    // copies the journal without stopping it.
    service->suivi = [this] (const juce::String& t) { const std::lock_guard<std::mutex> l (journalVerrou); journal.add (t); };
    service->demander (wanted);
    service->lancer (presets, samples, registre);
    ASSERT_TRUE (attendre ([this] { return service->premierTourFini(); })) << "the first run did not end";
    EXPECT_TRUE (presets.getChildFile ("Wanted.xml").existsAsFile());
    const auto j = journalCopie();
    // The request is announced before the second failing sound, so at most one of the 500 went
    // ahead of it.
    EXPECT_LT (j.indexOf ("Downloading Wanted..."), j.indexOf ("Downloading sounds 2 of 500...")) << j.joinIntoString ("\n");

    const int borne = Synchronisation::maxFailuresPerRound;
    EXPECT_EQ (paquetsDemandes (*serveur), borne + 1);
    auto r = Registres::lire (registre, "SonsDuSite");
    const auto echecs = Registres::noms (r, "echec");
    ASSERT_EQ (echecs.size(), borne);
    const auto note = r.getChildByAttribute ("nom", "Gone 1");
    ASSERT_NE (note, nullptr);
    EXPECT_EQ (note->getIntAttribute ("essais"), 1);
    // The first wait is one hour. Some time has passed since it was written, so what remains is a
    // little under the hour; the lower limit leaves five minutes for a slow run.
    const auto dans = juce::Time::fromISO8601 (note->getStringAttribute ("prochain")) - juce::Time::getCurrentTime();
    EXPECT_GT (dans.inMinutes(), 55.0);
    EXPECT_LE (dans.inHours(), 1.0);

    // The next start tries the next few, not the ones waiting for their back-off.
    service.reset();
    demarrer();
    // The second start adds exactly `borne` requests for sounds not tried before. "Gone 1" is
    // still waiting, so its count of attempts stays at 1.
    EXPECT_EQ (paquetsDemandes (*serveur), 2 * borne + 1);
    r = Registres::lire (registre, "SonsDuSite");
    EXPECT_EQ (Registres::noms (r, "echec").size(), 2 * borne);
    EXPECT_EQ (r.getChildByAttribute ("nom", "Gone 1")->getIntAttribute ("essais"), 1);

    // A back-off that has ended: tried again, counted, and the wait doubles.
    r.getChildByAttribute ("nom", "Gone 1")->setAttribute ("prochain", (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (1)).toISO8601 (true));
    Registres::ecrire (r, registre);
    service.reset();
    demarrer();
    r = Registres::lire (registre, "SonsDuSite");
    const auto again = r.getChildByAttribute ("nom", "Gone 1");
    EXPECT_EQ (again->getIntAttribute ("essais"), 2);
    EXPECT_NEAR ((juce::Time::fromISO8601 (again->getStringAttribute ("prochain")) - juce::Time::getCurrentTime()).inHours(), 2.0, 0.1);
    // The retried "Gone 1" takes one of the round's attempts and leaves borne - 1 for new sounds,
    // so a retry does not raise the limit.
    EXPECT_EQ (paquetsDemandes (*serveur), 3 * borne + 1);
    // The wait is 1 hour after one failure and 2 after two. Doubling on to the thirtieth would
    // give 2^29 hours, so it is capped at seven days.
    EXPECT_EQ (Synchronisation::waitAfterFailures (30).inDays(), 7.0);
}

// Two packs that differ in one point: "Swapped" has a checksum that no longer fits its file, "Old"
// has none to compare with. The first must be refused, the second installed.
TEST_F (CatalogueFailureTest, APackThatDoesNotMatchItsChecksumIsRefused)
{
    const auto in = serveur->dossier.getSiblingFile ("in");
    ASSERT_TRUE (serveur->ajouter (bonPaquet (in.getChildFile ("Swapped.ovakpack"), "1"), "Swapped"));
    // Changed on the server after it was listed: the catalogue's SHA-256 no longer matches.
    bonPaquet (serveur->dossier.getChildFile ("packs/Swapped.ovakpack"), "evil");
    // An older catalogue entry without a checksum still installs.
    ASSERT_TRUE (serveur->ajouter (bonPaquet (in.getChildFile ("Old.ovakpack"), "1"), "Old"));
    auto items = juce::JSON::parse (serveur->dossier.getChildFile ("catalogue.json"));
    // Index 1 is "Old", the second pack added.
    items[1].getDynamicObject()->removeProperty ("sha256");
    serveur->dossier.getChildFile ("catalogue.json").replaceWithText (juce::JSON::toString (items));

    auto& s = demarrer();
    // 64 hexadecimal digits are the 32 bytes of a SHA-256. This shows that "Swapped" was refused
    // with a checksum present and not for lack of one.
    EXPECT_EQ (s.listeDuSite()[0].sha256.length(), 64);
    EXPECT_FALSE (presets.getChildFile ("Swapped.xml").exists());
    EXPECT_EQ (s.raison ("Swapped"), "the pack does not match the catalogue's SHA-256");
    EXPECT_TRUE (presets.getChildFile ("Old.xml").existsAsFile());
    // Neither the refused download nor the installed one may leave a file or folder behind.
    EXPECT_TRUE (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".cache/Tactivane/Downloads")
                     .findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty());
}

TEST_F (CatalogueFailureTest, ARefusedPackNamesTheEntryAndTheRule)
{
    const auto dossier = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("refusals");
    // A valid preset shared by the cases whose fault lies elsewhere, so that each refusal comes
    // from the defect its case is about.
    const auto bon = presetAvecZones ({ "a.wav" });
    // One archive entry whose central directory says it holds 4 bytes while it holds 8.
    const auto menteur = [&]
    {
        auto f = paquet (dossier.getChildFile ("liar.ovakpack"), { { "preset.xml", bon }, { "samples/a.wav", "RIFFRIFF" } });
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        OvakpackFormat::detail::decryptInPlace (b);
        auto* octets = static_cast<juce::uint8*> (b.getData());
        // Looks for a central directory record by its signature and its name. Such a record has 46
        // fixed bytes before the name, and the unpacked size sits at offset 24; 13 is the length
        // of "samples/a.wav".
        for (size_t i = 0; i + 46 < b.getSize(); ++i)
            if (juce::ByteOrder::littleEndianInt (octets + i) == 0x02014b50
                && juce::String::fromUTF8 ((const char*) octets + i + 46, 13) == "samples/a.wav")
                {
                // Zip numbers are little-endian, so the value is swapped on a big-endian machine.
                // The copy goes through memcpy because a record may start at any byte and the
                // address need not be aligned for a 32-bit write.
                const juce::uint32 quatre = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 4);
                std::memcpy (octets + i + 24, &quatre, 4);
            }
        OvakpackFormat::detail::encryptInPlace (b);
        f.replaceWithData (b.getData(), b.getSize());
        return f;
    };
    std::vector<Entree> nombreuses { { "preset.xml", bon } };
    // The loop includes the limit itself: 4097 small entries plus preset.xml make the 4098 that
    // the message reports.
    for (int i = 0; i <= OvakpackFormat::entreesMaximales; ++i)
        nombreuses.push_back ({ "n/" + juce::String (i), "x" });

    struct Cas
    {
        const char* nom;
        juce::File paquet;
        juce::String raison;
    };
    const std::vector<Cas> cas {
        { "leaves the folder", paquet (dossier.getChildFile ("escape.ovakpack"), { { "preset.xml", bon }, { "../escape.wav", "x" } }),
          "the pack was refused: the entry \"../escape.wav\" leaves the pack's folder" },
        { "entry cap", paquet (dossier.getChildFile ("many.ovakpack"), nombreuses),
          "the pack was refused: the pack holds 4098 entries (at most 4096)" },
        { "sizes that lie", menteur(), "the pack was refused: the entry \"samples/a.wav\" holds more bytes than it declares" },
        { "not XML", paquet (dossier.getChildFile ("notxml.ovakpack"), { { "preset.xml", "<OndavellPreset" } }),
          "the pack was refused: its \"preset.xml\" is not readable XML" },
        { "another document", paquet (dossier.getChildFile ("other.ovakpack"), { { "preset.xml", "<Other/>" } }),
          "the pack was refused: its \"preset.xml\" is no OndavellPreset document" },
        { "no preset", paquet (dossier.getChildFile ("none.ovakpack"), { { "samples/a.wav", "x" } }),
          "the pack was refused: it has no \"preset.xml\"" },
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE (c.nom);
        juce::String raison;
        // A refusal returns an empty File and puts the reason in the last argument. The cases
        // share the name "Refused", so each one must leave no preset for the next to find.
        EXPECT_EQ (Installation::installer (c.paquet, "Refused", presets, samples, false, &raison), juce::File());
        EXPECT_EQ (raison, c.raison);
        EXPECT_FALSE (presets.getChildFile ("Refused.xml").exists());
    }
}

// The limit has to stop the unpacking before anything reaches the library, so the folders'
// contents are compared before and after.
TEST_F (CatalogueFailureTest, ASmallPackThatUnfoldsIntoAHugeFileWritesNothing)
{
    // 70 MiB of zeros deflate to about 70 KB: past what a pack of that size may unfold into.
    juce::MemoryBlock zeros ((size_t) 70 * 1024 * 1024, true);
    juce::ZipFile::Builder builder;
    const auto bon = presetAvecZones ({ "a.wav" });
    builder.addEntry (new juce::MemoryInputStream (bon.toRawUTF8(), bon.getNumBytesAsUTF8(), true), 6, "preset.xml", {});
    // Reads `zeros` in place, without the copy made for the preset text, to avoid holding 70 MiB
    // twice. The block must therefore stay alive until writeToStream() has finished, and is
    // released only after that.
    builder.addEntry (new juce::MemoryInputStream (zeros, false), 9, "samples/a.wav", {});
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    auto block = out.getMemoryBlock();
    zeros.reset();
    OvakpackFormat::detail::encryptInPlace (block);
    const auto bombe = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bomb/Zeros.ovakpack");
    bombe.getParentDirectory().createDirectory();
    bombe.replaceWithData (block.getData(), block.getSize());
    // Makes sure the pack really is small; otherwise the refusal below would say nothing about the
    // ratio between packed and unpacked size.
    ASSERT_LT (bombe.getSize(), 1024 * 1024);

    const auto avant = contenu();
    juce::String raison;
    EXPECT_EQ (Installation::installer (bombe, "Zeros", presets, samples, false, &raison), juce::File());
    EXPECT_TRUE (raison.startsWith ("the pack was refused: the entry \"samples/a.wav\" takes the unpacked size past 64.0 MiB")) << raison;
    EXPECT_EQ (contenu(), avant);
    // For a pack of 100 MiB the allowance is the overall maximum.
    EXPECT_EQ (OvakpackFormat::tailleDepliee (100 * 1024 * 1024), OvakpackFormat::tailleDeplieeMaximale);
}

TEST_F (CatalogueFailureTest, AServerThatTakesTheConnectionAndNeverAnswersSaysSo)
{
    // A listening socket nobody reads: the system accepts the connection, no answer ever comes.
    juce::StreamingSocket muet;
    // Port 0 lets the system choose a free one, which getBoundPort() then returns.
    ASSERT_TRUE (muet.createListener (0, "127.0.0.1"));
    ASSERT_TRUE (ClientSite::setRoot ("http://127.0.0.1:" + juce::String (muet.getBoundPort())));
    ClientSite client;
    const auto lecture = client.readCatalogue();
    EXPECT_FALSE (lecture.succeeded);
    EXPECT_EQ (lecture.reason, "the server did not answer");

    // A closed port is still "no connection".
    muet.close();
    ClientSite autre;
    EXPECT_EQ (autre.readCatalogue().reason, "no connection");
}

// State 2 means that the last read failed, state 1 that a list was read. The test goes from 2 to 1
// without calling for a new read itself.
TEST_F (CatalogueFailureTest, ADownloadThatSucceedsClearsTheFailedReadAndTheListIsReadAgain)
{
    // The list fails once: the browser says the cloud can't be reached.
    const auto voulu = serveur->dossier.getSiblingFile ("in/Wanted.ovakpack");
    bonPaquet (voulu);
    ASSERT_TRUE (serveur->ajouter (voulu, "Wanted"));
    fauteSur (ClientSite::cataloguePath, "{\"status\": 500, \"body\": \"down\"}");
    auto& s = demarrer();
    ASSERT_EQ (s.etat(), 2);
    EXPECT_TRUE (s.raisonLecture().isNotEmpty());

    // The site answers again and a sound comes down: the failed read no longer stands, and the
    // list is read again without the player asking.
    serveur->fautes ("{}");
    // Taken after the failed read has ended, so a higher count later can only come from a further
    // read.
    const int readsBefore = s.lecturesFinies();
    CloudPreset wanted;
    wanted.name = "Wanted";
    wanted.downloadUrl = serveur->url ("/packs/Wanted.ovakpack");
    installer (wanted);
    ASSERT_TRUE (presets.getChildFile ("Wanted.xml").existsAsFile());
    // Waited for and not checked at once, since the change of state follows the download in the
    // background.
    EXPECT_TRUE (attendre ([&s] { return s.etat() == 1; })) << "state " << s.etat();
    EXPECT_TRUE (s.raisonLecture().isEmpty()) << s.raisonLecture();
    EXPECT_TRUE (attendre ([&s, readsBefore] { return s.lecturesFinies() > readsBefore; })) << "no read after the download";
    // Checked again after the new read, which could have put the state back to 2 had it failed.
    EXPECT_EQ (s.etat(), 1);
}
