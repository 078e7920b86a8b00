// A file written through WholeFileStream shows under no name before it is whole: a writer killed
// in the middle of its bytes (a child process, SIGKILL) leaves the target as it was and nothing
// beside it; where unnamed files are refused it leaves one hidden name, cleared by the next write;
// a full disk (a small memory file system) says so and leaves the target whole.
#include "core/files/WholeFileStream.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <csignal>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
juce::File freshFolder (const juce::String& name)
{
    auto f = testsupport::testHome().getChildFile ("whole-file").getChildFile (name);
    f.deleteRecursively();
    f.createDirectory();
    return f;
}

juce::StringArray names (const juce::File& folder)
{
    juce::StringArray n;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false))
        n.add (f.getFileName() + ":" + juce::String (f.getSize()));
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, ".*"))
        n.add (f.getFileName() + ":" + juce::String (f.getSize()));
    n.sort (false);
    return n;
}

/** Refuses unnamed files for one scope. */
struct Refused
{
    explicit Refused (bool on) { WholeFileStream::refuseUnnamedFiles (on); }
    ~Refused() { WholeFileStream::refuseUnnamedFiles (false); }
};

bool writeWhole (const juce::File& target, size_t bytes, char fill, juce::String* why = nullptr)
{
    WholeFileStream out (target);
    std::vector<char> block (4096, fill);
    for (size_t done = 0; done < bytes; done += block.size())
        out.write (block.data(), std::min (block.size(), bytes - done));
    const bool ok = out.commit();
    if (why != nullptr)
        *why = out.failure();
    return ok;
}

/** A child that writes `target` 64 kB at a time without end and says through `ready` once 4 MB
    are out; the parent kills it there. The child's bytes go to the disk as it writes (they are
    flushed every 64 kB), so the kill lands in the middle of a file of several megabytes. */
void killMidWrite (const juce::File& target)
{
    int ready[2];
    ASSERT_EQ (::pipe (ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE (child, 0);
    if (child == 0)
    {
        ::close (ready[0]);
        WholeFileStream out (target);
        std::vector<char> block (65536, 'n');
        for (int i = 0;; ++i)
        {
            if (! out.write (block.data(), block.size()))
                ::_exit (3);
            out.flush();
            if (i == 64)
                (void) ::write (ready[1], "w", 1);
        }
    }
    ::close (ready[1]);
    char c = 0;
    ASSERT_EQ (::read (ready[0], &c, 1), 1) << "the writer did not start";
    ::close (ready[0]);
    ::kill (child, SIGKILL);
    int status = 0;
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    ASSERT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == SIGKILL);
}
} // namespace

TEST (WholeFileStream, AWriterKilledMidWriteLeavesTheTargetAsItWasAndNothingBesideIt)
{
    struct Case
    {
        const char* name;
        bool refused;
        bool targetThere;
    };
    for (const auto& c : { Case { "unnamed, a new target", false, false }, Case { "unnamed, over a target", false, true },
                           Case { "refused, over a target", true, true } })
    {
        SCOPED_TRACE (c.name);
        const auto folder = freshFolder (juce::String (c.name).replaceCharacters (" ,", "__"));
        const auto target = folder.getChildFile ("bank.sf2");
        if (c.targetThere)
            ASSERT_TRUE (writeWhole (target, 1000, 'o'));
        const juce::StringArray before = names (folder);
        {
            Refused refused (c.refused);
            killMidWrite (target);
        }
        const auto after = names (folder);
        if (c.refused)
        {
            // The one hidden name a killed write leaves where unnamed files are refused.
            ASSERT_EQ (after.size(), 2) << after.joinIntoString (" ");
            EXPECT_TRUE (after.contains ("bank.sf2:1000")) << after.joinIntoString (" ");
        }
        else
            EXPECT_EQ (after, before) << after.joinIntoString (" ");
        EXPECT_EQ (target.loadFileAsString(), c.targetThere ? juce::String::repeatedString ("o", 1000) : juce::String());

        // The next write puts the whole file in place and clears what the kill left.
        {
            Refused refused (c.refused);
            ASSERT_TRUE (writeWhole (target, 300000, 'w'));
        }
        EXPECT_EQ (names (folder), juce::StringArray { "bank.sf2:300000" });
    }
}

TEST (WholeFileStream, AWholeFileHasNoNameUntilItIsCommitted)
{
    const auto folder = freshFolder ("unnamed");
    const auto target = folder.getChildFile ("bank.sf2");
    {
        WholeFileStream out (target);
        ASSERT_TRUE (out.openedOk()) << out.failure();
        EXPECT_TRUE (out.unnamed()) << "this test area's file system takes unnamed files";
        std::vector<char> block (100000, 'x');
        out.write (block.data(), block.size());
        out.flush();
        EXPECT_TRUE (names (folder).isEmpty()) << names (folder).joinIntoString (" ");
        // Dropped without a commit: nothing is left.
    }
    EXPECT_TRUE (names (folder).isEmpty()) << names (folder).joinIntoString (" ");

    juce::String why;
    EXPECT_FALSE (writeWhole (folder.getChildFile ("no folder/bank.sf2"), 10, 'x', &why));
    EXPECT_TRUE (why.contains ("No such file or directory")) << why;
}

TEST (WholeFileStream, AFullDiskSaysSoAndLeavesTheTargetWhole)
{
    const auto folder = freshFolder ("full");
    if (::mount ("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "no memory file system could be mounted here (" << std::strerror (errno) << ")";
    const auto target = folder.getChildFile ("bank.sf2");
    for (const bool refused : { false, true })
    {
        SCOPED_TRACE (refused ? "refused" : "unnamed");
        Refused scope (refused);
        ASSERT_TRUE (writeWhole (target, 1000, 'o'));
        juce::String why;
        EXPECT_FALSE (writeWhole (target, 1 << 20, 'w', &why));
        EXPECT_TRUE (why.contains ("No space left on device")) << why;
        EXPECT_TRUE (why.contains (target.getFullPathName())) << why;
        EXPECT_EQ (names (folder), juce::StringArray { "bank.sf2:1000" });
    }
    EXPECT_EQ (::umount (folder.getFullPathName().toRawUTF8()), 0);
}
