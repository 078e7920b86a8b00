/*
 * Exercises the table that assigns presets to packs, kept by PackStore in one XML file per folder.
 * Tests either build that file through setPack and addPack or plant it as text with packsWith.
 * They then check it through PackStore's own readers and through childTags, which parses the XML
 * directly and so sees element order and repeated elements. Each call takes the folder, so the
 * file carries the state from one step to the next, even between threads in the last test.
 */
#include "LibraryTestUtil.h"
#include "library/PackStore.h"
#include <thread>

using librarytest::freshFolder;
using librarytest::writeText;

namespace
{
// Both strings go into the XML as they are, so callers supply well-formed elements and quoted
// attributes themselves.
juce::File packsWith (const juce::File& folder, const juce::String& children, const juce::String& rootAttributes = {})
{
    return writeText (PackStore::packsFile (folder),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Packs " + rootAttributes + ">" + children + "</Packs>\r\n");
}

// Flattens each child to one comparable string: a P named Lead in pack Hidden gives
// "P:Lead=Hidden", and a Pack without a name gives "Pack:". A file that does not parse gives an
// empty list.
juce::StringArray childTags (const juce::File& folder)
{
    juce::StringArray out;
    if (auto root = librarytest::parse (PackStore::packsFile (folder)))
        for (auto* c : root->getChildIterator())
            out.add (c->getTagName() + ":" + c->getStringAttribute ("name") + (c->hasAttribute ("pack") ? "=" + c->getStringAttribute ("pack") : juce::String()));
    return out;
}
} // namespace

TEST (PackStore, RoundTripKeepsTheFirstWrittenFormAndNaturalOrder)
{
    const auto folder = freshFolder ("packs");
    ASSERT_TRUE (PackStore::setPack (folder, "Warm Keys", "Pack 10"));
    ASSERT_TRUE (PackStore::setPack (folder, "Bass One", "pack 2"));
    ASSERT_TRUE (PackStore::addPack (folder, "Pack 1"));
    // This moves the existing row instead of adding one: the first spelling "Warm Keys" and its
    // place ahead of Bass One both survive, and Pack 10 stays declared with no preset left in it.
    ASSERT_TRUE (PackStore::setPack (folder, "warm keys", "Pack 1"));   // same preset, any case

    // Pack elements come first in natural order, ignoring case: 2 sorts before 10, where plain
    // text order would put "Pack 10" ahead of "pack 2". The P rows follow in the order they were
    // first assigned, not by name.
    EXPECT_EQ (childTags (folder), juce::StringArray ({ "Pack:Pack 1", "Pack:pack 2", "Pack:Pack 10",
                                                        "P:Warm Keys=Pack 1", "P:Bass One=pack 2" }));
    EXPECT_EQ (PackStore::packOf (folder, "WARM KEYS"), "Pack 1");
    EXPECT_EQ (PackStore::packOf (folder, "Nobody"), "");
    EXPECT_EQ (PackStore::allPacks (folder), juce::StringArray ({ "Pack 1", "pack 2", "Pack 10" }));
    EXPECT_FALSE (PackStore::getHideUnpacked (folder));

    // A pack stays declared after its last preset leaves it.
    ASSERT_TRUE (PackStore::setPack (folder, "Bass One", {}));
    // An empty pack name removes the assignment. packOf then answers with the same empty string as
    // for a preset that was never assigned.
    EXPECT_EQ (PackStore::packOf (folder, "Bass One"), "");
    EXPECT_TRUE (PackStore::declaredPacks (folder).contains ("pack 2"));

    const auto text = PackStore::packsFile (folder).loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml"));
    // The flag is written although nothing has set it.
    EXPECT_TRUE (text.contains ("hideUnpacked=\"0\""));
    EXPECT_TRUE (text.contains ("\r\n"));
}

TEST (PackStore, HandEditedFilesTable)
{
    const auto folder = freshFolder ("packs");

    // A preset assigned to an undeclared pack: listed, and declared by the next write.
    packsWith (folder, "<P name=\"Lead\" pack=\"Hidden\"/>");
    // allPacks also counts packs that only a P row mentions, while declaredPacks counts Pack
    // elements alone.
    EXPECT_EQ (PackStore::allPacks (folder), juce::StringArray ({ "Hidden" }));
    EXPECT_TRUE (PackStore::declaredPacks (folder).isEmpty());
    ASSERT_TRUE (PackStore::addPack (folder, "Other"));
    EXPECT_EQ (PackStore::declaredPacks (folder), juce::StringArray ({ "Hidden", "Other" }));

    // Drums and drums both stay; a Pack without name stays as an empty name.
    packsWith (folder, "<Pack name=\"Drums\"/><Pack name=\"drums\"/><Pack/><Pack name=\"Drums\"/>");
    // Only the exact repeat of "Drums" is dropped, so four elements give three names. Pack names
    // are told apart by case, unlike preset names.
    EXPECT_EQ (PackStore::declaredPacks (folder), juce::StringArray ({ "Drums", "drums", "" }));
    // Adding a pack that is already declared succeeds and adds no second element.
    ASSERT_TRUE (PackStore::addPack (folder, "Drums"));
    const auto tags = childTags (folder);
    EXPECT_TRUE (tags.contains ("Pack:Drums") && tags.contains ("Pack:drums") && tags.contains ("Pack:"));
    EXPECT_EQ (tags.size(), 3);

    // A P placed before a Pack of the same name is overridden by it.
    packsWith (folder, "<P name=\"Solo\" pack=\"Mine\"/><Pack name=\"solo\"/>");
    EXPECT_EQ (PackStore::packOf (folder, "Solo"), "");

    // The flag: framework's boolean reading, always written as 0 or 1.
    struct Flag { const char* attr; bool expected; };
    for (const auto& f : { Flag { "hideUnpacked=\"true\"", true }, Flag { "hideUnpacked=\"1\"", true },
                           Flag { "hideUnpacked=\"no\"", false }, Flag { "", false } })
    {
        packsWith (folder, "", f.attr);
        EXPECT_EQ (PackStore::getHideUnpacked (folder), f.expected) << f.attr;
        // Removing an assignment that does not exist still rewrites the file. This is how a
        // hand-written "true" becomes "1", and it shows that a write unrelated to the flag carries
        // its value along.
        ASSERT_TRUE (PackStore::setPack (folder, "X", {}));
        EXPECT_TRUE (PackStore::packsFile (folder).loadFileAsString().contains (f.expected ? "hideUnpacked=\"1\"" : "hideUnpacked=\"0\""));
    }
}

TEST (PackStore, MissingOrUnreadableFilesReadEmptyAndAnyChangeWritesAFile)
{
    const auto folder = freshFolder ("packs");
    EXPECT_EQ (PackStore::load (folder).size(), 0);
    EXPECT_TRUE (PackStore::allPacks (folder).isEmpty());

    // Removing an assignment that never existed still leaves a file with only the root.
    ASSERT_TRUE (PackStore::setPack (folder, "Nobody", {}));
    auto root = librarytest::parse (PackStore::packsFile (folder));
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getNumChildElements(), 0);

    // The last text lacks its closing tag. The parse fails as a whole, so pack A is not salvaged,
    // and the write that follows starts from an empty table and leaves B alone.
    for (const char* text : { "", "garbage", "<Packs><Pack name=\"A\"/>" })
    {
        writeText (PackStore::packsFile (folder), text);
        EXPECT_TRUE (PackStore::declaredPacks (folder).isEmpty()) << text;
        ASSERT_TRUE (PackStore::setPack (folder, "Lead", "B"));
        EXPECT_EQ (PackStore::allPacks (folder), juce::StringArray ({ "B" })) << text;
    }
}

TEST (PackStore, FailedWriteLeavesTheOldFileAndReportsIt)
{
    const auto folder = freshFolder ("packs-ro");
    ASSERT_TRUE (PackStore::setPack (folder, "Lead", "A"));
    // The snapshot has to be taken before the folder is locked, so that the final comparison
    // covers both refused writes.
    const auto before = PackStore::packsFile (folder).loadFileAsString();

    librarytest::ReadOnlyFolder ro (folder);
    // If the process could write in spite of the lock, the two refusals below would prove nothing,
    // so the test stops here.
    ASSERT_TRUE (ro.effective());
    EXPECT_FALSE (PackStore::setPack (folder, "Lead", "B"));
    EXPECT_FALSE (PackStore::addPack (folder, "C"));
    EXPECT_EQ (PackStore::packsFile (folder).loadFileAsString(), before);
}

TEST (PackStore, ConcurrentWritersLoseNoAssignment)
{
    const auto folder = freshFolder ("packs-threads");
    // Each call changes one row of a file that both threads share. If two calls could interleave
    // between reading and writing, the later write would drop the other's row.
    auto writer = [&] (const juce::String& prefix, const juce::String& pack)
    {
        for (int i = 0; i < 200; ++i)
            PackStore::setPack (folder, prefix + juce::String (i), pack);
    };
    std::thread a (writer, "Alpha ", "Pack A");
    std::thread b (writer, "Beta ", "Pack B");
    // Both joins must come before the load, which would otherwise count a half-filled table. They
    // also keep the folder, captured by reference, alive while the threads use it.
    a.join();
    b.join();

    const auto table = PackStore::load (folder);
    int assigned = 0;
    for (int i = 0; i < 200; ++i)
    {
        // Each comparison adds 0 or 1, so a lost or wrong row lowers the total: 2 writers x 200
        // names = 400.
        assigned += table["Alpha " + juce::String (i)] == "Pack A";
        assigned += table["Beta " + juce::String (i)] == "Pack B";
    }
    EXPECT_EQ (assigned, 400);
}
