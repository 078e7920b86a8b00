/*
 * Checks how folders and web links are handed to the system's opener, without opening anything. A
 * fake xdg-open placed first in PATH writes the arguments it receives to a file, and the tests
 * read that file back through recorded(). Since the launch does not wait for the opener, each
 * reading has to wait for the file to appear.
 */
#include "core/system/SystemeFichiers.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace
{
/** A stand-in xdg-open first in PATH that records its arguments, one per line. */
class FakeOpener : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("opener");
        // A record left by an earlier run would be taken for a fresh one by recorded().
        root.deleteRecursively();
        root.getChildFile ("bin").createDirectory();
        record = root.getChildFile ("record.txt");
        const auto script = root.getChildFile ("bin/xdg-open");
        script.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record.getFullPathName() + "'; done\n", false, false, "\n");
        script.setExecutePermission (true);
        oldPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
        setenv ("PATH", (root.getChildFile ("bin").getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    }
    // PATH belongs to the whole process, so later tests would otherwise still find the fake
    // opener.
    void TearDown() override { setenv ("PATH", oldPath.toRawUTF8(), 1); }

    juce::String recorded()
    {
        // Waits about two seconds at most for the file, then a little longer so that the script
        // can finish its lines.
        for (int i = 0; i < 200 && ! record.existsAsFile(); ++i)
            juce::Thread::sleep (10);
        juce::Thread::sleep (50);
        return record.loadFileAsString();
    }

    juce::File root, record;
    juce::String oldPath;
};
} // namespace

TEST_F (FakeOpener, AFolderNamedLikeACommandIsOnlyAName)
{
    const auto folder = root.getChildFile ("$(touch x) `touch y`; touch z");
    folder.createDirectory();
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // If a shell ever ran the folder's name, its touch commands would create x, y and z in the
    // current folder. Moving to root makes them land where the loop below looks.
    root.setAsCurrentWorkingDirectory();
    ASSERT_TRUE (SystemeFichiers::montrer (folder));
    EXPECT_EQ (recorded(), folder.getFullPathName() + "\n");
    for (const char* name : { "x", "y", "z" })
        EXPECT_FALSE (root.getChildFile (name).exists()) << name;
    cwd.setAsCurrentWorkingDirectory();
}

TEST_F (FakeOpener, OnlyWebLinksOpen)
{
    // "httpx" shows that the whole scheme is compared and not just its first letters.
    for (const char* refused : { "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/", "httpx://example.org" })
        EXPECT_FALSE (SystemeFichiers::ouvrirLien (juce::URL (refused))) << refused;
    EXPECT_FALSE (record.exists());
    ASSERT_TRUE (SystemeFichiers::ouvrirLien (juce::URL ("https://example.org/a?b=c")));
    EXPECT_EQ (recorded(), "https://example.org/a?b=c\n");
}

TEST (SystemeFichiers, AMissingLauncherSaysSo)
{
    EXPECT_FALSE (SystemeFichiers::lancer ({ "/nonexistent/opener", "x" }));
    // An empty command is refused like a missing program.
    EXPECT_FALSE (SystemeFichiers::lancer ({}));
}
