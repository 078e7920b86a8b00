/*
 * Starts a program with fork and exec, then follows it by polling waitpid. The pid stays in
 * process while the child is unreaped, and its result goes to status. Only running() reaps the
 * child and clears the pid; the waiting and signalling methods go through it first, so no signal
 * is sent to a pid already given back to the system.
 */
#include "ChildProcess.h"
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <vector>

namespace livetest
{
bool Child::start (const juce::StringArray& args, const juce::File& output, const juce::File& errors,
                   const juce::StringPairArray& environment)
{
    std::vector<std::pair<std::string, std::string>> variables;
    for (const auto& key : environment.getAllKeys())
        variables.emplace_back (key.toStdString(), environment[key].toStdString());
    std::vector<std::string> words;
    for (const auto& a : args)
        words.push_back (a.toStdString());
    // These pointers lead into the strings of words, which must not change until exec has used
    // them.
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back (w.data());
    argv.push_back (nullptr);
    const auto out = output.getFullPathName().toStdString(), err = errors.getFullPathName().toStdString();
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        // Ends with the test, however the test ends.
        prctl (PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal will come; the changed
        // parent id reveals it.
        if (getppid() != parent)
            _exit (127);
        if (! out.empty())
            if (const int fd = open (out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); fd >= 0)
                dup2 (fd, 1);
        if (! err.empty())
            if (const int fd = open (err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); fd >= 0)
                dup2 (fd, 2);
        for (const auto& [key, value] : variables)
            setenv (key.c_str(), value.c_str(), 1);
        execvp (argv[0], argv.data());
        // Reached only when exec failed. start() has already returned true in the parent, so the
        // failure shows as exit status 127. _exit leaves the parent's copied exit handlers and
        // buffers alone.
        _exit (127);
    }
    process = child;
    status = -1;
    return true;
}

bool Child::running()
{
    if (process <= 0)
        return false;
    int s = 0;
    if (waitpid (process, &s, WNOHANG) == process)
    {
        // A death by signal is reported as a shell does: SIGKILL, number 9, gives 137.
        status = WIFEXITED (s) ? WEXITSTATUS (s) : 128 + WTERMSIG (s);
        process = 0;
        return false;
    }
    return true;
}

bool Child::waitForExit (int ms)
{
    for (int waited = 0; waited <= ms; waited += 20)
    {
        if (! running())
            return true;
        juce::Thread::sleep (20);
    }
    return false;
}

int Child::end (int signal, int ms)
{
    if (running())
    {
        ::kill (process, signal);
        if (! waitForExit (ms))
        {
            kill (SIGKILL);
            waitForExit (5000);
            return -1;
        }
    }
    return status;
}

void Child::kill (int signal)
{
    // This also guards against pid 0, which would signal the test's whole process group.
    if (! running())
        return;
    ::kill (process, signal);
    if (signal == SIGKILL)
        waitForExit (5000);
}
} // namespace livetest
