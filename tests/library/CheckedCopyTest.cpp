// The one copy the program installs through: a copy cut short (a full disk, here a write limit
// or a small memory file system) leaves the target as it was, no temporary file, and a reason
// naming the file; a whole one lands in one move.
#include "LibraryTestUtil.h"
#include "core/files/CheckedCopy.h"
#include <sys/mount.h>

namespace
{
// Creates the parent folders first, so a test can name a nested path such as "samples/60_mf.wav"
// directly. Handing back the file lets a fixture be written and named in one expression.
juce::File bytes (const juce::File& f, int size, char fill)
{
    f.getParentDirectory().createDirectory();
    juce::MemoryBlock b ((size_t) size);
    b.fillWith ((juce::uint8) fill);
    f.replaceWithData (b.getData(), b.getSize());
    return f;
}

/** The write limit for one scope. */
struct Limit
{
    explicit Limit (juce::int64 n) { CheckedCopy::failAfterBytes (n); }
    // The limit is set by a static call and so outlives the object that set it. Without -1 here,
    // every later copy in the process would still be cut, such as the full folder copy that must
    // succeed after a failed one.
    ~Limit() { CheckedCopy::failAfterBytes (-1); }
};

// Lists a folder recursively as "relative path:size", with -1 for a folder, sorted because the
// search promises no order. Comparing two lists therefore compares names, layout and sizes, but
// not contents. A leftover temporary file shows up as an extra entry.
juce::StringArray names (const juce::File& folder)
{
    juce::StringArray n;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
        n.add (f.getRelativePathFrom (folder) + ":" + juce::String (f.isDirectory() ? -1 : f.getSize()));
    n.sort (false);
    return n;
}
} // namespace

TEST (CheckedCopy, ACutCopyLeavesTheTargetAsItWasAndSaysWhy)
{
    const auto dir = librarytest::freshFolder ("copy");
    const auto source = bytes (dir.getChildFile ("in/sample.wav"), 432104, 'a');
    const auto target = bytes (dir.getChildFile ("out/sample.wav"), 100, 'o');

    struct Case { juce::int64 limit; bool whole; };
    // The limits cover nothing written, a cut part way, one byte short, and exactly the file's
    // size, which must be enough: 432104 of 432104 succeeds.
    for (const auto c : { Case { 0, false }, Case { 28672, false }, Case { 432103, false }, Case { 432104, true } })
    {
        // Puts the 100-byte target back, so that each round starts from the same old file whatever
        // the round before did to it.
        bytes (target, 100, 'o');
        juce::String reason;
        bool copied;
        {
            Limit limit (c.limit);
            copied = CheckedCopy::copyFile (source, target, &reason);
        }
        EXPECT_EQ (copied, c.whole) << c.limit;
        EXPECT_EQ (target.getSize(), c.whole ? 432104 : 100) << c.limit;
        // The target must be the only entry in "out", so a temporary file left beside it fails the
        // check even when the target itself is right.
        EXPECT_EQ (names (dir.getChildFile ("out")), juce::StringArray { "sample.wav:" + juce::String (target.getSize()) }) << c.limit;
        if (! c.whole)
        {
            EXPECT_TRUE (reason.contains (target.getParentDirectory().getFullPathName())) << reason;
            EXPECT_TRUE (reason.contains ("No space left on device")) << reason;
            // With the limit 28672 the reason must contain "28672 of 432104 bytes".
            EXPECT_TRUE (reason.contains (juce::String (c.limit) + " of 432104 bytes")) << reason;
        }
    }

    juce::String reason;
    EXPECT_FALSE (CheckedCopy::copyFile (dir.getChildFile ("in/missing.wav"), target, &reason));
    EXPECT_TRUE (reason.contains ("missing.wav")) << reason;
}

TEST (CheckedCopy, AFolderIsCopiedWholeOrNotAtAll)
{
    const auto dir = librarytest::freshFolder ("folder");
    const auto from = dir.getChildFile ("Guitar");
    bytes (from.getChildFile ("instrument.json"), 2000, '{');
    bytes (from.getChildFile ("samples/60_mf.wav"), 432104, 's');
    bytes (from.getChildFile ("samples/64_mf.wav"), 432104, 't');
    const auto to = dir.getChildFile ("DNA/Guitar");

    {
        // The limit has to count across files, as no single file reaches 500000 bytes. One WAV and
        // the JSON file make 434104 bytes, and both WAVs make 864208. So the second WAV is the one
        // cut, in whatever order the files are copied, and the reason check accepts either name.
        Limit limit (500000);
        juce::String reason;
        EXPECT_FALSE (CheckedCopy::copyFolder (from, to, &reason));
        EXPECT_TRUE (reason.contains ("_mf.wav")) << reason;
    }
    EXPECT_TRUE (names (dir.getChildFile ("DNA")).isEmpty()) << names (dir.getChildFile ("DNA")).joinIntoString (" ");

    ASSERT_TRUE (CheckedCopy::copyFolder (from, to));
    EXPECT_EQ (names (to), names (from));
    juce::String reason;
    EXPECT_FALSE (CheckedCopy::copyFolder (from, to, &reason)) << "an instrument already there is never touched";
    EXPECT_EQ (names (to), names (from));

    // What killed copies left is cleared; nothing else.
    bytes (CheckedCopy::temporaryFor (dir.getChildFile ("DNA/Piano")).getChildFile ("instrument.json"), 10, 'x');
    bytes (CheckedCopy::temporaryFor (dir.getChildFile ("DNA/notes.txt")), 10, 'x');
    CheckedCopy::clearLeftovers (dir.getChildFile ("DNA"));
    const auto left = names (dir.getChildFile ("DNA"));
    // The list of "DNA" holds the entries of the copied instrument plus one for the "Guitar"
    // folder itself: 4 + 1 = 5.
    EXPECT_EQ (left.size(), names (from).size() + 1) << left.joinIntoString (" ");
    EXPECT_FALSE (left.joinIntoString (" ").contains (".copie")) << left.joinIntoString (" ");
}

TEST (CheckedCopy, AFullMemoryFileSystemCutsNoFile)
{
    const auto dir = librarytest::freshFolder ("tmpfs");
    const auto small = dir.getChildFile ("small");
    small.createDirectory();
    if (::mount ("tmpfs", small.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "no tmpfs could be mounted here (" << std::strerror (errno) << "); the write limit above stands for it";
    const auto source = bytes (dir.getChildFile ("in.wav"), 432104, 'a');
    // Must be written after the mount, which would hide anything already in the folder. The
    // 432104-byte source cannot fit in 256 KiB (262144 bytes), while these 1000 bytes do.
    const auto before = bytes (small.getChildFile ("kept.wav"), 1000, 'k');
    juce::String reason;
    EXPECT_FALSE (CheckedCopy::copyFile (source, small.getChildFile ("sample.wav"), &reason));
    EXPECT_TRUE (reason.contains ("No space left on device")) << reason;
    EXPECT_FALSE (CheckedCopy::copyFile (source, before, &reason));
    EXPECT_EQ (names (small), juce::StringArray { "kept.wav:1000" });
    // The checks since the mount are EXPECT and not ASSERT, so a failed one still reaches this
    // unmount.
    EXPECT_EQ (::umount (small.getFullPathName().toRawUTF8()), 0);
}
