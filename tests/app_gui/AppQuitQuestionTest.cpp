// The real application's close asks first, and no key answers "Quit": Return, Escape and Tab
// followed by Return all keep it playing (a focused "Quit" button once took the Return). The keys
// go through the X server as a player's would (xdotool's XTEST input).
#include "AppRunSupport.h"
#include "support/BoundedWait.h"
#include <gtest/gtest.h>

namespace
{
bool xdotool (const juce::StringArray& args)
{
    juce::ChildProcess child;
    juce::StringArray command { "xdotool" };
    command.addArray (args);
    return child.start (command) && child.waitForProcessToFinish (10000) && child.getExitCode() == 0;
}

bool xdotoolKey (const juce::String& key) { return xdotool ({ "key", key }); }

/** The keyboard focus on the main window, as a window manager gives it back once the question
    closes (the test's X server has none). */
void focusMainWindow() { xdotool ({ "search", "--onlyvisible", "--name", "^Tactivane$", "windowfocus" }); }

bool questionShows() { return apprun::windowTree().contains ("\"Quit Tactivane?\""); }

/** The application under test; whether it ended is asked without waiting, and kept. */
struct AppRun
{
    pid_t pid = 0;
    bool gone = false;

    bool ended()
    {
        int status = 0;
        gone = gone || waitpid (pid, &status, WNOHANG) == pid;
        return gone;
    }

    /** Presses `key` every two seconds until `done()` holds while the application runs, for at
        most 60 s (the first presses may come before the window takes keys), to the main window
        when asked. */
    bool pressUntil (const juce::String& key, const std::function<bool()>& done, bool toMainWindow = false)
    {
        for (int tries = 0; tries < 30 && ! ended(); ++tries)
        {
            if (toMainWindow)
                focusMainWindow();   // fails while the window is not mapped yet: tried again
            if (! xdotoolKey (key))
                return false;
            if (testsupport::waitUntil ([&] { return done() || ended(); }, 2000))
                return done() && ! ended();
        }
        return false;
    }
};
} // namespace

TEST (Application, NoKeyAnswersTheQuitQuestionWithQuit)
{
    ASSERT_TRUE (juce::File (ONDAVELL_APP_BINARY).existsAsFile());
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    AppRun app { apprun::start ({ "--page", "sampler" }) };
    ASSERT_NE (app.pid, 0);
    ASSERT_TRUE (apprun::waitForWindow (app.pid, app.gone)) << "no window; ended: " << app.gone;

    const juce::StringArray answers[] = { { "Return" }, { "Escape" }, { "Tab", "Return" }, { "shift+Tab", "Return" } };
    for (const auto& keys : answers)
    {
        SCOPED_TRACE (keys.joinIntoString (" "));
        ASSERT_TRUE (app.pressUntil ("alt+F4", questionShows, true)) << "the quit question did not show; ended: " << app.gone;
        for (int i = 0; i + 1 < keys.size(); ++i)
            ASSERT_TRUE (xdotoolKey (keys[i]));
        ASSERT_TRUE (app.pressUntil (keys[keys.size() - 1], [] { return ! questionShows(); }))
            << "the question stayed or the application ended; ended: " << app.gone;
    }
    // Still playing after the last answer: the question comes again, and a termination quits.
    ASSERT_TRUE (app.pressUntil ("alt+F4", questionShows, true)) << "ended: " << app.gone;
    int status = 0;
    ASSERT_TRUE (apprun::quitWith (app.pid, SIGTERM, &status));
    EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << "wait status " << status;
}
