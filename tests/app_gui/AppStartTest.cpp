// Starts the real Tactivane application on the test's display and checks that its window shows.
#include "support/TestSupport.h"
#include <gtest/gtest.h>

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
} // namespace

TEST (Application, StartsAndShowsItsWindow)
{
    ASSERT_TRUE (juce::File (ONDAVELL_APP_BINARY).existsAsFile());
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    juce::ChildProcess app;
    ASSERT_TRUE (app.start (juce::StringArray { ONDAVELL_APP_BINARY }, 0));

    bool shown = false;
    for (int i = 0; i < 100 && ! shown; ++i)
    {
        juce::Thread::sleep (200);
        shown = windowTree().contains ("\"Tactivane\"");
        ASSERT_TRUE (app.isRunning()) << "the application exited during start-up";
    }
    EXPECT_TRUE (shown);
    app.kill();
}
