/*
 * Checks the metadata kept for the presets of a SoundFont bank: a map from a "name|bank|program"
 * key to a record, saved as one XML file per bank. metaFileFor chooses that file from the bank's
 * path: beside the bank, in a private banks folder when the bank is outside the home folder or its
 * own folder is read-only, or a default file when there is no bank file. load and save take the
 * same bank path, and load can also fall back to a file beside the bank. The fake banks hold just
 * the text RIFF, because the tests need an existing path and not a readable SoundFont.
 */
#include "LibraryTestUtil.h"
#include "library/PresetMetaStore.h"
#include "engines/sampler/SF2Records.h"
#include "core/settings/Produits.h"

using librarytest::freshFolder;
using librarytest::writeText;

namespace
{
// Fills the three fields that make up a key.
SF2Preset preset (const std::string& name, int bank, int program)
{
    SF2Preset p;
    p.name = name;
    p.bank = bank;
    p.program = program;
    return p;
}

// The file has to exist on disk, because a missing bank leads to the default file instead of one
// named after the bank.
juce::File fakeBank (const juce::File& folder, const juce::String& name)
{
    return writeText (folder.getChildFile (name), "RIFF");
}
} // namespace

TEST (PresetMetaStore, KeysReadNameBytesAsLatin1)
{
    EXPECT_EQ (PresetMetaStore::key (preset ("Grand Piano", 0, 0)), "Grand Piano|0|0");
    // Byte E9 is e acute in Latin-1 and becomes the two bytes C3 A9 in UTF-8. Alone it is not
    // valid UTF-8, so the name cannot be read that way. A program of -1 goes into the key with its
    // sign.
    EXPECT_EQ (PresetMetaStore::key (preset ("Caf\xe9", 128, -1)), juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9|128|-1")));
    // Each of the two name bytes lies above 7F and takes two bytes in UTF-8: 4 for the name plus 4
    // for "|1|2" makes 8.
    EXPECT_EQ (PresetMetaStore::key (preset ("\xff\x80", 1, 2)).getNumBytesAsUTF8(), (size_t) 8);
    // A separator inside the name is not escaped. The parts are simply joined, so a key cannot be
    // split reliably at its first bar.
    EXPECT_EQ (PresetMetaStore::key (preset ("A|1", 2, 3)), "A|1|2|3");
}

TEST (PresetMetaStore, RoundTripBesideABankInTheHomeFolder)
{
    const auto folder = freshFolder ("banks");
    const auto bank = fakeBank (folder, "Piano.sf2");
    // The suffix is appended to the full bank name, unlike a .pmeta sidecar, which replaces the
    // extension.
    EXPECT_EQ (PresetMetaStore::metaFileFor (bank), folder.getChildFile ("Piano.sf2.ondameta"));

    PresetMetaStore store;
    auto& cafe = store.entries[PresetMetaStore::key (preset ("Caf\xe9", 0, 5))];
    cafe.displayName = juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 Keys"));
    cafe.rating = 4;
    cafe.favourite = true;
    cafe.bank = 0;
    cafe.program = 5;
    // Only tags is set here, so this entry shows what defaults look like in the file. Its bank is
    // saved as -1 further down: the numbers inside the key are not copied into the record.
    store.entries["Z|1|1"].tags = "Pad, Warm";
    ASSERT_TRUE (store.save (bank));

    const auto file = folder.getChildFile ("Piano.sf2.ondameta");
    auto root = librarytest::parse (file);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getChildElement (0)->getStringAttribute ("k"), juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9|0|5")));
    EXPECT_EQ (root->getTagName(), "M");
    ASSERT_EQ (root->getNumChildElements(), 2);
    // Every entry carries all ten attributes in this order, defaults included.
    for (auto* p : root->getChildIterator())
        EXPECT_EQ (librarytest::attributeNames (*p),
                   juce::StringArray ({ "k", "dn", "sd", "ds", "cm", "tg", "rt", "fv", "bk", "pg" }));
    EXPECT_EQ (root->getChildElement (1)->getStringAttribute ("bk"), "-1");

    PresetMetaStore back;
    // load must replace the map and not merge into it. With this entry kept, the size below would
    // be 3.
    back.entries["stale"] = {};
    back.load (bank);
    ASSERT_EQ (back.entries.size(), (size_t) 2);
    const auto* found = back.find (preset ("Caf\xe9", 0, 5));
    ASSERT_NE (found, nullptr);
    EXPECT_EQ (found->displayName, juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 Keys")));
    EXPECT_EQ (found->rating, 4);
    EXPECT_TRUE (found->favourite);
    EXPECT_EQ (found->program, 5);
    // The accent counts: "Cafe" makes a different key, and find answers with a null pointer.
    EXPECT_EQ (back.find (preset ("Cafe", 0, 5)), nullptr);
}

TEST (PresetMetaStore, ReadingTable)
{
    const auto folder = freshFolder ("banks");
    const auto bank = fakeBank (folder, "Set.sf2");
    writeText (folder.getChildFile ("Set.sf2.ondameta"),
               "<M><p k=\"a|0|0\" fv=\"true\" rt=\"3.9\"/><p k=\"b|0|1\" fv=\"yes\"/><p k=\"c|0|2\" fv=\"no\" bk=\"2\"/>"
               "<x k=\"d|0|3\" fv=\"2\"/><p k=\"a|0|0\" fv=\"0\" rt=\"5\" dn=\"Later\"/></M>");
    PresetMetaStore store;
    store.load (bank);
    // Five elements share four keys, as "a|0|0" appears twice. This check has to precede the loop,
    // where operator[] would create a missing entry: case d expects nothing but defaults and would
    // pass even if its element had been skipped.
    ASSERT_EQ (store.entries.size(), (size_t) 4);

    struct Case { const char* key; bool fav; int rating; int bank; int program; const char* dn; };
    const Case cases[] = {
        { "a|0|0", false, 5, -1, -1, "Later" },   // the later of two entries wins
        { "b|0|1", true, 0, -1, -1, "" },         // the framework's boolean reading
        { "c|0|2", false, 0, 2, -1, "" },
        { "d|0|3", false, 0, -1, -1, "" },        // any child tag; 2 is no boolean word
    };
    for (const auto& c : cases)
    {
        const auto& m = store.entries[c.key];
        EXPECT_EQ (m.favourite, c.fav) << c.key;
        EXPECT_EQ (m.rating, c.rating) << c.key;
        EXPECT_EQ (m.bank, c.bank) << c.key;
        EXPECT_EQ (m.program, c.program) << c.key;
        EXPECT_EQ (m.displayName, c.dn) << c.key;
    }

    // The next save writes the key once and the flag as 1.
    ASSERT_TRUE (store.save (bank));
    const auto text = folder.getChildFile ("Set.sf2.ondameta").loadFileAsString();
    // Equal first and last positions mean that the repeated key was merged into one entry.
    EXPECT_EQ (text.indexOf ("k=\"a|0|0\""), text.lastIndexOf ("k=\"a|0|0\""));
    auto root = librarytest::parse (folder.getChildFile ("Set.sf2.ondameta"));
    // Entries are saved in key order, so child 1 is "b|0|1", whose hand-written "yes" is now "1".
    EXPECT_EQ (root->getChildElement (1)->getStringAttribute ("fv"), "1");

    for (const char* bad : { "", "<M><p k=", "junk" })
    {
        writeText (folder.getChildFile ("Set.sf2.ondameta"), bad);
        // On the first pass the store still holds the four entries from above, so an unreadable
        // file must clear them and not just add nothing.
        store.load (bank);
        EXPECT_TRUE (store.entries.empty()) << bad;
    }
}

TEST (PresetMetaStore, WithoutABankTheDefaultFileIsUsed)
{
    const auto expected = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                              .getChildFile ("Ondavell/default.ondameta");
    // The whole folder goes, not just the file, so the first save has to create the parent
    // directory as well.
    expected.getParentDirectory().deleteRecursively();
    const auto folder = freshFolder ("banks");
    // Three ways of having no bank file: an empty path, a folder and a path where nothing exists.
    for (const auto& bank : { juce::File(), folder, folder.getChildFile ("missing.sf2") })
    {
        EXPECT_EQ (PresetMetaStore::metaFileFor (bank), expected);
        PresetMetaStore store;
        store.entries["x|0|0"].rating = 2;
        ASSERT_TRUE (store.save (bank));
        ASSERT_TRUE (expected.existsAsFile());
        PresetMetaStore back;
        back.load (bank);
        EXPECT_EQ (back.entries["x|0|0"].rating, 2);
        // Without this, the next round could pass on the file left by the previous one.
        expected.deleteFile();
    }
}

TEST (PresetMetaStore, BanksThatCannotKeepTheirMetadataBesideThemUseTheSettingsFolder)
{
    // Outside the home folder (a system SoundFont folder, /tmp) ...
    juce::TemporaryFile outside (".sf2");
    ASSERT_TRUE (outside.getFile().replaceWithText ("RIFF"));
    const auto bank = outside.getFile();
    // The rest of this part depends on the temporary file lying outside the test home, so the test
    // stops if it does not.
    ASSERT_FALSE (bank.isAChildOf (testsupport::testHome()));

    const auto privateFile = PresetMetaStore::metaFileFor (bank);
    EXPECT_EQ (privateFile.getParentDirectory(), Produits::donnees().getChildFile ("banks"));
    // The private name is the bank's file name, eight characters and the suffix, for example
    // "x.sf2.0123abcd.ondameta".
    EXPECT_TRUE (privateFile.getFileName().matchesWildcard (bank.getFileName() + ".????????.ondameta", false))
        << privateFile.getFileName();
    // Stripping the full bank name first keeps its own dots out of the way, so the text up to the
    // next dot is exactly the eight characters, which must be lower-case hex.
    EXPECT_TRUE (privateFile.getFileName().fromFirstOccurrenceOf (bank.getFileName() + ".", false, false)
                     .upToFirstOccurrenceOf (".", false, false).containsOnly ("0123456789abcdef"));

    // ... reading falls back to a file beside the bank while the private one is missing ...
    const auto beside = bank.getSiblingFile (bank.getFileName() + ".ondameta");
    writeText (beside, "<M><p k=\"old|0|0\" rt=\"3\"/></M>");
    PresetMetaStore store;
    store.load (bank);
    EXPECT_EQ (store.entries["old|0|0"].rating, 3);

    // ... and once saved, the private file wins.
    store.entries["old|0|0"].rating = 5;
    // The save leaves the file beside the bank at rating 3, so reading 5 afterwards shows that the
    // private file takes precedence.
    ASSERT_TRUE (store.save (bank));
    EXPECT_TRUE (privateFile.existsAsFile());
    store.load (bank);
    EXPECT_EQ (store.entries["old|0|0"].rating, 5);
    // The temporary file object removes only its own file, not this neighbour.
    beside.deleteFile();

    // A folder inside the home folder that cannot be written.
    const auto folder = freshFolder ("banks-ro");
    const auto roBank = fakeBank (folder, "Locked.sf2");
    juce::File lockedMeta;
    {
        librarytest::ReadOnlyFolder ro (folder);
        ASSERT_TRUE (ro.effective());
        // The choice depends on whether the folder can be written at the moment of the call, so it
        // is asked inside the locked scope and kept in a variable that outlives it.
        lockedMeta = PresetMetaStore::metaFileFor (roBank);
        PresetMetaStore s;
        s.entries["a|0|0"].favourite = true;
        // The save succeeds although the bank's folder is locked, because it goes to the private
        // file. The load below must make the same choice to find the entry.
        EXPECT_TRUE (s.save (roBank));
        PresetMetaStore back;
        back.load (roBank);
        EXPECT_TRUE (back.entries["a|0|0"].favourite);
    }
    EXPECT_EQ (lockedMeta.getParentDirectory(), Produits::donnees().getChildFile ("banks"));
    // Two different banks must not end up sharing one private file.
    EXPECT_NE (lockedMeta, privateFile);
    EXPECT_FALSE (folder.getChildFile ("Locked.sf2.ondameta").exists());
}
