/*
 * Checks where product files go and how a sample is kept in a folder. The first tests map names to
 * paths and confirm that asking for a folder doesn't create it. The others call garderSample,
 * which returns the file to use from then on: the source itself if it is already in the folder or
 * can't be copied, an existing copy with the same bytes, or a new copy, numbered when the name is
 * taken. The fixture gives each test an empty root.
 */
#include "core/settings/Produits.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
class ProduitsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = testsupport::testHome().getChildFile ("produits");
        root.deleteRecursively();
        root.createDirectory();
    }
    void TearDown() override { root.deleteRecursively(); }

    juce::File make (const juce::String& path, const juce::String& content) { return testsupport::writeText (root, path, content); }

    juce::File root;
};
} // namespace

TEST_F (ProduitsTest, FoldersUnderTestHomeAreNotCreated)
{
    const auto home = testsupport::testHome();
    EXPECT_EQ (Produits::sousDossier ("Presets"), home.getChildFile ("Documents/Tactivane/Presets"));
    EXPECT_EQ (Produits::sousDossier ("FX Chains"), home.getChildFile ("Documents/Tactivane/FX Chains"));
    EXPECT_EQ (Produits::donnees(), home.getChildFile (".config/Tactivane"));
    EXPECT_FALSE (Produits::sousDossier ("Soundbank").exists());
}

TEST_F (ProduitsTest, PackSampleFolderIsAPlainChildOfRoot)
{
    struct Case { const char* pack; const char* expected; };
    // The ending is dropped, then the characters that don't belong in a file name. If only dots or
    // spaces are left the name becomes "Paquet", since a name such as ".." would lead out of root.
    // ".zip" has nothing before its dot and gives "zip".
    for (auto c : { Case { "My:Pack.zip", "MyPack" },
                    Case { "Strings v2.tvpack", "Strings v2" },
                    Case { "a\"b*c?.zip", "abc" },
                    Case { ".zip", "zip" },
                    Case { "..zip", "Paquet" },
                    Case { "....zip", "Paquet" },
                    Case { " : .zip", "Paquet" },
                    Case { "tab\there.zip", "tabhere" } })
    {
        const auto folder = Produits::dossierSamplesDuPaquet (juce::File ("/packs").getChildFile (c.pack), root);
        EXPECT_EQ (folder.getParentDirectory(), root) << c.pack;
        EXPECT_EQ (folder.getFileName(), juce::String (c.expected)) << c.pack;
        EXPECT_FALSE (folder.exists());
    }
}

TEST_F (ProduitsTest, KeepSampleAlreadyInFolderCopiesNothing)
{
    const auto s = make ("lib/kick.wav", "AAAA");
    EXPECT_EQ (Produits::garderSample (s, root.getChildFile ("lib")), s);
    EXPECT_EQ (root.getChildFile ("lib").getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST_F (ProduitsTest, KeepSampleNumbersNamesakesAndReusesIdenticalOnes)
{
    const auto folder = root.getChildFile ("kept");
    // Each source has a folder of its own, so all of them can be called kick.wav and differ only
    // in content.
    const auto first = Produits::garderSample (make ("src1/kick.wav", "one"), folder);
    EXPECT_EQ (first, folder.getChildFile ("kick.wav"));
    EXPECT_EQ (first.loadFileAsString(), juce::String ("one"));

    EXPECT_EQ (Produits::garderSample (make ("src2/kick.wav", "one"), folder), first);   // same bytes

    const auto second = Produits::garderSample (make ("src3/kick.wav", "two"), folder);
    EXPECT_EQ (second.getFullPathName(), folder.getChildFile ("kick (2).wav").getFullPathName());
    EXPECT_EQ (second.loadFileAsString(), juce::String ("two"));

    // "owt" is as long as "two", so a comparison by size alone would wrongly return kick (2).wav.
    const auto third = Produits::garderSample (make ("src4/kick.wav", "owt"), folder);   // same size, other bytes
    EXPECT_EQ (third.getFullPathName(), folder.getChildFile ("kick (3).wav").getFullPathName());
    EXPECT_EQ (third.loadFileAsString(), juce::String ("owt"));
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3);   // no temporary left

    // Keeping a namesake again finds its numbered copy instead of making a fourth file.
    EXPECT_EQ (Produits::garderSample (make ("src5/kick.wav", "owt"), folder), third);
    // kick.wav holds other bytes, so the search has to go on to the numbered names before it
    // settles on a copy.
    EXPECT_EQ (Produits::garderSample (make ("src6/kick.wav", "two"), folder), second);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3);
}

TEST_F (ProduitsTest, KeepSampleComparesPathsAsTheFileSystemDoes)
{
   #if JUCE_LINUX
    // "Lib" and "lib" are two folders here: a namesake in the other one is not the source.
    const auto source = make ("Lib/snare.wav", "source bytes");
    // A path comparison that ignored case would take this file for the source and return it, with
    // the wrong bytes.
    make ("lib/snare.wav", "other");
    const auto kept = Produits::garderSample (source, root.getChildFile ("lib"));
    EXPECT_EQ (kept.getFullPathName(), root.getChildFile ("lib/snare (2).wav").getFullPathName());
    EXPECT_EQ (kept.loadFileAsString(), juce::String ("source bytes"));
   #else
    GTEST_SKIP() << "case-insensitive file system";
   #endif
}

TEST_F (ProduitsTest, KeepSampleFallsBackToSource)
{
    const auto missing = root.getChildFile ("nothing.wav");
    // A source that can't be copied comes back as it was given, so the caller still holds the path
    // it started with.
    EXPECT_EQ (Produits::garderSample (missing, root.getChildFile ("x")), missing);
    EXPECT_EQ (Produits::garderSample (root, root.getChildFile ("x")), root);   // a folder

    const auto s = make ("src/hat.wav", "h");
    const auto blocked = make ("blocked", "a file where the folder should be");
    // No folder can be made where a plain file stands, so the source stays in use.
    EXPECT_EQ (Produits::garderSample (s, blocked), s);

    // A folder in the way of the target name: the sample goes beside it.
    root.getChildFile ("dest/hat.wav").createDirectory();
    EXPECT_EQ (Produits::garderSample (s, root.getChildFile ("dest")).getFullPathName(), root.getChildFile ("dest/hat (2).wav").getFullPathName());
}
