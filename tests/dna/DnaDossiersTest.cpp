/*
 * Exercises making a new instrument folder, clearing an existing one into a backup beside it, and
 * the texts shown around both. Each test works on real files in a fresh folder and reads the
 * results back from disk, so the checks cover what was written as well as the returned result. The
 * clock and the JSON writer are passed in where a test needs a fixed time or a failed write. The
 * clearing tests share a fixture whose instrument has one zone and one anchor, giving the clear
 * something to empty.
 */
#include "engines/dna/DNADossiers.h"
#include "core/files/LegalFileName.h"
#include "engines/dna/DNAFolderWatcher.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>

namespace
{
// Text that does not parse gives a void var, and indexing that gives void again, so a broken file
// shows up as failed value checks rather than a crash.
juce::var lireJson (const juce::File& f) { return juce::JSON::parse (f.loadFileAsString()); }

// Keys come out in the order they were read from the file, which lets a joined string check both
// presence and order. Anything that is not an object gives an empty list.
juce::StringArray cles (const juce::var& v)
{
    juce::StringArray out;
    if (auto* o = v.getDynamicObject())
        for (auto& p : o->getProperties())
            out.add (p.name.toString());
    return out;
}

// juce::Time counts months from 0, so 11 is December: instant (12) is what the tests expect as
// "2026-12-15-083012".
juce::Time instant (int seconds) { return juce::Time (2026, 11, 15, 8, 30, seconds); }
} // namespace

TEST (DnaDossiersNew, TemplateKeysAndNumberForms)
{
    const auto parent = dnatest::freshFolder ("new-template");
    // The outer spaces must be gone from both the folder name and the stored name.
    const auto r = DNADossiers::creerInstrument (parent, "  Guitar  ");
    ASSERT_TRUE (r.ok) << r.message;
    EXPECT_EQ (r.dossier, parent.getChildFile ("Guitar"));
    EXPECT_TRUE (r.dossier.getChildFile ("samples").isDirectory());
    const auto text = r.dossier.getChildFile ("instrument.json").loadFileAsString();
    const auto root = juce::JSON::parse (text);
    EXPECT_EQ (cles (root).joinIntoString (","), "formatVersion,name,family,grid,scoreWeights,calibration,expression,zones");
    EXPECT_EQ (cles (root["grid"]).joinIntoString (","), "anchors,velocityLayers");
    EXPECT_EQ (cles (root["expression"]).joinIntoString (","),
               "velocityRangeDb,pressureRangeDb,slideHardness,releaseMs,velocityHardness");
    // The JSON parser yields an int for a number without a decimal point and a double for one with
    // it, so these type checks pin how the numbers are spelled in the file.
    EXPECT_TRUE (root["formatVersion"].isInt());
    EXPECT_TRUE (root["grid"]["velocityLayers"][2]["max"].isInt());
    EXPECT_TRUE (root["calibration"]["maxSeconds"].isInt());
    EXPECT_TRUE (root["scoreWeights"]["t60"].isDouble());
    EXPECT_DOUBLE_EQ ((double) root["scoreWeights"]["t60"], 3.0);
    EXPECT_TRUE (text.contains ("\"t60\": 3.0")) << text;
    EXPECT_EQ (root["grid"]["velocityLayers"][1]["name"].toString(), "mf");
    EXPECT_EQ (root["name"].toString(), "Guitar");

    // The folder watcher loads it as an empty instrument.
    juce::String error;
    auto loaded = DNAFolderWatcher::lireDossier (r.dossier, error);
    ASSERT_NE (loaded, nullptr) << error;
    EXPECT_TRUE (loaded->zones.empty());
}

TEST (DnaDossiersNew, TypedNames)
{
    struct Cas
    {
        const char* typed;
        const char* storedName; // nullptr: nothing made
    };
    // The stored name stays close to what was typed: only double quotes change, into single ones,
    // while slashes, tabs and newlines survive the JSON round trip. The folder name is checked
    // separately, since it follows stricter rules.
    const Cas cases[] = {
        { "AC/DC", "AC/DC" },
        { "Say \"hi\"", "Say 'hi'" },
        { "back\\slash", "back\\slash" },
        { "tab\there", "tab\there" },
        { "Gu\xc3\xaft\xc3\xa0rra", "Gu\xc3\xaft\xc3\xa0rra" },
        { "   ", nullptr },
        { "../../escape-dna", "../../escape-dna" },   // the folder is escape-dna, beside the others
        { ".hidden", ".hidden" },
        { "two\nlines", "two\nlines" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        const auto parent = dnatest::freshFolder ("new-names");
        const auto typed = juce::String::fromUTF8 (c.typed);
        const auto r = DNADossiers::creerInstrument (parent, typed);
        if (c.storedName == nullptr)
        {
            EXPECT_FALSE (r.ok);
            // An empty title together with ok == false sets a blank name apart from the failures
            // further down, which do carry a title.
            EXPECT_TRUE (r.titre.isEmpty());
            EXPECT_EQ (parent.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
            continue;
        }
        ASSERT_TRUE (r.ok) << r.message;
        // The folder has to sit directly in parent, so the "../../" in a typed name must not act
        // as a path.
        EXPECT_EQ (r.dossier.getParentDirectory(), parent);
        EXPECT_EQ (r.dossier.getFileName(), legalFileName (typed));
        EXPECT_FALSE (r.dossier.getFileName().startsWithChar ('.'));
        EXPECT_FALSE (r.dossier.getFileName().containsAnyOf ("/\\\n\t"));
        juce::String changes;
        // Called a second time only to collect the list of changes, from which the expected
        // message is built.
        legalFileName (typed, &changes);
        EXPECT_EQ (r.message, legalFileNameNote (legalFileName (typed), changes));
        EXPECT_EQ (lireJson (r.dossier.getChildFile ("instrument.json"))["name"].toString(), juce::String::fromUTF8 (c.storedName));
    }
}

TEST (DnaDossiersNew, ExistingNameAndFailedWrite)
{
    const auto parent = dnatest::freshFolder ("new-existing");
    // A plain file, not a folder, holds the name: that is enough to refuse, and its content must
    // survive.
    parent.getChildFile ("Harp").replaceWithText ("a file");
    auto r = DNADossiers::creerInstrument (parent, "Harp");
    EXPECT_FALSE (r.ok);
    EXPECT_EQ (r.titre, "Already there");
    EXPECT_EQ (r.message, "\"Harp\" is already in new-existing.\n\nOpen it with Open..., or pick another name.");

    // A name that leaves no folder name says so rather than "already there".
    for (const char* typed : { "..", ".", "/" })
    {
        r = DNADossiers::creerInstrument (parent, typed);
        EXPECT_FALSE (r.ok) << typed;
        EXPECT_EQ (r.titre, "Not a name") << typed;
        EXPECT_TRUE (r.message.startsWith ("\"" + juce::String (typed) + "\" leaves no folder name (removed the ")) << r.message;
    }
    // Still just the Harp file: none of the refused names left anything behind.
    EXPECT_EQ (parent.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_EQ (parent.getChildFile ("Harp").loadFileAsString(), "a file");

    // The third argument replaces the JSON writer, so the failure comes after the checks on the
    // name. The half-made folder must then be gone, or a second try with "Lute" would meet an
    // existing name.
    r = DNADossiers::creerInstrument (parent, "Lute", [] (const juce::File&, const juce::var&) { return juce::Result::fail ("disk full"); });
    EXPECT_FALSE (r.ok);
    EXPECT_EQ (r.titre, "Could not make it");
    EXPECT_EQ (r.message, "instrument.json could not be written.");
    EXPECT_FALSE (parent.getChildFile ("Lute").exists());
}

TEST (DnaDossiersNew, InstrumentsFolderWithoutCurrentInstrument)
{
    const auto current = dnatest::freshFolder ("new-parent").getChildFile ("Guitar");
    EXPECT_EQ (DNADossiers::dossierInstruments (current), current.getParentDirectory());
    const auto fallback = DNADossiers::dossierInstruments ({});
    EXPECT_NE (fallback, juce::File());
    // A root directory is its own parent in JUCE, so being different from the parent proves the
    // fallback is not a root.
    EXPECT_NE (fallback, fallback.getParentDirectory()) << "never the file-system root";
}

struct DnaDossiersClear : ::testing::Test
{
    juce::File parent, folder;
    // Some tests call this again inside their loops to start each round from the same state. They
    // reuse one timestamp, so a backup left from the round before would add a suffix to the next
    // name.
    void SetUp() override
    {
        parent = dnatest::freshFolder ("clear");
        folder = parent.getChildFile ("Guitar");
        folder.createDirectory();
        const auto zone = "{\"note\": 60, \"layer\": \"mf\", \"sample\": \"samples/c4.wav\"}";
        // The anchors list is filled by a text replace that depends on the exact spelling
        // "anchors": []; with no match the text would stay as it is and the anchors check would
        // start from an empty list. The extra "mine" key stands for content the code does not know
        // about.
        folder.getChildFile ("instrument.json")
            .replaceWithText (dnatest::instrumentText (zone, ", \"mine\": 5").replace ("\"anchors\": []", "\"anchors\": [60]"));
    }
    // File::create also makes the missing parent folders, so a false flag leaves that subfolder
    // absent altogether, not merely empty.
    void remplir (bool samples, bool analysis)
    {
        if (samples)
            folder.getChildFile ("samples/c4.wav").create();
        if (analysis)
            folder.getChildFile ("analysis/c4.json").create();
    }
};

TEST_F (DnaDossiersClear, MovesWhatExistsAndEmptiesZonesAndAnchors)
{
    for (int variant = 0; variant < 4; ++variant)
    {
        SetUp();
        // The two low bits pick the folders: 0 is neither, 1 samples only, 2 analysis only, 3
        // both.
        const bool samples = (variant & 1) != 0, analysis = (variant & 2) != 0;
        SCOPED_TRACE (variant);
        remplir (samples, analysis);
        // Read before the clear, because instrument.json is rewritten in place and the backup has
        // to hold the earlier text unchanged.
        const auto before = folder.getChildFile ("instrument.json").loadFileAsString();
        const auto r = DNADossiers::clearInstrument (folder, [] { return instant (12); });
        ASSERT_TRUE (r.ok) << r.message;
        EXPECT_EQ (r.dossier, parent.getChildFile ("Guitar-backup-2026-12-15-083012"));
        EXPECT_EQ (r.dossier.getChildFile ("instrument.json").loadFileAsString(), before);
        EXPECT_EQ (r.dossier.getChildFile ("samples/c4.wav").existsAsFile(), samples);
        EXPECT_EQ (r.dossier.getChildFile ("analysis/c4.json").existsAsFile(), analysis);
        // An empty samples folder is there afterwards even when none existed before, whereas
        // analysis is not made again.
        EXPECT_TRUE (folder.getChildFile ("samples").isDirectory());
        EXPECT_EQ (folder.getChildFile ("samples").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
        EXPECT_FALSE (folder.getChildFile ("analysis").exists());
        const auto root = lireJson (folder.getChildFile ("instrument.json"));
        EXPECT_EQ (root["zones"].size(), 0);
        EXPECT_EQ (root["grid"]["anchors"].size(), 0);
        // A void var also has size 0, so the two checks above would pass on an unreadable file;
        // the layers, "mine" and the name show that it was parsed and that the rest was kept.
        EXPECT_EQ (root["grid"]["velocityLayers"].size(), 3);
        EXPECT_EQ ((int) root["mine"], 5);
        EXPECT_EQ (root["name"].toString(), "T");
        EXPECT_EQ (DNADossiers::clearedLine (r.dossier),
                   "Cleared. The old content is in Guitar-backup-2026-12-15-083012. Drop new samples on the grid.");
    }
}

TEST_F (DnaDossiersClear, InvalidJsonMovesNothing)
{
    // Three ways to have no usable object: text that does not parse, valid JSON whose root is an
    // array, and, for the empty string, no file at all.
    for (const char* text : { "{ not json", "[1, 2]", "" })
    {
        SCOPED_TRACE (text);
        SetUp();
        remplir (true, true);
        if (*text == 0)
            folder.getChildFile ("instrument.json").deleteFile();
        else
            folder.getChildFile ("instrument.json").replaceWithText (text);
        const auto r = DNADossiers::clearInstrument (folder, [] { return instant (12); });
        EXPECT_FALSE (r.ok);
        EXPECT_EQ (r.titre, "Could not clear the instrument");
        EXPECT_EQ (r.message, "instrument.json is missing or not valid: nothing was changed.");
        EXPECT_TRUE (folder.getChildFile ("samples/c4.wav").existsAsFile());
        EXPECT_TRUE (folder.getChildFile ("analysis/c4.json").existsAsFile());
        // Guitar is the only directory, so no backup folder was made before the refusal.
        EXPECT_EQ (parent.getNumberOfChildFiles (juce::File::findDirectories), 1);
    }
}

TEST_F (DnaDossiersClear, RefusedByTheLoaderStillClears)
{
    // The loader turns this down, yet it is still a JSON object, and that is enough to clear it.
    // It has no grid either, so clearing must cope without one, and the version number is kept as
    // found.
    folder.getChildFile ("instrument.json").replaceWithText ("{\"formatVersion\": 99, \"zones\": [1]}");
    juce::String error;
    EXPECT_EQ (DNAFolderWatcher::lireDossier (folder, error), nullptr);
    remplir (true, false);
    const auto r = DNADossiers::clearInstrument (folder, [] { return instant (12); });
    ASSERT_TRUE (r.ok) << r.message;
    EXPECT_EQ ((int) lireJson (folder.getChildFile ("instrument.json"))["formatVersion"], 99);
    EXPECT_TRUE (r.dossier.getChildFile ("samples/c4.wav").existsAsFile());
}

TEST_F (DnaDossiersClear, TwoClearsInOneSecondKeepBothBackups)
{
    remplir (true, true);
    const auto first = DNADossiers::clearInstrument (folder, [] { return instant (12); });
    // The first clear moved c4.wav away, so a different file name shows which backup received
    // which content.
    folder.getChildFile ("samples/d4.wav").create();
    const auto second = DNADossiers::clearInstrument (folder, [] { return instant (12); });
    // Nothing was added since the second clear, yet an empty samples folder still gets its own
    // backup. With the same second each time, the names end in nothing, "-2" and "-3".
    const auto third = DNADossiers::clearInstrument (folder, [] { return instant (12); });
    ASSERT_TRUE (first.ok && second.ok && third.ok);
    EXPECT_EQ (second.dossier.getFileName(), first.dossier.getFileName() + "-2");
    EXPECT_EQ (third.dossier.getFileName(), first.dossier.getFileName() + "-3");
    EXPECT_TRUE (first.dossier.getChildFile ("samples/c4.wav").existsAsFile());
    EXPECT_TRUE (second.dossier.getChildFile ("samples/d4.wav").existsAsFile());
}

TEST (DnaDossiersTexts, QuestionAndOpenMessages)
{
    // The texts are built from the path and the count alone; the folder need not exist.
    const juce::File folder ("/x/Guitar");
    EXPECT_EQ (DNADossiers::clearQuestion (0, folder),
               "Start again from new samples: the 0 zone(s) of \"Guitar\" are removed.\n\nNothing is deleted: the old samples, "
               "analyses and instrument.json are moved to a backup folder next to it (\"Guitar-backup-<date>\").\n\n"
               "The velocity layers and the playing settings are kept.");
    EXPECT_EQ (DNADossiers::noInstrumentText (juce::File ("/x/deep")),
               "\"deep has no instrument.json (and neither has the folder above it).\n\nChoose the instrument folder itself, "
               "the one that contains instrument.json, samples and analysis.");
    EXPECT_EQ (DNADossiers::notOpenedText (folder), "The folder is there. Open it with Open... (/x/Guitar).");
}
