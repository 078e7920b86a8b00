// The delivered sounds go in pack by pack, whole or not at all: a full disk or a start killed in
// the middle leaves no cut file, no second copy of a sound, no delivered sound recorded as the
// player's own, and the next start with room finishes the install.
#include "OnlineTest.h"
#include "core/files/CheckedCopy.h"
#include "library/DemoTakes.h"
#include "online/Illustration.h"
#include "online/Installation.h"
#include "online/Registres.h"
#include "online/SonsLivres.h"
#include <sys/mount.h>

using namespace onlinetest;

namespace
{
constexpr int previewBytes = 100000;

/** Delivered packs with a sidecar and a large preview each (the preview takes the most room). */
juce::File deliver (const juce::StringArray& noms)
{
    const auto livres = testsupport::testHome().getChildFile ("delivered");
    livres.deleteRecursively();
    for (const auto& nom : noms)
    {
        bonPaquet (livres.getChildFile (nom + ".ovakpack"), "1", false);
        livres.getChildFile (nom + ".pmeta").replaceWithText ("<PluginPresetMeta comment=\"delivered " + nom + "\"/>");
        juce::MemoryBlock apercu ((size_t) previewBytes);
        apercu.fillWith ('w');
        livres.getChildFile (nom + "_take1_preview.wav").replaceWithData (apercu.getData(), apercu.getSize());
    }
    return livres;
}

struct Limite
{
    explicit Limite (juce::int64 n) { CheckedCopy::failAfterBytes (n); }
    ~Limite() { CheckedCopy::failAfterBytes (-1); }
};

/** The `etat` of each sound of the record, "nom=etat", in record order. */
juce::StringArray states (const juce::File& record)
{
    juce::StringArray r;
    const auto registre = Registres::lire (record, "SonsLivres");
    for (auto* e : registre.getChildIterator())
        r.add (e->getStringAttribute ("nom") + "=" + e->getStringAttribute ("etat"));
    return r;
}

/** What no install may leave: empty or hidden files and folders below the folders it writes,
    numbered second copies of a sound's folder, pack folders. */
juce::StringArray leftovers()
{
    juce::StringArray r;
    for (const auto& d : { Produits::sousDossier ("Presets"), Produits::sousDossier ("Samples"), Produits::sousDossier ("WAV_Preview"),
                           Produits::donnees().getChildFile ("Paquets") })
        for (const auto& f : d.findChildFiles (juce::File::findFilesAndDirectories, true))
            if (f.getFileName().startsWithChar ('.') || (f.existsAsFile() && f.getSize() == 0) || f.isAChildOf (Produits::donnees())
                || (f.isDirectory() && f.getFileName().endsWith ("2") && f.getSiblingFile (f.getFileName().dropLastCharacters (1)).isDirectory()))
                r.add (f.getFullPathName());
    return r;
}

/** True when the sound is in place whole: preset, both samples, sidecar and preview. */
bool entier (const juce::String& nom)
{
    const auto preset = Produits::sousDossier ("Presets").getChildFile (nom + ".xml");
    const auto samples = Produits::sousDossier ("Samples").getChildFile (nom);
    return premierSample (preset) == "RIFF a 1" && samples.getChildFile ("b.wav").loadFileAsString() == "RIFF b 1"
        && PluginPresetMeta::sidecarFor (preset).existsAsFile()
        && PresetPreviewRenderer::previewWavFileFor (preset, 0).getSize() == previewBytes;
}
} // namespace

class DeliveredInstallTest : public OnlineTest
{
protected:
    juce::File record = Produits::donnees().getChildFile ("sons-livres.xml");
};

TEST_F (DeliveredInstallTest, AFullDiskInstallsWholePacksOnlyAndTheNextStartFinishes)
{
    const auto livres = deliver ({ "Acid", "Bell", "Cello" });
    SonsLivres::Bilan bilan;
    // Each sound is recorded as soon as it is whole, not at the end of the run.
    juce::StringArray seenOnDisk;
    bilan.onInstalled = [&] (const juce::String& nom) { seenOnDisk.add (states (record).joinIntoString (",") + "|" + nom); };
    {
        // Room for the first pack and half the second one's preview.
        Limite diskFull (previewBytes + previewBytes / 2);
        EXPECT_EQ (SonsLivres::installerLesSonsLivres (livres, presets, samples, record, {}, &bilan), 1);
    }
    EXPECT_EQ (seenOnDisk, juce::StringArray { "Acid=installe|Acid" });
    EXPECT_EQ (states (record), juce::StringArray { "Acid=installe" });
    EXPECT_TRUE (entier ("Acid"));
    for (const auto* nom : { "Bell", "Cello" })
    {
        EXPECT_FALSE (presets.getChildFile (juce::String (nom) + ".xml").exists()) << nom;
        EXPECT_FALSE (samples.getChildFile (nom).exists()) << nom;
    }
    EXPECT_TRUE (leftovers().isEmpty()) << leftovers().joinIntoString ("\n");
    ASSERT_EQ (bilan.echecs.size(), 2) << bilan.echecs.joinIntoString ("\n");
    EXPECT_TRUE (bilan.echecs[0].startsWith ("Bell: ")) << bilan.echecs[0];
    EXPECT_TRUE (bilan.echecs[0].contains ("No space left on device")) << bilan.echecs[0];
    EXPECT_TRUE (bilan.avis().startsWith ("2 delivered sounds could not be installed (Bell: ")) << bilan.avis();
    EXPECT_EQ (bilan.resume(), "2 delivered sounds could not be installed: No space left on device");

    // The next start, with room: the two others go in, the first is left as it is.
    const auto acid = presets.getChildFile ("Acid.xml").loadFileAsString();
    SonsLivres::Bilan nextRun;
    EXPECT_EQ (SonsLivres::installerLesSonsLivres (livres, presets, samples, record, {}, &nextRun), 2);
    EXPECT_EQ (states (record), (juce::StringArray { "Acid=installe", "Bell=installe", "Cello=installe" }));
    for (const auto* nom : { "Acid", "Bell", "Cello" })
        EXPECT_TRUE (entier (nom)) << nom;
    EXPECT_EQ (presets.getChildFile ("Acid.xml").loadFileAsString(), acid);
    EXPECT_TRUE (leftovers().isEmpty()) << leftovers().joinIntoString ("\n");
    EXPECT_TRUE (nextRun.avis().isEmpty()) << nextRun.avis();
}

TEST_F (DeliveredInstallTest, ASoundIsRecordedWholeOnlyWithItsArtworkAndEveryFullDiskReasonSaysSo)
{
    // The disk fills up at each step in turn (the pack's unpacking, its files, the sound's own
    // copies, the cover, the sidecar, the preview): each reason says so, nothing is recorded, and
    // the cover's turn comes too.
    const auto livres = deliver ({ "Art" });
    bool coverTurn = false;
    int installed = 0;
    for (juce::int64 room = 0; room < 400000 && installed == 0; room += room < 2000 ? 24 : 50000)
    {
        SCOPED_TRACE (room);
        SonsLivres::Bilan bilan;
        {
            Limite diskFull (room);
            installed = SonsLivres::installerLesSonsLivres (livres, presets, samples, record, {}, &bilan);
        }
        if (installed > 0)
            break;
        ASSERT_EQ (bilan.echecs.size(), 1) << bilan.echecs.joinIntoString ("\n");
        EXPECT_TRUE (bilan.echecs[0].contains ("No space left on device")) << bilan.echecs[0];
        EXPECT_TRUE (bilan.refusedPacks.isEmpty()) << "a full disk is no damaged pack: " << bilan.echecs[0];
        EXPECT_TRUE (states (record).isEmpty()) << states (record).joinIntoString (",");
        EXPECT_FALSE (presets.getChildFile ("Art.xml").exists());
        EXPECT_EQ (Illustration::trouver (presets, "Art"), juce::File());
        EXPECT_TRUE (leftovers().isEmpty()) << leftovers().joinIntoString ("\n");
        coverTurn = coverTurn || bilan.echecs[0].startsWith ("Art: the artwork could not be stored: ");
    }
    EXPECT_TRUE (coverTurn) << "the disk never filled up at the cover";

    // With room, the sound goes in whole, with its cover.
    if (installed == 0)
        EXPECT_EQ (SonsLivres::installerLesSonsLivres (livres, presets, samples, record), 1);
    EXPECT_EQ (states (record), juce::StringArray { "Art=installe" });
    EXPECT_TRUE (entier ("Art"));
    EXPECT_TRUE (Illustration::lire (Illustration::trouver (presets, "Art")).isValid());
}

TEST_F (DeliveredInstallTest, ASoundRecordedWithoutItsArtworkIsCompletedAtTheNextStart)
{
    // As an earlier version left it after a full disk at the first start: the sound recorded
    // installed, its picture missing, no mark that the picture went in.
    const auto livres = deliver ({ "Art" });
    ASSERT_EQ (SonsLivres::installerLesSonsLivres (livres, presets, samples, record), 1);
    const auto cover = Illustration::trouver (presets, "Art");
    ASSERT_TRUE (Illustration::lire (cover).isValid());
    const auto coverBytes = cover.getSize();
    const auto unmark = [this]
    {
        auto kept = juce::parseXML (record);
        kept->getChildByAttribute ("nom", "Art")->removeAttribute ("illustration");
        ASSERT_TRUE (kept->writeTo (record));
    };
    const auto leftToInstall = [&]
    { return SonsLivres::anyLeftToInstall (livres, record, juce::File(), juce::File(), juce::File(), juce::File()); };
    EXPECT_FALSE (leftToInstall());
    ASSERT_TRUE (cover.deleteFile());
    unmark();
    const auto preset = presets.getChildFile ("Art.xml").loadFileAsString();
    EXPECT_TRUE (leftToInstall());

    // A start on a disk still full says so and leaves the sound for the next one.
    {
        SonsLivres::Bilan bilan;
        {
            Limite diskFull (0);
            EXPECT_EQ (SonsLivres::installerLesSonsLivres (livres, presets, samples, record, {}, &bilan), 0);
        }
        ASSERT_EQ (bilan.echecs.size(), 1) << bilan.echecs.joinIntoString ("\n");
        EXPECT_TRUE (bilan.echecs[0].startsWith ("Art: ")) << bilan.echecs[0];
        EXPECT_TRUE (bilan.echecs[0].contains ("No space left on device")) << bilan.echecs[0];
        EXPECT_EQ (Illustration::trouver (presets, "Art"), juce::File());
        EXPECT_TRUE (leftToInstall());
    }
    // The next start, with room, completes it; the sound itself is left as it is.
    SonsLivres::Bilan bilan;
    SonsLivres::installerLesSonsLivres (livres, presets, samples, record, {}, &bilan);
    EXPECT_TRUE (bilan.echecs.isEmpty()) << bilan.echecs.joinIntoString ("\n");
    EXPECT_TRUE (Illustration::lire (Illustration::trouver (presets, "Art")).isValid());
    EXPECT_EQ (Illustration::trouver (presets, "Art").getSize(), coverBytes);
    EXPECT_EQ (states (record), juce::StringArray { "Art=installe" });
    EXPECT_TRUE (entier ("Art"));
    EXPECT_EQ (presets.getChildFile ("Art.xml").loadFileAsString(), preset);
    EXPECT_TRUE (leftovers().isEmpty()) << leftovers().joinIntoString ("\n");
    EXPECT_FALSE (leftToInstall());

    // A sound the player removed since gets no picture back.
    Illustration::trouver (presets, "Art").deleteFile();
    presets.getChildFile ("Art.xml").deleteFile();
    unmark();
    EXPECT_EQ (SonsLivres::installerLesSonsLivres (livres, presets, samples, record), 0);
    EXPECT_EQ (Illustration::trouver (presets, "Art"), juce::File());
    EXPECT_FALSE (leftToInstall());
}

TEST_F (DeliveredInstallTest, ADamagedPackIsNamedAndTriedAgain)
{
    const auto livres = deliver ({ "Good" });
    livres.getChildFile ("Broken.ovakpack").replaceWithText ("not a pack");
    SonsLivres::Bilan bilan;
    EXPECT_EQ (SonsLivres::installerLesSonsLivres (livres, presets, samples, record, {}, &bilan), 1);
    EXPECT_EQ (bilan.refusedPacks, juce::StringArray { "Broken" });
    EXPECT_TRUE (bilan.resume().contains ("damaged: Broken")) << bilan.resume();
    EXPECT_EQ (states (record), juce::StringArray { "Good=installe" });
    EXPECT_TRUE (leftovers().isEmpty()) << leftovers().joinIntoString ("\n");
}

TEST_F (DeliveredInstallTest, WhatAKilledStartLeftIsClearedOrFinished)
{
    const auto livres = deliver ({ "Cut", "Moved", "Placed" });
    // "Moved" and "Placed" went in once; a kill is then staged at each step of an install.
    ASSERT_EQ (SonsLivres::installerLesSonsLivres (livres, presets, samples, record), 3);
    auto registre = Registres::lire (record, "SonsLivres");
    // Killed while copying: a hidden sample folder, the pack's folder and its mark, a cut preview.
    presets.getChildFile ("Cut.xml").deleteFile();
    PluginPresetMeta::sidecarFor (presets.getChildFile ("Cut.xml")).deleteFile();
    samples.getChildFile ("Cut").moveFileTo (samples.getChildFile (".Cut.installation"));
    registre.removeChildElement (registre.getChildByAttribute ("nom", "Cut"), true);
    const auto packsFolder = Produits::donnees().getChildFile ("Paquets");
    packsFolder.getChildFile ("Cut/a.wav").create();
    packsFolder.getChildFile (".Cut.installation").create();
    const auto apercu = PresetPreviewRenderer::previewWavFileFor (presets.getChildFile ("Cut.xml"), 0);
    apercu.moveFileTo (CheckedCopy::temporaryFor (apercu));
    // ... and while copying the artwork beside the presets.
    const auto artwork = presets.getChildFile ("Images/Cut.png");
    ASSERT_TRUE (artwork.getParentDirectory().createDirectory());
    ASSERT_TRUE (CheckedCopy::temporaryFor (artwork).replaceWithText ("half a picture"));
    // ... and while writing a sidecar: the framework's temporary name beside it.
    const auto cutSidecar = presets.getChildFile ("Placed_temp1a2b3c4d.pmeta");
    ASSERT_TRUE (cutSidecar.replaceWithText ("<PluginPresetMeta"));
    // Killed after the sample folder moved into place, before the preset did.
    presets.getChildFile ("Moved.xml").deleteFile();
    registre.getChildByAttribute ("nom", "Moved")->setAttribute ("etat", "installation");
    // Killed after the preset moved into place, before the preview was copied.
    PresetPreviewRenderer::previewWavFileFor (presets.getChildFile ("Placed.xml"), 0).deleteFile();
    registre.getChildByAttribute ("nom", "Placed")->setAttribute ("etat", "installation");
    ASSERT_TRUE (Registres::ecrire (registre, record));

    // The next start.
    Installation::reprendre (presets, samples);
    EXPECT_EQ (SonsLivres::installerLesSonsLivres (livres, presets, samples, record), 3);
    auto e = states (record);
    e.sort (false);
    EXPECT_EQ (e, (juce::StringArray { "Cut=installe", "Moved=installe", "Placed=installe" }));
    for (const auto* nom : { "Cut", "Moved", "Placed" })
        EXPECT_TRUE (entier (nom)) << nom;
    EXPECT_TRUE (leftovers().isEmpty()) << leftovers().joinIntoString ("\n");
    EXPECT_FALSE (packsFolder.getChildFile ("Cut").exists());
    EXPECT_FALSE (cutSidecar.exists());
}

TEST_F (DeliveredInstallTest, AKilledSyncIsFinishedByTheNext)
{
    // The application's own delivered sounds, installed by the service's command, killed once it
    // is well under way.
    const auto delivered = juce::File (ONDAVELL_SITE_BINARY).getSiblingFile ("Sons");
    const int packs = delivered.findChildFiles (juce::File::findFiles, false, "*.ovakpack").size();
    ASSERT_GT (packs, 10);
    juce::ChildProcess sync;
    ASSERT_TRUE (sync.start (juce::StringArray { ONDAVELL_SITE_BINARY, "sync" }, 0));
    EXPECT_TRUE (attendre ([&] { return states (record).size() >= 3 || ! sync.isRunning(); }, 60000));
    EXPECT_TRUE (sync.isRunning()) << "the install ended before the kill";
    sync.kill();
    sync.waitForProcessToFinish (10000);

    const auto again = testsupport::runProgram (ONDAVELL_SITE_BINARY, { "sync" }, 300000);
    EXPECT_EQ (again.exitCode, 0) << again.output;
    const auto e = states (record);
    EXPECT_EQ (e.size(), packs) << e.joinIntoString ("\n");
    for (const auto& s : e)
        EXPECT_TRUE (s.endsWith ("=installe")) << s;
    EXPECT_EQ (Produits::sousDossier ("Presets").findChildFiles (juce::File::findFiles, false, "*.xml").size(), packs);
    EXPECT_TRUE (leftovers().isEmpty()) << leftovers().joinIntoString ("\n");
}

TEST_F (DeliveredInstallTest, AFullMemoryDiskThenRoomInstallsEverythingWhole)
{
    const auto home = testsupport::testHome().getChildFile ("small-home");
    home.deleteRecursively();
    home.createDirectory();
    if (::mount ("tmpfs", home.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=20m") != 0)
        GTEST_SKIP() << "no tmpfs could be mounted here (" << std::strerror (errno) << "); the write limit test stands for it";
    const auto env = [&] (const juce::StringArray& args)
    {
        juce::StringArray c { "/usr/bin/env", "HOME=" + home.getFullPathName(), ONDAVELL_SITE_BINARY };
        c.addArray (args);
        return c;
    };
    ASSERT_EQ (testsupport::runProgram (env ({ "root", serveur->racine })).exitCode, 0);
    const auto full = testsupport::runProgramErrors (env ({ "sync" }), 300000);
    EXPECT_NE (full.exitCode, 0);
    EXPECT_TRUE (full.output.contains ("could not be installed")) << full.output;

    const auto kept = home.getChildFile ("Documents/Tactivane");
    const auto cut = [&]
    {
        juce::StringArray r;
        for (const auto& f : kept.findChildFiles (juce::File::findFiles, true))
            if (f.getSize() == 0 || f.getFileName().startsWithChar ('.'))
                r.add (f.getFullPathName());
        return r;
    };
    EXPECT_TRUE (cut().isEmpty()) << cut().joinIntoString ("\n");
    const auto packsFolder = home.getChildFile (".config/Tactivane/Paquets");
    EXPECT_TRUE (packsFolder.findChildFiles (juce::File::findFilesAndDirectories, false).isEmpty());

    EXPECT_EQ (::mount ("tmpfs", home.getFullPathName().toRawUTF8(), "tmpfs", MS_REMOUNT, "size=600m"), 0);
    const auto room = testsupport::runProgram (env ({ "sync" }), 300000);
    EXPECT_EQ (room.exitCode, 0) << room.output;
    EXPECT_TRUE (cut().isEmpty()) << cut().joinIntoString ("\n");
    EXPECT_TRUE (packsFolder.findChildFiles (juce::File::findFilesAndDirectories, false).isEmpty());
    EXPECT_FALSE (home.getChildFile (".config/Tactivane/sons-livres.xml").loadFileAsString().contains ("\"local\""));
    const auto delivered = juce::File (ONDAVELL_SITE_BINARY).getSiblingFile ("Sons");
    EXPECT_EQ (kept.getChildFile ("Presets").findChildFiles (juce::File::findFiles, false, "*.xml").size(),
               delivered.findChildFiles (juce::File::findFiles, false, "*.ovakpack").size());
    for (const auto& chain : juce::File (ONDAVELL_SITE_BINARY).getSiblingFile ("FX Chains").findChildFiles (juce::File::findFiles, false, "*.fxchain"))
        EXPECT_EQ (kept.getChildFile ("FX Chains").getChildFile (chain.getFileName()).getSize(), chain.getSize()) << chain.getFileName();
    const auto dna = juce::File (ONDAVELL_SITE_BINARY).getSiblingFile ("DNA");
    for (const auto& f : dna.findChildFiles (juce::File::findFiles, true))
        EXPECT_EQ (kept.getChildFile ("DNA").getChildFile (f.getRelativePathFrom (dna)).getSize(), f.getSize()) << f.getFullPathName();
    ::umount2 (home.getFullPathName().toRawUTF8(), MNT_DETACH);
}
