/*
 * Runs the ondavell-library program as a separate process and checks its exit code, its printed
 * lines and the files it leaves. tool() starts it and lines() builds the expected text. Runs share
 * nothing but files, so a second run that prints the same as the first proves that the change was
 * saved, and the order of calls within a test matters. Across these tests 0 means success, 1 a
 * request that could not be carried out and 2 an argument that is not understood.
 */
#include "LibraryTestUtil.h"
#include "core/settings/Produits.h"
#include "engines/sampler/SF2Parser.h"
#include "library/PresetMetaStore.h"

using librarytest::freshFolder;
using librarytest::writeText;

namespace
{
testsupport::ProgramRun tool (const juce::StringArray& args)
{
    // The tool is looked up beside the render binary, whose path comes from a macro, so both
    // programs must be in the same directory.
    const auto binary = juce::File (ONDAVELL_RENDER_BINARY).getSiblingFile ("ondavell-library");
    return testsupport::runProgram (binary.getFullPathName(), args);
}

// Every entry gets a newline, the last one too, so comparisons are exact to the end of the output;
// an empty entry stands for a blank line.
juce::String lines (std::initializer_list<const char*> l)
{
    juce::String s;
    for (auto* x : l)
        s << x << "\n";
    return s;
}
} // namespace

TEST (LibraryTool, MetaPacksAndTags)
{
    const auto folder = freshFolder ("tool");
    // The document itself is never written: meta needs only its path.
    const auto preset = folder.getChildFile ("Warm Keys.xml").getFullPathName();

    auto r = tool ({ "meta", preset, "--set", "fav=1", "--set", "stars=3", "--set", "tags=Keys, Warm" });
    EXPECT_EQ (r.exitCode, 0) << r.output;
    EXPECT_EQ (r.output, lines ({ "fav=1", "stars=3", "tags=Keys, Warm", "comment=", "notes=", "designer=", "recadrage=" }));
    EXPECT_EQ (tool ({ "meta", preset }).output, r.output);
    EXPECT_EQ (tool ({ "meta", preset, "--set", "colour=red" }).exitCode, 2);

    // Options are applied in order and preset names match without regard to case. "warm keys"
    // therefore moves the existing "Warm Keys" from pack 2 to Pack 1 instead of adding a second
    // entry.
    r = tool ({ "packs", folder.getFullPathName(), "--add", "Pack 10", "--set", "Warm Keys", "pack 2", "--add", "Pack 1",
                "--set", "warm keys", "Pack 1" });
    EXPECT_EQ (r.exitCode, 0) << r.output;
    // Packs sort by number and without case, so pack 2 comes before Pack 10, and it stays listed
    // though no preset is left in it.
    EXPECT_EQ (r.output, lines ({ "hideUnpacked=0", "pack=Pack 1", "pack=pack 2", "pack=Pack 10", "preset=Warm Keys|Pack 1" }));

    r = tool ({ "tags", "canonical", "piano", " lofi ", "TECHNO", "plim" });
    // Known tags come back in their listed spelling, even from " lofi "; an unknown one gives a
    // blank line, which keeps one line per argument.
    EXPECT_EQ (r.output, lines ({ "Piano", "Lo-Fi", "Techno", "" }));
    EXPECT_EQ (tool ({ "tags", "family", "metallic", "Techno", "unheard" }).output, lines ({ "2", "1", "3" }));
    // Commas and tabs both separate tags, the # is dropped, and blanks and repeats go. The first
    // spelling wins, so "Warm" stays and "WARM" does not.
    EXPECT_EQ (tool ({ "tags", "normalize", "#dark, Warm,,dark\tWARM" }).output, lines ({ "dark, Warm" }));
    // The final newline is trimmed first, or it would count as one more, empty, line.
    EXPECT_EQ (juce::StringArray::fromLines (tool ({ "tags", "vocabulary", "2" }).output.trimEnd()).size(), 26);

    r = tool ({ "tags", "learn", "Grainy", "keys" });
    EXPECT_EQ (r.exitCode, 0);
    // This file lies outside the test's own folder, so what is learned here remains after the
    // test.
    EXPECT_EQ (r.output.trim(), Produits::donnees().getChildFile ("tags.xml").getFullPathName());
    EXPECT_EQ (juce::StringArray::fromLines (tool ({ "tags", "vocabulary", "3" }).output.trimEnd()).size(), 41);
}

TEST (LibraryTool, SoundFontMetadata)
{
    const auto bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    if (bank == juce::File())
        GTEST_SKIP() << "timgm6mb-soundfont is not installed";

    // Each --set takes a preset index and one field. The output is the metadata file's path and
    // then a line for each of the two presets changed, hence three lines.
    auto r = tool ({ "sfmeta", bank.getFullPathName(), "--set", "0", "rt=4", "--set", "0", "fv=yes", "--set", "1", "dn=Second" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto out = juce::StringArray::fromLines (r.output.trimEnd());
    ASSERT_EQ (out.size(), 3);
    // A system bank keeps its metadata in the settings folder.
    EXPECT_TRUE (out[0].startsWith (Produits::donnees().getChildFile ("banks").getFullPathName() + "/TimGM6mb.sf2.")) << out[0];
    EXPECT_TRUE (juce::File (out[0]).existsAsFile());
    SF2Parser parser;
    ASSERT_TRUE (parser.load (bank));
    // The key, bank and program are read from the same bank with the parser, so the test does not
    // depend on fixed values. It does rely on the tool's index 0 being presets[0].
    const auto& first = parser.presets[0];
    EXPECT_TRUE (r.output.contains ("k=" + PresetMetaStore::key (first) + "\t")) << r.output;
    EXPECT_TRUE (r.output.contains ("rt=4\tfv=1\tbk=" + juce::String (first.bank) + "\tpg=" + juce::String (first.program)))
        << r.output;
    EXPECT_TRUE (r.output.contains ("dn=Second")) << r.output;

    EXPECT_EQ (tool ({ "sfmeta", bank.getFullPathName() }).output, r.output);
    // An index past the last preset fails as a request, not as a bad argument.
    EXPECT_EQ (tool ({ "sfmeta", bank.getFullPathName(), "--set", "100000", "rt=1" }).exitCode, 1);

    const auto junk = writeText (freshFolder ("tool").getChildFile ("junk.sf2"), "not a bank");
    EXPECT_EQ (tool ({ "sfmeta", junk.getFullPathName(), "--set", "0", "rt=1" }).exitCode, 1);
}

TEST (LibraryTool, ArtworkAndEdit)
{
    const auto folder = freshFolder ("tool");
    juce::Image img (juce::Image::RGB, 8, 8, true);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (img, png);
    const auto picture = folder.getChildFile ("pic.png");
    picture.replaceWithData (png.getData(), png.getDataSize());

    // The picture is installed before Old.xml exists: artwork works from the folder and the preset
    // name.
    auto r = tool ({ "artwork", folder.getFullPathName(), "Old", picture.getFullPathName() });
    EXPECT_EQ (r.exitCode, 0) << r.output;
    EXPECT_EQ (r.output.trim(), folder.getChildFile ("Images/Old.png").getFullPathName());
    // The bytes are still a PNG, so the refusal comes from the extension alone.
    picture.copyFileTo (folder.getChildFile ("pic.webp"));
    EXPECT_EQ (tool ({ "artwork", folder.getFullPathName(), "Old", folder.getChildFile ("pic.webp").getFullPathName() }).exitCode, 1);

    writeText (folder.getChildFile ("Old.xml"), "<OndavellPreset name=\"Old\"/>");
    writeText (folder.getChildFile ("Taken.xml"), "<OndavellPreset name=\"Taken\"/>");

    r = tool ({ "edit", folder.getChildFile ("Old.xml").getFullPathName(), "--name", "Taken" });
    EXPECT_EQ (r.exitCode, 1);
    EXPECT_EQ (r.output.trim(), "Rename preset: A preset called \"Taken\" already exists. Nothing was changed.");

    // A typed name is made legal: "sub/../Evil" is saved as "sub..Evil".
    r = tool ({ "edit", folder.getChildFile ("Old.xml").getFullPathName(), "--name", "sub/../Evil", "--pack", "P", "--tags", "Dusty" });
    EXPECT_EQ (r.exitCode, 0) << r.output;
    EXPECT_EQ (juce::StringArray::fromLines (r.output.trim()),
               juce::StringArray (juce::String ("As \"sub..Evil\": removed the path separators."), folder.getChildFile ("sub..Evil.xml").getFullPathName()));
    // The picture installed for "Old" follows the preset to its new name.
    EXPECT_TRUE (folder.getChildFile ("Images/sub..Evil.png").existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("sub").exists());
    EXPECT_FALSE (folder.getParentDirectory().getChildFile ("Evil.xml").exists());
}

TEST (LibraryTool, SoundsListsSearchesAndSorts)
{
    const auto folder = freshFolder ("sounds");
    writeText (folder.getChildFile ("Pad 10.xml"), "<OndavellPreset/>");
    writeText (folder.getChildFile ("Pad 2.xml"), "<OndavellPreset/>");
    writeText (folder.getChildFile ("Bass.xml"), "<OndavellPreset/>");
    writeText (folder.getChildFile ("Bass.pmeta"), "<PluginPresetMeta fav=\"1\" tags=\"Warm\"/>");
    writeText (folder.getChildFile ("Packs.xml"), "<Packs><P name=\"Pad 2\" pack=\"Soft\"/></Packs>");

    auto r = tool ({ "sounds", folder.getFullPathName() });
    EXPECT_EQ (r.exitCode, 0) << r.output;
    // The fields after the name include the pack, the favourite flag and, last, the tags; missing
    // ones print as blank or 0. Pad 2 precedes Pad 10 because numbers are compared by value.
    EXPECT_EQ (r.output, lines ({ "Bass|||1|0|Warm", "Pad 2||Soft|0|0|", "Pad 10|||0|0|" }));
    // The search ignores case, and "za" reverses the same number-aware order.
    EXPECT_EQ (tool ({ "sounds", folder.getFullPathName(), "--search", "PAD", "--sort", "za" }).output,
               lines ({ "Pad 10|||0|0|", "Pad 2||Soft|0|0|" }));
    EXPECT_EQ (tool ({ "sounds", folder.getFullPathName(), "--sort", "sideways" }).exitCode, 2);
}
