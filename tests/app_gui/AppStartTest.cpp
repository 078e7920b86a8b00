// Starts the real Tactivane application on the test's display, checks that its window shows, and
// that the device settings of the run are kept for the next one.
#include "AppRunSupport.h"
#include <gtest/gtest.h>

TEST (Application, StartsShowsItsWindowAndKeepsItsDeviceSettings)
{
    ASSERT_TRUE (juce::File (ONDAVELL_APP_BINARY).existsAsFile());
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const auto settings = testsupport::testHome().getChildFile (".config/Tactivane.settings");
    settings.deleteFile();

    const pid_t pid = apprun::start ({});
    ASSERT_NE (pid, 0);
    bool ended = false;
    EXPECT_TRUE (apprun::waitForWindow (pid, ended));
    ASSERT_FALSE (ended) << "the application exited during start-up";

    // An interrupt quits the application the orderly way, which stores the device setup.
    ASSERT_TRUE (apprun::quitWith (pid, SIGINT)) << "the application did not quit";
    EXPECT_TRUE (settings.existsAsFile());
    EXPECT_TRUE (settings.loadFileAsString().contains ("audioSetup"));
}
