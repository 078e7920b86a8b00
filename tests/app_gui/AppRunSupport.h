#pragma once
// Runs of the real Tactivane application on the test's display: started with its arguments
// (standard output into a file when asked), waited for until its window shows, and ended with a
// signal.
#include "support/TestSupport.h"
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace apprun
{
inline juce::String windowTree()
{
    juce::ChildProcess xwininfo;
    if (! xwininfo.start (juce::StringArray { "xwininfo", "-root", "-tree" }))
        return {};
    auto text = xwininfo.readAllProcessOutput();
    xwininfo.waitForProcessToFinish (5000);
    return text;
}

/** Waits up to `ms` for the child to end; true when it ended (its wait status in `status` when
    given). */
inline bool waitForExit (pid_t pid, int ms, int* status = nullptr)
{
    for (int waited = 0; waited < ms; waited += 100)
    {
        int s = 0;
        if (waitpid (pid, &s, WNOHANG) == pid)
        {
            if (status != nullptr)
                *status = s;
            return true;
        }
        juce::Thread::sleep (100);
    }
    return false;
}

/** Starts the application with `args`; its standard output goes to `output` and its standard
    error to `errors` when given. 0 when it could not be started. */
inline pid_t start (const juce::StringArray& args, const juce::File& output = {}, const juce::File& errors = {})
{
    std::vector<std::string> words { ONDAVELL_APP_BINARY };
    for (const auto& a : args)
        words.push_back (a.toStdString());
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back (w.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    const auto outPath = output.getFullPathName().toStdString();
    if (output != juce::File())
        posix_spawn_file_actions_addopen (&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto errPath = errors.getFullPathName().toStdString();
    if (errors != juce::File())
        posix_spawn_file_actions_addopen (&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int failed = posix_spawn (&pid, ONDAVELL_APP_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&actions);
    return failed == 0 ? pid : 0;
}

/** The most the application's window is waited for. */
constexpr juce::uint32 windowWaitMs = 120000;

/** Waits up to windowWaitMs for the application's window; false when it did not show or the
    application ended first (`ended` then says so). */
inline bool waitForWindow (pid_t pid, bool& ended)
{
    ended = false;
    // The bound only ends a start that hangs: a busy machine may take a minute to show the window.
    const auto start = juce::Time::getMillisecondCounter();
    while (juce::Time::getMillisecondCounter() - start < windowWaitMs)
    {
        juce::Thread::sleep (200);
        if (windowTree().contains ("\"Tactivane\""))
            return true;
        int status = 0;
        if (waitpid (pid, &status, WNOHANG) == pid)
        {
            ended = true;
            return false;
        }
    }
    return false;
}

/** Sends `signal` and waits up to 60 s for the application to end (its wait status in `status`
    when given); kills it and returns false when it does not. */
inline bool quitWith (pid_t pid, int signal, int* status = nullptr)
{
    kill (pid, signal);
    if (waitForExit (pid, 60000, status))
        return true;
    kill (pid, SIGKILL);
    waitForExit (pid, 5000);
    return false;
}
} // namespace apprun
