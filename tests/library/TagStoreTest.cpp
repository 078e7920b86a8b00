/*
 * Pins down the tag vocabulary and the file that holds learned tags. The table tests need no file:
 * they fix the list sizes, the spelling chosen for a tag, its family and the splitting of typed
 * text. The FreshTags tests write or learn tags, then check both what TagStore returns and what it
 * left in the file. They share the one path of TagStore::tagsFile(), so each starts and ends with
 * that file deleted.
 */
#include "LibraryTestUtil.h"
#include "library/TagStore.h"
#include "library/VocabulaireTags.h"
#include <thread>

using librarytest::writeText;

namespace
{
// Replaces the whole tag file with the given elements, so a test can start from entries that
// learn() would not write, such as joined or blank ones.
void writeTags (const juce::String& children)
{
    writeText (TagStore::tagsFile(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Tags>" + children + "</Tags>\r\n");
}

struct FreshTags : ::testing::Test
{
    void SetUp() override { TagStore::tagsFile().deleteFile(); }
    void TearDown() override { TagStore::tagsFile().deleteFile(); }
};
} // namespace

TEST (VocabulaireTags, ListsAndTheirSizes)
{
    const int fixed[] = { 14, 10, 9, 9 };
    const int builtIn[] = { 21, 50, 26, 40 };
    for (int f = 0; f < 4; ++f)
    {
        EXPECT_EQ (VocabulaireTags::liste (f).size(), fixed[f]) << f;
        EXPECT_EQ (TagStore::builtInLists()[(size_t) f].size(), builtIn[f]) << f;
    }
    // An index out of range is clamped to the nearest family: -3 gives family 0 and 9 gives family
    // 3. Comparing addresses shows that it is the same list and not a copy.
    EXPECT_EQ (&VocabulaireTags::liste (-3), &VocabulaireTags::liste (0));
    EXPECT_EQ (&VocabulaireTags::liste (9), &VocabulaireTags::liste (3));
    EXPECT_EQ (TagStore::defaultTags().size(), 19);

    // The characteristics extra Metallic is a fixed style word, so it is left out of family 3.
    EXPECT_FALSE (TagStore::builtInLists()[3].contains ("Metallic", true));
    // The joined text pins the order as well as the words, which the size check cannot.
    EXPECT_EQ (TagStore::builtInLists()[0].joinIntoString (","),
               "Strings,Brass,Woodwinds,Keys,Bells,Choir,Guitar,Lead,Bass,Pad,Arp,Texture,Ethnic,FX,Piano,Organ,Vocal,Drum,Perc,Synth,Sequence");

    // The key is the word stored in a tag's f attribute, so changing it would orphan the families
    // in existing files; the names are a separate matter.
    EXPECT_EQ (TagStore::familyKey (3), "character");
    EXPECT_EQ (TagStore::familyName (0), "TYPE");
    EXPECT_EQ (VocabulaireTags::nomFamille (0), "TYPES");
}

TEST (VocabulaireTags, CanonicalFormsTable)
{
    // The two functions may disagree on one tag: "piano" stays Piano for TagStore, which knows the
    // built-in extras, but becomes Keys for VocabulaireTags. An empty result means that the tag is
    // refused.
    struct Case { const char* tag; const char* canonical; const char* canonique; };
    const Case cases[] = {
        { "piano", "Piano", "Keys" },               // a built-in type word against the synonym
        { "  lofi  ", "Lo-Fi", "Lo-Fi" },
        { "bell", "Bells", "Bells" },
        { "deep dubstep", "Deep dubstep", "Deep dubstep" },
        { "Plim", "", "" },
        { "PLIM TRAP", "", "" },
        { "TECHNO", "Techno", "TECHNO" },           // a built-in genre extra; the fixed lists lack it
        { "satur\xc3\xa9" "e", "Saturated", "Saturated" },
        { "Drum n Bass", "Drum & Bass", "Drum & Bass" },
        { "hip-hop", "Hip Hop", "Hip Hop" },
        { "metallic", "Metallic", "Metallic" },
        { "", "", "" },
        { "   ", "", "" },
        { "r'n'b", "R&B", "R&B" },
    };
    for (const auto& c : cases)
    {
        // The bytes \xc3\xa9 are one accented letter, so the text must be decoded as UTF-8. The
        // literal in the table is split before its last e because a hex escape would otherwise
        // take that letter as another digit.
        const auto tag = juce::String (juce::CharPointer_UTF8 (c.tag));
        EXPECT_EQ (TagStore::canonical (tag), juce::String (juce::CharPointer_UTF8 (c.canonical))) << c.tag;
        EXPECT_EQ (VocabulaireTags::canonique (tag), juce::String (juce::CharPointer_UTF8 (c.canonique))) << c.tag;
    }
    // Case and outer spaces do not matter, but the word must stand apart: " plim " is found,
    // "plimtrap" is not.
    EXPECT_EQ (VocabulaireTags::designerCache (" plim "), "Plim Trap");
    EXPECT_EQ (VocabulaireTags::designerCache ("plimtrap"), "");
}

TEST (VocabulaireTags, FamiliesTable)
{
    // The true makes key lookups ignore case, which is how CHILLWAVE finds the family learned for
    // chillwave. The values get no such leniency: "Style" is not taken for "style", so Buzzy falls
    // back to family 3.
    juce::StringPairArray learned (true);
    learned.set ("Moody Thing", "mood");
    learned.set ("Grainy", "character");
    learned.set ("chillwave", "genre");
    learned.set ("Buzzy", "Style");   // the words are case-sensitive

    struct Case { const char* tag; int family; };
    const Case cases[] = {
        { "metallic", 2 }, { "Techno", 1 }, { "Keys", 0 }, { "Piano", 0 }, { "MPE", 3 },
        { "never heard", 3 }, { "Grainy", 3 }, { "Moody Thing", 3 }, { "CHILLWAVE", 1 }, { "Buzzy", 3 },
        { " Keys", 3 },   // not trimmed
    };
    for (const auto& c : cases)
        EXPECT_EQ (TagStore::familyOf (c.tag, learned), c.family) << c.tag;
}

TEST (VocabulaireTags, NormalizeTable)
{
    // Commas, #, tabs and line breaks all separate tags. Empty pieces are dropped and repeats are
    // matched without case, the first spelling winning: "#dark, Warm,,dark\tWARM" leaves dark and
    // Warm.
    struct Case { const char* text; const char* normalized; };
    const Case cases[] = {
        { "#dark, Warm,,dark\tWARM", "dark, Warm" },
        { "", "" },
        { " , ,\r\n", "" },
        { "Pad#Lead", "Pad, Lead" },
        { "a\r\nb\nA", "a, b" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (TagStore::normalize (c.text), c.normalized) << c.text;
}

TEST_F (FreshTags, LearnAddsOnlyNewTagsAndListsTheDefaults)
{
    EXPECT_EQ (TagStore::load(), TagStore::defaultTags());
    // Blanks are skipped, " warm " is trimmed, WARM repeats it and Keys is a default, so two of
    // the seven words are new. They follow the defaults in the order given, at indexes 19 and 20.
    ASSERT_TRUE (TagStore::learn ({ "Keys", " warm ", "", "  ", "Lo-Fi", "keys", "WARM" }));

    auto root = librarytest::parse (TagStore::tagsFile());
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "Tags");
    EXPECT_EQ (root->getNumChildElements(), 21);   // the 19 defaults, warm, Lo-Fi
    EXPECT_EQ (root->getChildElement (19)->getStringAttribute ("n"), "warm");
    EXPECT_EQ (root->getChildElement (20)->getStringAttribute ("n"), "Lo-Fi");
    EXPECT_TRUE (TagStore::tagsFile().loadFileAsString().contains ("\r\n"));

    // Known in any case, or empty: the file is not touched.
    const auto written = TagStore::tagsFile().getLastModificationTime();
    const auto text = TagStore::tagsFile().loadFileAsString();
    // Without the pause, a rewrite could fall within the same clock tick and leave the
    // modification time unchanged. Equal text alone would not reveal a rewrite with the same
    // content.
    juce::Thread::sleep (20);
    ASSERT_TRUE (TagStore::learn ({ "LO-FI", "piano", " ", "Warm" }));
    EXPECT_EQ (TagStore::tagsFile().loadFileAsString(), text);
    EXPECT_EQ (TagStore::tagsFile().getLastModificationTime(), written);
}

TEST_F (FreshTags, LoadRepairsJoinedEntriesAndKeepsFamilies)
{
    // The joined entry splits into Dusty, Tape and a second Grainy, the blank one is dropped and
    // Bass is already a default. That gives 19 + 3 = 22 tags.
    writeTags ("<t n=\"Grainy\" f=\"character\"/><t n=\"Dusty, Tape#Grainy\" f=\"style\"/><t n=\"  \"/><t n=\"Bass\" f=\"genre\"/>");
    const auto known = TagStore::load();
    EXPECT_EQ (known.size(), 22);
    EXPECT_TRUE (known.contains ("Dusty") && known.contains ("Tape") && known.contains ("Grainy"));

    // Rewritten: learned tags with their families, defaults only where they have one.
    auto root = librarytest::parse (TagStore::tagsFile());
    ASSERT_NE (root, nullptr);
    juce::StringArray names;
    for (auto* c : root->getChildIterator())
        names.add (c->getStringAttribute ("n") + "/" + c->getStringAttribute ("f"));
    // Bass comes first although it was last in the file, because defaults precede learned tags.
    // Grainy appears once and keeps character from its own entry, not style from the joined one.
    EXPECT_EQ (names, juce::StringArray ({ "Bass/genre", "Grainy/character", "Dusty/style", "Tape/style" }));

    // A file without joined entries is never rewritten by load.
    const auto text = TagStore::tagsFile().loadFileAsString();
    TagStore::load();
    EXPECT_EQ (TagStore::tagsFile().loadFileAsString(), text);

    // The tags were stored as Grainy and Tape, so these lookups also show that the returned map
    // ignores case.
    const auto families = TagStore::learnedFamilies();
    EXPECT_EQ (families["grainy"], "character");
    EXPECT_EQ (families["tape"], "style");
}

TEST_F (FreshTags, VocabularyOffersLearnedTagsByFamily)
{
    // Of the entries without a family only Grainy is new to family 3: piano is a built-in type
    // word and plim is refused.
    writeTags ("<t n=\"Grainy\"/><t n=\"Chillwave\" f=\"genre\"/><t n=\"piano\"/><t n=\"plim\"/><t n=\"Synth\" f=\"style\"/>");
    const auto characteristics = TagStore::vocabulary (3);
    EXPECT_EQ (characteristics.size(), 41);   // the 40 built-in ones and Grainy
    EXPECT_TRUE (characteristics.contains ("Grainy"));
    EXPECT_FALSE (characteristics.contains ("Plim Trap", true));

    // The 50 built-in genres come first and the learned one is added at the end.
    const auto genres = TagStore::vocabulary (1);
    EXPECT_EQ (genres.size(), 51);
    EXPECT_EQ (genres.strings.getLast(), "Chillwave");

    // Synth is a built-in type word: its learned family does not move it.
    EXPECT_EQ (TagStore::vocabulary (2).size(), 26);
    EXPECT_EQ (TagStore::vocabulary (0).size(), 21);
    EXPECT_EQ (TagStore::vocabulary (-1), TagStore::builtInLists()[0]);
}

TEST_F (FreshTags, ConcurrentLearnersLoseNoTag)
{
    // The prefixes keep the two threads' tags distinct, 60 each. If one thread's write replaced
    // the other's, the final count would fall short of 139.
    auto learner = [] (const juce::String& prefix)
    {
        for (int i = 0; i < 60; ++i)
            TagStore::learn ({ prefix + juce::String (i) });
    };
    std::thread a (learner, "alpha");
    std::thread b (learner, "beta");
    a.join();
    b.join();
    EXPECT_EQ (TagStore::load().size(), 19 + 120);
}
