#pragma once
#include <juce_core/juce_core.h>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

/** A child program run from its exact argument list (posix_spawn: empty arguments arrive as
    empty arguments, no shell is involved) in a process group of its own, its output read with
    poll() against a deadline and capped; at the deadline, at the cap or on a stop request the
    whole group is killed. A ProcessusEnfant object runs one such child on a worker thread of its
    own and joins it when destroyed (the child is killed first). */
class ProcessusEnfant
{
public:
    struct Options
    {
        int timeoutMs = 150000;                 ///< the whole run, from the start
        size_t maxBytes = 4 * 1024 * 1024;      ///< standard output (with standard error when joined)
        bool stderrApart = false;               ///< keep standard error apart (its first 4 KB)
    };

    struct Result
    {
        bool started = false;                   ///< false: the program could not be started
        bool timedOut = false;                  ///< killed at the deadline
        bool capped = false;                    ///< killed when its output reached maxBytes
        bool stopped = false;                   ///< killed on a stop request
        int exitCode = -1;                      ///< its exit status, or -1 when killed or not started
        std::string output;                     ///< standard output (joined with standard error unless apart)
        std::string errors;                     ///< the first 4 KB of standard error when kept apart
    };

    static constexpr size_t errorsKept = 4096;

    /** Runs the program and waits for it. `stop` (may be null) is polled; setting it kills the
        group. Thread: worker (blocks). */
    static Result run (const juce::StringArray& arguments, const Options& options, const std::atomic<bool>* stop = nullptr);

    /** The outside assistant's executable: the setting `assistantChemin` when it is set (an empty
        value turns the assistant off: empty result), else the first of /usr/local/bin/claude,
        /opt/homebrew/bin/claude, ~/.local/bin/claude and ~/.claude/local/claude that is a file;
        empty when none is. Thread: message or worker. */
    static juce::String assistant();

    /** The same lookup with other places in place of the four (tests use it, so that no test can
        start an installed assistant). */
    static juce::String assistant (const juce::Array<juce::File>& places);

    /** The four places the assistant is looked for when the setting is absent. */
    static juce::Array<juce::File> assistantPlaces();

    ProcessusEnfant() = default;
    /** Kills a running child's group and joins the worker. */
    ~ProcessusEnfant();

    /** Starts `arguments` on the worker thread (after ending any run in progress); `done` is
        called on that worker thread with the result. Thread: message. */
    void lancer (const juce::StringArray& arguments, const Options& options, std::function<void (Result)> done);

    /** Kills the running child's group (the result says `stopped`); does not wait. Thread: any. */
    void arreter() noexcept { stopRequested = true; }

private:
    std::thread worker;
    std::atomic<bool> stopRequested { false };

    JUCE_DECLARE_NON_COPYABLE (ProcessusEnfant)
};
