// The tables tree: install of the built-in archives, marker, migration and name resolution.
#include "engines/synth/InstallationTables.h"
#include "engines/synth/MigrationTables.h"
#include "engines/synth/TablesMaison.h"
#include "engines/synth/Wavetable.h"
#include "support/TestSupport.h"
#include "wavetables/TablesTestUtils.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace
{
using namespace tablestest;

/** Every test starts from a user account without any tables tree, old or new. */
class TablesTree : public ::testing::Test
{
protected:
    // The fixture resets disk state because the roots are fixed paths shared by all tests using
    // it. The old root must go too: installer() also migrates, so a leftover old tree would be
    // moved into the next test's new one.
    void SetUp() override
    {
        TablesMaison::racine().deleteRecursively();
        TablesMaison::ancienneRacine().deleteRecursively();
    }
    juce::File R() const { return TablesMaison::racine(); }
    juce::File kestruma() const { return R().getChildFile ("KESTRUMA"); }
};

/** The WAV entry names of the embedded archives, read straight from the archives. */
juce::StringArray embeddedEntries()
{
    // Keeps each entry's folder prefix, such as "Aggressive/Fold Drive.wav", so a name can be
    // passed straight to kestruma().getChildFile() to find the installed copy.
    juce::StringArray names;
    for (const auto& a : InstallationTables::embeddedArchives())
    {
        // The false argument makes the stream read the archive bytes in place instead of copying
        // them, so they must outlive the zip. The true argument hands the stream to the ZipFile,
        // which deletes it.
        juce::ZipFile zip (new juce::MemoryInputStream (a.donnees, a.taille, false), true);
        for (int i = 0; i < zip.getNumEntries(); ++i)
            if (zip.getEntry (i)->filename.endsWithIgnoreCase (".wav"))
                names.add (zip.getEntry (i)->filename);
    }
    return names;
}

TEST_F (TablesTree, FirstInstallUnpacksBothArchivesAndWritesTheMarker)
{
    const auto archives = InstallationTables::embeddedArchives();
    // Fatal on purpose, since the next lines index both elements. The order matters as well: the
    // gain test below takes element 0 and looks up its index and "Pulse Canyon.wav" there.
    ASSERT_EQ (archives.size(), 2u);
    EXPECT_EQ (archives[0].nom, "KESTRUMATables.zip");
    EXPECT_EQ (archives[1].nom, "KESTRUMATables-aggressive.zip");

    ASSERT_TRUE (TablesMaison::installer());
    EXPECT_TRUE (R().getChildFile ("User").isDirectory());
    // The marker holds the signature of the whole archive set, so changing an embedded archive
    // list changes what an up-to-date install must contain.
    EXPECT_EQ (kestruma().getChildFile (".paquet").loadFileAsString(), InstallationTables::signature (archives));

    const auto names = embeddedEntries();
    // Without a minimum, an empty list would let the loop below pass without checking a single
    // table.
    EXPECT_GE (names.size(), 20);
    bool sawAggressive = false;
    for (const auto& n : names)
    {
        const auto f = kestruma().getChildFile (n);
        ASSERT_TRUE (f.existsAsFile()) << n;
        sawAggressive |= n.startsWith ("Aggressive/");
        const auto info = readWav (f);
        EXPECT_EQ (info.channels, 1) << n;
        EXPECT_EQ (info.bits, 32) << n;
        EXPECT_TRUE (info.floatingPoint) << n;
        // Tables are whole frames of 2048 samples. An empty file would also satisfy this remainder
        // test, but its peak of zero fails the magnitude check that follows.
        EXPECT_EQ (info.samples.getNumSamples() % 2048, 0) << n;
        EXPECT_GT (info.samples.getMagnitude (0, info.samples.getNumSamples()), 0.05f) << n;

        Wavetable table;
        juce::String error;
        ASSERT_TRUE (table.loadFromFile (f, error)) << n << ": " << error;
        EXPECT_EQ (table.numFrames, info.samples.getNumSamples() / 2048) << n;
        // Spectral data is expected exactly for 2 to 64 frames. A file of 8192 samples has 4
        // frames and must have it; a single frame of 2048 samples, or a table of 65 frames, must
        // not.
        EXPECT_EQ (table.spectralCount > 0, table.numFrames >= 2 && table.numFrames <= 64) << n;
    }
    EXPECT_TRUE (sawAggressive);
    EXPECT_TRUE (kestruma().getChildFile ("Aggressive/Fold Drive.wav").existsAsFile());
}

TEST_F (TablesTree, InstalledTableIsTheArchivedTableTimesItsIndexGain)
{
    ASSERT_TRUE (TablesMaison::installer());
    // Copied by value because embeddedArchives() returns a temporary here; a reference to its
    // first element would dangle after this statement.
    const auto a = InstallationTables::embeddedArchives()[0];
    juce::ZipFile zip (new juce::MemoryInputStream (a.donnees, a.taille, false), true);
    std::unique_ptr<juce::InputStream> idx (zip.createStreamForEntry (zip.getIndexOfFileName ("index.json")));
    const auto index = juce::JSON::parse (idx->readEntireStreamAsString());
    const double gain = index.getProperty ("Pulse Canyon.wav", juce::var()).operator double();
    // A name missing from the index falls back to a void var, which converts to 0.0, so this also
    // stops the test when the entry has no gain.
    ASSERT_GT (gain, 0.0);

    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (zip.getIndexOfFileName ("Pulse Canyon.wav")));
    juce::MemoryBlock bytes;
    in->readIntoMemoryBlock (bytes);
    const auto archived = readWav (bytes);
    EXPECT_EQ (archived.bits, 16);
    EXPECT_EQ (archived.rate, 44100.0);

    const auto installed = readWav (kestruma().getChildFile ("Pulse Canyon.wav"));
    // The loop indexes both buffers with the installed length, so unequal lengths must end the
    // test first.
    ASSERT_EQ (installed.samples.getNumSamples(), archived.samples.getNumSamples());
    // The step of 97 shares no factor with 2048, so the probes land at shifting positions within
    // the frames. The 1e-6 tolerance is finer than half a 16-bit step, about 1.5e-5, so a result
    // rounded back to 16 bits would fail.
    for (int i = 0; i < installed.samples.getNumSamples(); i += 97)
        ASSERT_NEAR (installed.samples.getSample (0, i), archived.samples.getSample (0, i) * gain, 1e-6);
}

TEST_F (TablesTree, CurrentMarkerWritesNothingAndAChangedMarkerReinstalls)
{
    ASSERT_TRUE (TablesMaison::installer());
    const auto table = kestruma().getChildFile ("Four Shapes.wav");
    const auto marker = kestruma().getChildFile (".paquet");
    // The missing table serves as a probe: it comes back only if an install really unpacks, while
    // the marker is left intact.
    ASSERT_TRUE (table.deleteFile());

    ASSERT_TRUE (TablesMaison::installer());
    EXPECT_FALSE (table.exists()) << "an install with a current marker wrote a table";

    auto text = marker.loadFileAsString();
    // Swaps the first character for one that is certain to differ: X becomes Y, anything else
    // becomes X. The marker then no longer matches the signature.
    text = text.replaceSection (0, 1, text[0] == 'X' ? "Y" : "X");
    ASSERT_TRUE (marker.replaceWithText (text));
    ASSERT_TRUE (TablesMaison::installer());
    EXPECT_TRUE (table.existsAsFile());
    // The reinstall must also rewrite the marker; otherwise every later call would unpack again.
    EXPECT_EQ (marker.loadFileAsString(), InstallationTables::signature (InstallationTables::embeddedArchives()));
}

TEST_F (TablesTree, ConcurrentInstallsRunOneAfterTheOther)
{
    std::atomic<int> ok { 0 };
    std::vector<std::thread> threads;
    // The four calls race on an empty tree, and each must report success whether it unpacked the
    // tables or arrived after another call had. The counter is atomic because the threads all add
    // to it.
    for (int i = 0; i < 4; ++i)
        threads.emplace_back ([&ok] { ok += TablesMaison::installer() ? 1 : 0; });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ (ok.load(), 4);
    for (const auto& n : embeddedEntries())
        EXPECT_TRUE (kestruma().getChildFile (n).existsAsFile()) << n;
    // Searches all subfolders for leftover temporary files. The match is on lowercase text
    // anywhere in the file name, so a built-in table whose name contains "temp" would fail here
    // too.
    for (const auto& f : R().findChildFiles (juce::File::findFiles, true, "*"))
        EXPECT_FALSE (f.getFileName().contains ("tmp") || f.getFileName().contains ("temp")) << f.getFullPathName();
}

TEST_F (TablesTree, InstallLeavesTheUsersOwnFilesAlone)
{
    const auto mine = kestruma().getChildFile ("My Own.wav");
    const auto user = R().getChildFile ("User/Keep.wav");
    // Written before the install, so the KESTRUMA folder already exists but has no marker. The
    // install must unpack around a file that no archive lists rather than empty the folder first.
    writeTone (mine, 2048, 0.5f);
    writeTone (user, 2048, 0.5f);
    ASSERT_TRUE (TablesMaison::installer());
    EXPECT_NEAR (readWav (mine).samples.getMagnitude (0, 0, 2048), 0.5f, 1e-3f);
    EXPECT_NEAR (readWav (user).samples.getMagnitude (0, 0, 2048), 0.5f, 1e-3f);
}

// ---- archives made by the test: gains, bad index, bad entries, names that would leave the folder

class OwnArchives : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = testsupport::testHome().getChildFile ("own-archives");
        root.deleteRecursively();
    }
    // The archive descriptor holds only a pointer and a size into the block, so the block must
    // live until the call returns. A temporary from makeZip passed as the argument does.
    bool install (const juce::MemoryBlock& zip, const juce::String& name = "KESTRUMATables-test.zip")
    {
        return InstallationTables::installer ({ ArchiveTables { name, zip.getData(), zip.getSize() } }, root);
    }
    juce::File kestruma() const { return root.getChildFile ("KESTRUMA"); }
    juce::File root;
};

TEST_F (OwnArchives, GainFromIndexAndUnityWhenAbsent)
{
    // Half.wav should peak at 0.8 * 0.5 = 0.4, and Plain.wav, absent from the index, stays at 0.8.
    // Odd.wav has text for a gain: plain conversion to a number would give 0 and silence it, so it
    // must count as unity. The upper-case extension is accepted, and the text file is ignored
    // without failing the install.
    const auto zip = makeZip ({ { "index.json", text (R"({"Half.wav": 0.5, "Odd.wav": "loud"})") },
                                { "Half.wav", wav16 (4096, 0.8f) },
                                { "Plain.wav", wav16 (4096, 0.8f) },
                                { "Odd.wav", wav16 (2048, 0.8f) },
                                { "Sub/Deep.WAV", wav16 (2048, 0.8f) },
                                { "notes.txt", text ("not a table") } });
    ASSERT_TRUE (install (zip));
    EXPECT_NEAR (readWav (kestruma().getChildFile ("Half.wav")).samples.getMagnitude (0, 0, 4096), 0.4f, 1e-3f);
    EXPECT_NEAR (readWav (kestruma().getChildFile ("Plain.wav")).samples.getMagnitude (0, 0, 4096), 0.8f, 1e-3f);
    EXPECT_NEAR (readWav (kestruma().getChildFile ("Odd.wav")).samples.getMagnitude (0, 0, 2048), 0.8f, 1e-3f);
    EXPECT_TRUE (kestruma().getChildFile ("Sub/Deep.WAV").existsAsFile());
    EXPECT_FALSE (kestruma().getChildFile ("notes.txt").exists());
    EXPECT_FALSE (kestruma().getChildFile ("Half.wav.tmp").exists());
    EXPECT_TRUE (kestruma().getChildFile (".paquet").existsAsFile());
}

TEST_F (OwnArchives, MissingOrMalformedIndexInstallsNothingAndKeepsTheMarkerUnwritten)
{
    // The empty string stands for an archive with no index.json at all. "[1, 2]" is valid JSON but
    // not an object, so a successful parse alone is not enough to accept an index.
    for (const auto& index : { juce::String(), juce::String ("[1, 2]"), juce::String ("{ broken") })
    {
        // SetUp runs once per test, not once per case, so each case clears the folder itself to
        // keep files from an earlier one out of its checks.
        root.deleteRecursively();
        std::vector<std::pair<juce::String, juce::MemoryBlock>> entries { { "A.wav", wav16 (2048, 0.5f) } };
        if (index.isNotEmpty())
            entries.push_back ({ "index.json", text (index) });
        EXPECT_FALSE (install (makeZip (entries))) << index;
        EXPECT_FALSE (kestruma().getChildFile ("A.wav").exists()) << index;
        EXPECT_FALSE (kestruma().getChildFile (".paquet").exists()) << index;
    }
}

TEST_F (OwnArchives, UnreadableEntryIsSkippedAndTheInstallRetriedNextTime)
{
    // Broken.wav is listed ahead of Good.wav, so finding Good.wav installed shows that one bad
    // entry does not end the unpacking.
    const auto zip = makeZip ({ { "index.json", text ("{}") },
                                { "Broken.wav", text ("RIFF but not really a wave file") },
                                { "Good.wav", wav16 (2048, 0.5f) } });
    EXPECT_FALSE (install (zip));
    EXPECT_TRUE (kestruma().getChildFile ("Good.wav").existsAsFile());
    EXPECT_FALSE (kestruma().getChildFile ("Broken.wav").exists());
    // Leaving the marker out is what makes the next call try again, as a current marker would make
    // it return without writing.
    EXPECT_FALSE (kestruma().getChildFile (".paquet").exists());

    ASSERT_TRUE (kestruma().getChildFile ("Good.wav").deleteFile());
    // Still false, because Broken.wav fails again; Good.wav reappearing is the evidence that the
    // unpacking was repeated.
    EXPECT_FALSE (install (zip));
    EXPECT_TRUE (kestruma().getChildFile ("Good.wav").existsAsFile()) << "the second call did not retry";
}

TEST_F (OwnArchives, EntryNamesThatLeaveTheFolderAreNeverWritten)
{
    // Both names with ".." would resolve to the parent of KESTRUMA, which is root. The absolute
    // name matters because getChildFile() returns an absolute path as it is, ignoring the folder
    // it was called on.
    const auto zip = makeZip ({ { "index.json", text ("{}") },
                                { "../Escaped.wav", wav16 (2048, 0.5f) },
                                { "Sub/../../Escaped2.wav", wav16 (2048, 0.5f) },
                                { "/tmp/ondavell-absolute.wav", wav16 (2048, 0.5f) },
                                { "Good.wav", wav16 (2048, 0.5f) } });
    // Refused names do not count as failures, unlike an unreadable table: the install still
    // succeeds.
    EXPECT_TRUE (install (zip));
    EXPECT_TRUE (kestruma().getChildFile ("Good.wav").existsAsFile());
    EXPECT_FALSE (root.getChildFile ("Escaped.wav").exists());
    EXPECT_FALSE (root.getChildFile ("Escaped2.wav").exists());
    EXPECT_FALSE (juce::File ("/tmp/ondavell-absolute.wav").exists());
}

TEST (EntryPaths, OnlyPlainNamePartsResolveInsideTheFolder)
{
    const juce::File dir ("/base/KESTRUMA");
    struct Case { const char* name; const char* expected; };
    // An empty expected string stands for juce::File(), the refusal result. Names are judged part
    // by part, so "a/./x.wav" and "a//x.wav" are refused even though they would resolve inside the
    // folder. In "\x01name" the escape ends at the n; a following digit or letter from a to f
    // would be absorbed into it.
    const Case cases[] = {
        { "Air Pocket.wav", "/base/KESTRUMA/Air Pocket.wav" },
        { "Aggressive/Fold Drive.wav", "/base/KESTRUMA/Aggressive/Fold Drive.wav" },
        { "../x.wav", "" }, { "a/../../x.wav", "" }, { "a/./x.wav", "" }, { "/abs.wav", "" },
        { "a//x.wav", "" }, { "a\\x.wav", "" }, { "c:x.wav", "" }, { "", "" }, { "..", "" },
        { "bad\x01name.wav", "" },
    };
    for (const auto& c : cases)
    {
        const auto f = InstallationTables::entryPath (dir, c.name);
        EXPECT_EQ (f == juce::File() ? juce::String() : f.getFullPathName(), juce::String (c.expected)) << c.name;
    }
}

// ---- migration of the older tree

TEST_F (TablesTree, MigrationMovesUserTablesAndKeepsBothWhenANameIsTaken)
{
    const auto O = TablesMaison::ancienneRacine();
    // Each tone has its own peak level, which later tells which file ended up under which name.
    writeTone (O.getChildFile ("User/a/b.wav"), 2048, 0.25f);     // name taken, other content
    writeTone (O.getChildFile ("User/c.wav"), 2048, 0.5f);        // name free
    writeTone (O.getChildFile ("User/same.wav"), 2048, 0.3f);     // identical copy already there
    writeTone (O.getChildFile ("KESTRUMA/Old Builtin.wav"), 2048, 0.1f);
    writeTone (R().getChildFile ("User/a/b.wav"), 2048, 0.75f);
    writeTone (R().getChildFile ("User/same.wav"), 2048, 0.3f);

    ASSERT_TRUE (TablesMaison::installer());

    EXPECT_FALSE (O.exists());
    EXPECT_NEAR (peakOf (R().getChildFile ("User/a/b.wav")), 0.75f, 1e-3f);
    // The table already in the new tree keeps its name and the incoming one takes the " (2)"
    // suffix, so paths that refer to the new tree still lead to the same sound.
    EXPECT_NEAR (peakOf (R().getChildFile ("User/a/b (2).wav")), 0.25f, 1e-3f) << "the old table was lost";
    EXPECT_NEAR (peakOf (R().getChildFile ("User/c.wav")), 0.5f, 1e-3f);
    // Identical content gets no second copy, so the suffix is reserved for real differences.
    EXPECT_FALSE (R().getChildFile ("User/same (2).wav").exists());
    // The old tree must be moved to the desktop trash, not erased, so its contents can still be
    // recovered. The path is the Linux trash location under the test home.
    EXPECT_TRUE (testsupport::testHome().getChildFile (".local/share/Trash/files/Tables").isDirectory());
}

TEST_F (TablesTree, MigrationKeepsTheOldFolderWhenATableCannotMove)
{
    const auto O = TablesMaison::ancienneRacine();
    writeTone (O.getChildFile ("User/x/t.wav"), 2048, 0.25f);
    // A plain file where the destination folder should be: the move cannot happen.
    ASSERT_TRUE (R().getChildFile ("User").createDirectory());
    ASSERT_TRUE (R().getChildFile ("User/x").replaceWithText ("in the way"));

    MigrationTables::migrate (O, R());
    EXPECT_TRUE (O.getChildFile ("User/x/t.wav").existsAsFile()) << "a table that did not move was trashed";

    // With the obstacle gone, a second call must finish the job. That works only because the first
    // one left the table in the old tree, so migration has to stay repeatable.
    ASSERT_TRUE (R().getChildFile ("User/x").deleteFile());
    EXPECT_TRUE (MigrationTables::migrate (O, R()));
    EXPECT_TRUE (R().getChildFile ("User/x/t.wav").existsAsFile());
    EXPECT_FALSE (O.exists());
}

TEST_F (TablesTree, MigrationNeverTrashesAFolderHoldingTheNewRoot)
{
    writeTone (R().getChildFile ("User/t.wav"), 2048, 0.5f);
    // The old root is here first the parent of the new root, then the new root itself. Trashing it
    // in either case would take the new tables along, so both calls must refuse.
    EXPECT_FALSE (MigrationTables::migrate (R().getParentDirectory(), R()));
    EXPECT_FALSE (MigrationTables::migrate (R(), R()));
    EXPECT_TRUE (R().getChildFile ("User/t.wav").existsAsFile());
}

// ---- resolution of stored paths

TEST_F (TablesTree, ResolveWalksEachStepInOrder)
{
    // A fresh account: the first look-up installs the built-in tables.
    const auto builtIn = kestruma().getChildFile ("Air Pocket.wav");
    EXPECT_EQ (TablesMaison::resoudre ("/home/someone/Documents/Tactivane/Tables/KESTRUMA/Air Pocket.wav"), builtIn);
    // Nothing in this test calls installer(), so the file can exist only as a side effect of the
    // look-up. The cases below rely on those installed tables.
    ASSERT_TRUE (builtIn.existsAsFile());

    const auto mine = R().getChildFile ("User/Deep/Mine.wav");
    writeTone (mine, 2048, 0.5f);
    const auto elsewhere = testsupport::testHome().getChildFile ("Elsewhere/Table.wav");
    writeTone (elsewhere, 2048, 0.5f);
    // Shares its name with a built-in table to prove precedence: the look-up for "Air Pocket.wav"
    // below must still give the built-in one.
    const auto sameNameInUser = R().getChildFile ("User/Air Pocket.wav");
    writeTone (sameNameInUser, 2048, 0.5f);

    struct Case { juce::String stored; juce::File expected; };
    // The steps run from the path itself, to built-in tables by file name, to the user's tables,
    // to the rename list. For "/gone/WAVEFOLDER.wav" no file has that name, the list gives "Fold
    // Drive", and that is found under Aggressive. When nothing matches, an absolute path comes
    // back unchanged, while a relative one is cut to its last part and placed in KESTRUMA, whether
    // or not such a file exists.
    const Case cases[] = {
        { elsewhere.getFullPathName(), elsewhere },                                  // exists: as is
        { "C:\\Users\\x\\Documents\\Tactivane\\Tables\\KESTRUMA\\Air Pocket.wav", builtIn }, // foreign separators
        { "/gone/Fold Drive.wav", kestruma().getChildFile ("Aggressive/Fold Drive.wav") }, // built-in sub-folder
        { "/gone/Mine.wav", mine },                                                  // user, sub-folder
        { "/gone/Contrabass.wav", kestruma().getChildFile ("Low Strings.wav") },     // renamed
        { "/gone/WAVEFOLDER.wav", kestruma().getChildFile ("Aggressive/Fold Drive.wav") }, // renamed, any case
        { R().getChildFile ("User/Deep").getFullPathName(), R().getChildFile ("User/Deep") }, // folder: by name, none
        { kestruma().getFullPathName(), kestruma() },                                // folder named KESTRUMA: no file
        { "/gone/Nowhere.wav", juce::File ("/gone/Nowhere.wav") },                   // nothing: the stored path
        { "../../../etc/passwd", kestruma().getChildFile ("passwd") },               // relative: name only, inside
    };
    for (const auto& c : cases)
        EXPECT_EQ (TablesMaison::resoudre (c.stored).getFullPathName(), c.expected.getFullPathName()) << c.stored;
    EXPECT_EQ (TablesMaison::resoudre ({}), juce::File());
}

TEST (RenameList, OldNamesMapToInstalledTablesIgnoringCase)
{
    EXPECT_EQ (TablesMaison::nouveauNom ("Contrabass"), "Low Strings");
    EXPECT_EQ (TablesMaison::nouveauNom ("spectral notches"), "Notch Walker");
    EXPECT_EQ (TablesMaison::nouveauNom ("PWM TRENCH"), "Pulse Canyon");
    EXPECT_EQ (TablesMaison::nouveauNom ("Basic_Wrd"), "Wide Shapes");
    // A current name gives an empty string, as an unknown one does, so the result means "no
    // rename" and not "same name".
    EXPECT_EQ (TablesMaison::nouveauNom ("Low Strings"), "");
    EXPECT_EQ (TablesMaison::nouveauNom (""), "");

    // Every current name of the list is a table that the archives really install.
    juce::StringArray installed;
    // Reduces an entry to its bare name: "Aggressive/Fold Drive.wav" becomes "Fold Drive.wav",
    // then "Fold Drive". Without a slash, the first call returns the whole string, so top-level
    // entries work too.
    for (const auto& n : embeddedEntries())
        installed.add (n.fromLastOccurrenceOf ("/", false, false).upToLastOccurrenceOf (".", false, false));
    const auto olds = TablesMaison::anciensNoms();
    // Pins the length of the list, so adding or removing a rename means updating this number. It
    // also keeps the loop below from passing on an empty list.
    EXPECT_EQ (olds.size(), 35);
    for (const auto& old : olds)
        EXPECT_TRUE (installed.contains (TablesMaison::nouveauNom (old))) << old;
}
} // namespace
