#pragma once
// A program started by the live tests: its standard output (and error) into files, killed with
// the test's process should that end first, and always ended by the destructor.
#include <juce_core/juce_core.h>
#include <csignal>
#include <sys/types.h>

namespace livetest
{
class Child
{
public:
    Child() = default;
    ~Child() { kill (SIGKILL); }
    Child (const Child&) = delete;
    Child& operator= (const Child&) = delete;

    /** Starts `args` (args[0] a path or a name found on PATH), with `environment`'s variables set
        for it alone; false when it could not start. */
    bool start (const juce::StringArray& args, const juce::File& output = {}, const juce::File& errors = {},
                const juce::StringPairArray& environment = {});
    bool running();
    /** Sends `signal` and waits up to `ms` for the end (then SIGKILL); the exit status, or -1. */
    int end (int signal, int ms);
    /** Waits up to `ms` for the program to end by itself; true when it did. */
    bool waitForExit (int ms);
    pid_t pid() const noexcept { return process; }

private:
    void kill (int signal);
    pid_t process = 0;
    int status = -1;
};
} // namespace livetest
