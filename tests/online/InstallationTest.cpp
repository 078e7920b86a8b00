/*
 * Runs the whole installation path against a local catalogue server: packs are built and served,
 * the service reads the list, downloads, unpacks and writes presets, samples, covers and sidecars,
 * and the tests inspect the disk. One test follows successful sounds through installation,
 * deletion and a new request. The other feeds the service a table of bad packs, addresses and
 * names, and compares the folders before and after. Packs, faults and the list must be in place
 * before demarrer(), because the first round reads them at once.
 */
#include "OnlineTest.h"
#include "online/Installation.h"
#include "online/Registres.h"

using namespace onlinetest;

class InstallationTest : public OnlineTest {};

TEST_F (InstallationTest, ACatalogueSoundInstallsWithItsSamplesCoverAndSidecar)
{
    // The sound's folder name is taken: its samples go to a sibling.
    samples.getChildFile ("Warm Keys").createDirectory();
    // This pack carries its own sidecar, whose comment differs from the description given here, so
    // the checks below can tell which of the two was used.
    ASSERT_TRUE (serveur->ajouter (bonPaquet (serveur->dossier.getSiblingFile ("in/Warm.ovakpack")), "Warm Keys",
                                   { "--author", "Ana", "--description", "soft", "--tags", "keys" }));
    // The last argument leaves the sidecar out of the pack.
    ASSERT_TRUE (serveur->ajouter (bonPaquet (serveur->dossier.getSiblingFile ("in/Bare.ovakpack"), "1", false), "Bare",
                                   { "--author", "Ana", "--description", "plain", "--tags", "pad, dark" }));
    auto& s = demarrer();
    ASSERT_EQ (s.etat(), 1);

    const auto preset = presets.getChildFile ("Warm Keys.xml");
    ASSERT_TRUE (preset.existsAsFile()) << journalCopie().joinIntoString ("\n");
    auto doc = juce::parseXML (preset);
    // The pack's preset is written with ovakpackVersion="1", so its absence shows that installing
    // removes it. The incomplete mark was never in the pack and must not have been added.
    EXPECT_FALSE (doc->hasAttribute ("ovakpackVersion"));
    EXPECT_FALSE (doc->hasAttribute ("ovakpackIncomplete"));
    juce::StringArray fichiers;
    // Paths are collected in zone order: a.wav, b.wav, then a.wav again.
    for (auto* z : doc->getChildByName ("Layers")->getChildElement (0)->getChildByName ("ImportedZones")->getChildIterator())
        fichiers.add (z->getStringAttribute ("file"));
    ASSERT_EQ (fichiers.size(), 3);
    const auto dossier = juce::File (fichiers[0]).getParentDirectory();
    EXPECT_EQ (dossier.getParentDirectory(), samples);
    EXPECT_NE (dossier, samples.getChildFile ("Warm Keys"));
    // The zones name "/made/a.wav" and "C:\made\a.wav". Both must lead to the pack's
    // samples/a.wav, so Unix and Windows separators are both understood.
    EXPECT_EQ (fichiers[0], fichiers[2]);   // one copy for the two zones of a.wav
    EXPECT_EQ (juce::File (fichiers[1]).loadFileAsString(), "RIFF b 1");
    EXPECT_EQ (dossier.getNumberOfChildFiles (juce::File::findFiles), 2);
    EXPECT_TRUE (presets.getChildFile ("Images/Warm Keys.png").existsAsFile());
    // The pack's own comment wins over the catalogue's "soft".
    EXPECT_EQ (juce::parseXML (presets.getChildFile ("Warm Keys.pmeta"))->getStringAttribute ("comment"), "from the pack");

    // Without a sidecar in the pack, the catalogue's fields make it.
    auto fiche = juce::parseXML (presets.getChildFile ("Bare.pmeta"));
    ASSERT_NE (fiche, nullptr);
    EXPECT_EQ (fiche->getStringAttribute ("comment"), "plain");
    EXPECT_EQ (fiche->getStringAttribute ("tags"), "pad, dark");
    EXPECT_EQ (fiche->getStringAttribute ("designer"), "Ana");

    const auto r = Registres::lire (registre, "SonsDuSite");
    juce::String paquet;
    // Entry 0 of the list has to be Warm Keys, here and in the requests below.
    EXPECT_TRUE (Registres::installeParNous (r, s.listeDuSite()[0].id, paquet));
    EXPECT_EQ (paquet, s.listeDuSite()[0].packAt);
    // Nothing left in the download folder or the packs' store.
    for (const auto& f : contenu())
        EXPECT_FALSE (f.contains ("Downloads/") || f.contains ("Paquets/") || f.contains ("ovakpack_import")) << f;

    // A preset deleted by hand does not come back by itself; asked for, it does.
    preset.deleteFile();
    // Waits for the read and its synchronisation to end, so the missing preset is the result of a
    // full round and not of looking too early.
    relire();
    EXPECT_FALSE (preset.exists());
    installer (s.listeDuSite()[0]);
    EXPECT_TRUE (preset.existsAsFile());
    EXPECT_FALSE (s.aEchoue ("Warm Keys"));
    // Asked again while present (in another case): done at once, nothing downloaded.
    auto autre = s.listeDuSite()[0];
    // Changes a copy, not the service's list. The address names no pack made by this test, so a
    // download attempt would end as a failure and be seen below.
    autre.name = "warm keys";
    autre.downloadUrl = serveur->url ("/packs/none");
    installer (autre);
    EXPECT_FALSE (s.aEchoue ("warm keys"));
}

TEST_F (InstallationTest, EveryFailureLeavesNothingBehind)
{
    const auto packs = serveur->dossier.getChildFile ("packs");
    // A valid pack for the rows where the name or the address alone must cause the refusal.
    bonPaquet (packs.getChildFile ("good.ovakpack"));
    packs.getChildFile ("empty.ovakpack").replaceWithText ("");
    packs.getChildFile ("corrupt.ovakpack").replaceWithText ("this is not a pack at all");
    // Two zones but one sample in the archive: gone.wav is the one not found.
    paquet (packs.getChildFile ("missing.ovakpack"), { { "preset.xml", presetAvecZones ({ "/x/a.wav", "/x/gone.wav" }) },
                                                     { "samples/a.wav", "RIFF" } });
    // From the unpack folder, "samples/../.." climbs one level above it. The sample the zone needs
    // is present, so the path is the sole reason to refuse.
    paquet (packs.getChildFile ("escape.ovakpack"), { { "preset.xml", presetAvecZones ({ "/x/a.wav" }) },
                                                    { "samples/../../evil.wav", "RIFF" }, { "samples/a.wav", "RIFF" } });
    // The zone names an absolute path that usually exists on a Linux machine. It must still count
    // as missing, since samples come from the archive and not from the local disk.
    paquet (packs.getChildFile ("etc.ovakpack"), { { "preset.xml", presetAvecZones ({ "/etc/hostname" }) } });
    fauteSur ("/packs/cut", R"({"cut": 40, "body": ")" + juce::String::repeatedString ("x", 400) + "\"}");
    // States a length of 600000000 with a one-character body, so the limit is tested without
    // sending that much data.
    fauteSur ("/packs/huge", R"({"length": 600000000, "body": "x"})");
    fauteSur ("/packs/loop", R"({"redirect": "/packs/loop"})");

    // `raison` is a fragment to be found in the service's message, not the whole text.
    struct Cas { juce::String nom, url, raison; };
    const std::vector<Cas> cas {
        { "Absent", "{root}/packs/absent.ovakpack", "answered 404" },
        { "Empty", "{root}/packs/empty.ovakpack", "empty" },
        { "Corrupt", "{root}/packs/corrupt.ovakpack", "the pack was refused: the pack is damaged or was made with another key" },
        { "Missing", "{root}/packs/missing.ovakpack", "missing" },
        { "Cut", "{root}/packs/cut", "cut short" },
        { "Huge", "{root}/packs/huge", "too large" },
        { "Elsewhere", "http://localhost:1/packs/good.ovakpack", "outside the catalogue" },
        { "Local file", "file:///etc/hostname", "outside the catalogue" },
        { "Loop", "{root}/packs/loop", "too many redirects" },
        { "Escape", "{root}/packs/escape.ovakpack", "the pack was refused: the entry \"samples/../../evil.wav\" leaves the pack's folder" },
        { "Etc", "{root}/packs/etc.ovakpack", "missing" },
        { "..", "{root}/packs/good.ovakpack", "cannot be installed" },
        { ".x", "{root}/packs/good.ovakpack", "cannot be installed" },
        { "-x", "{root}/packs/good.ovakpack", "cannot be installed" },
        { juce::String::repeatedString ("n", 101), "{root}/packs/good.ovakpack", "cannot be installed" },
    };
    juce::Array<juce::var> items;
    for (const auto& c : cas)
    {
        // The var made below takes a reference to this object and frees it with the last one.
        auto* o = new juce::DynamicObject();
        o->setProperty ("id", c.nom);
        o->setProperty ("name", c.nom);
        o->setProperty ("downloadUrl", c.url);
        items.add (juce::var (o));
    }
    // The faults set above stay active: the fixture keeps them in one object and sends it whole
    // each time.
    servirListe (juce::JSON::toString (juce::var (items)));
    presets.createDirectory();
    samples.createDirectory();
    // Taken before the service starts, so any later difference comes from the service.
    const auto avant = contenu();

    auto& s = demarrer();
    ASSERT_EQ (s.etat(), 1);
    // Each sound is requested and awaited in turn, so no installation from this loop is still
    // running when the results are read.
    for (const auto& son : s.listeDuSite())
        installer (son);
    for (const auto& c : cas)
    {
        EXPECT_TRUE (s.aEchoue (c.nom)) << c.nom;
        EXPECT_TRUE (s.raison (c.nom).contains (c.raison)) << c.nom << " -> " << s.raison (c.nom);
    }
    // The listing includes folders, so an empty sample folder left by a failed attempt would also
    // show.
    EXPECT_EQ (contenu().joinIntoString ("\n"), avant.joinIntoString ("\n"));
    // Checked separately because contenu() lists the service's folders and not the home itself.
    EXPECT_FALSE (testsupport::testHome().getChildFile ("evil.wav").exists());

    // Asking again clears the failure until the new attempt ends.
    s.demander (s.listeDuSite()[0]);
    // The request above uses demander() and not installer(), which would wait for the end of the
    // attempt, when the failure is back.
    EXPECT_FALSE (s.aEchoue ("Absent"));
}
