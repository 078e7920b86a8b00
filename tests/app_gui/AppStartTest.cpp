// Starts the real Tactivane application on the test's display, checks that its window shows, and
// that the device settings of the run are kept for the next one.
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
juce::String windowTree()
{
    juce::ChildProcess xwininfo;
    if (! xwininfo.start (juce::StringArray { "xwininfo", "-root", "-tree" }))
        return {};
    auto text = xwininfo.readAllProcessOutput();
    xwininfo.waitForProcessToFinish (5000);
    return text;
}

/** Waits up to `ms` for the child to end; true when it ended. */
bool waitForExit (pid_t pid, int ms)
{
    for (int waited = 0; waited < ms; waited += 100)
    {
        int status = 0;
        if (waitpid (pid, &status, WNOHANG) == pid)
            return true;
        juce::Thread::sleep (100);
    }
    return false;
}
} // namespace

TEST (Application, StartsShowsItsWindowAndKeepsItsDeviceSettings)
{
    ASSERT_TRUE (juce::File (ONDAVELL_APP_BINARY).existsAsFile());
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const auto settings = testsupport::testHome().getChildFile (".config/Tactivane.settings");
    settings.deleteFile();

    pid_t pid = 0;
    char* argv[] = { const_cast<char*> (ONDAVELL_APP_BINARY), nullptr };
    ASSERT_EQ (posix_spawn (&pid, ONDAVELL_APP_BINARY, nullptr, nullptr, argv, environ), 0);

    bool shown = false;
    for (int i = 0; i < 100 && ! shown; ++i)
    {
        juce::Thread::sleep (200);
        shown = windowTree().contains ("\"Tactivane\"");
        int status = 0;
        ASSERT_NE (waitpid (pid, &status, WNOHANG), pid) << "the application exited during start-up";
    }
    EXPECT_TRUE (shown);

    // An interrupt quits the application the orderly way, which stores the device setup.
    kill (pid, SIGINT);
    if (! waitForExit (pid, 15000))
    {
        kill (pid, SIGKILL);
        waitForExit (pid, 5000);
        FAIL() << "the application did not quit";
    }
    EXPECT_TRUE (settings.existsAsFile());
    EXPECT_TRUE (settings.loadFileAsString().contains ("audioSetup"));
}
