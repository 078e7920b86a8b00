// Damaged library files are kept aside and reported before a write replaces them; a write that
// cannot be made is reported.
#include "LibraryTestUtil.h"
#include "core/files/DamagedFiles.h"
#include "core/settings/Produits.h"
#include "library/PackStore.h"

using librarytest::freshFolder;

namespace
{
// Runs the library tool found beside the render binary, as a program of its own for each call.
// With `errorsOnly` the result comes from runProgramErrors, which lets the test require that the
// output begins with the damage notice.
testsupport::ProgramRun tool (const juce::StringArray& args, bool errorsOnly = false)
{
    juce::StringArray command { juce::File (ONDAVELL_RENDER_BINARY).getSiblingFile ("ondavell-library").getFullPathName() };
    command.addArray (args);
    return errorsOnly ? testsupport::runProgramErrors (command) : testsupport::runProgram (command);
}

// Looks only in the file's own folder, for names such as "Packs.xml.*.damaged", where the middle
// part may be anything.
juce::Array<juce::File> damagedBeside (const juce::File& f)
{
    return f.getParentDirectory().findChildFiles (juce::File::findFiles, false, f.getFileName() + ".*.damaged");
}
} // namespace

TEST (DamagedLibraryFile, KeptAsideAndReportedBeforeTheNextWrite)
{
    const auto folder = freshFolder ("damaged");
    const auto preset = folder.getChildFile ("Warm Keys.xml");
    struct Case
    {
        const char* name;
        juce::File file;
        juce::StringArray fill, next;
    };
    // In each case `fill` makes the tool create the file with enough content to cut, and `next` is
    // a later, different write that has to meet the damage.
    const std::vector<Case> cases {
        { "Packs.xml", PackStore::packsFile (folder),
          { "packs", folder.getFullPathName(), "--set", "Warm Keys", "Beta", "--set", "Cold Pad", "Gamma" },
          { "packs", folder.getFullPathName(), "--set", "P", "Alpha" } },
        { "sidecar", preset.withFileExtension ("pmeta"),
          { "meta", preset.getFullPathName(), "--set", "stars=3", "--set", "designer=Ana", "--set", "notes=long notes" },
          { "meta", preset.getFullPathName(), "--set", "fav=1" } },
        { "tags.xml", Produits::donnees().getChildFile ("tags.xml"),
          { "tags", "learn", "Grainy", "Dusty", "Glassy" },
          { "tags", "learn", "Airy" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_EQ (tool (c.fill).exitCode, 0);
        juce::MemoryBlock whole;
        ASSERT_TRUE (c.file.loadFileAsData (whole));
        // Without its end the root element is no longer closed, so the file does not parse
        // although most of its content is still there.
        const juce::MemoryBlock cut (whole.getData(), whole.getSize() - 12);   // the last 12 bytes lost
        ASSERT_TRUE (c.file.replaceWithData (cut.getData(), cut.getSize()));

        const auto r = tool (c.next, true);
        // Damage is reported but is no failure: the write still goes through and the tool exits
        // with 0.
        EXPECT_EQ (r.exitCode, 0) << r.output;
        const auto aside = damagedBeside (c.file);
        ASSERT_EQ (aside.size(), 1);
        juce::MemoryBlock kept;
        ASSERT_TRUE (aside[0].loadFileAsData (kept));
        // The file set aside must hold the damaged bytes exactly, not a repaired or rewritten form
        // of them.
        EXPECT_TRUE (kept == cut);
        EXPECT_TRUE (r.output.startsWith ("The file " + c.file.getFullPathName() + " is damaged (The file is "))
            << r.output;
        EXPECT_TRUE (r.output.contains ("); it is kept as " + aside[0].getFileName())) << r.output;
        EXPECT_NE (juce::parseXML (c.file), nullptr);   // the store starts again from what it could keep
    }
}

TEST (DamagedLibraryFile, WriteIntoReadOnlyFolderIsReported)
{
    const auto folder = freshFolder ("readonly");
    // Empties the list of notices first, since one left by earlier work in this process would
    // break the count of exactly one below.
    DamagedFiles::takeNotices();
    {
        librarytest::ReadOnlyFolder readOnly (folder);
        // Some users, such as root, can write despite the permission bits. The write would then
        // succeed and there would be no failure to report, so the test is skipped.
        if (! readOnly.effective())
            GTEST_SKIP() << "the folder cannot be made read-only here";
        // Called directly and not through the tool, so the notice stays in this process, where
        // takeNotices can fetch it.
        EXPECT_FALSE (PackStore::setPack (folder, "P", "Alpha"));
    }
    const auto notices = DamagedFiles::takeNotices();
    ASSERT_EQ (notices.size(), 1);
    EXPECT_TRUE (notices[0].startsWith ("The file " + PackStore::packsFile (folder).getFullPathName() + " could not be written"))
        << notices[0];
}
