/*
 * Spawns a child program, gathers its output through pipes and reaps it, either blocking the
 * caller or on a worker thread. The blocking run() loops on poll() until both pipes have ended or
 * a limit is met; lancer() calls it on the worker and passes it stopRequested, the flag through
 * which other threads end the run. The lookup of the assistant's path stands apart from this and
 * only reads the settings and tests for files.
 */
#include "core/system/ProcessusEnfant.h"
#include "core/system/ArgumentList.h"
#include "core/settings/PluginSettings.h"
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
void closeFd (int& fd)
{
    // -1 marks a descriptor as closed: closing it again does nothing, and poll() skips negative
    // entries.
    if (fd >= 0)
        ::close (fd);
    fd = -1;
}
} // namespace

ProcessusEnfant::Result ProcessusEnfant::run (const juce::StringArray& arguments, const Options& options, const std::atomic<bool>* stop)
{
    Result r;
    if (arguments.isEmpty() || arguments[0].isEmpty())
        return r;
    int outPipe[2] = { -1, -1 }, errPipe[2] = { -1, -1 };
    // Close-on-exec keeps these ends out of other children started meanwhile, which would hold the
    // pipe open. The dup2 copies made below lose the flag, so the child keeps its outputs.
    if (pipe2 (outPipe, O_CLOEXEC) != 0)
        return r;
    if (options.stderrApart && pipe2 (errPipe, O_CLOEXEC) != 0)
    {
        closeFd (outPipe[0]);
        closeFd (outPipe[1]);
        return r;
    }

    ArgumentList list (arguments);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2 (&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2 (&actions, options.stderrApart ? errPipe[1] : outPipe[1], 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child the leader of a new group whose id is its pid; kill (-pid) then also
    // reaches the programs it started, and not this process.
    posix_spawnattr_setpgroup (&attributes, 0);

    pid_t pid = 0;
    const int spawned = list.programIsPath() ? posix_spawn (&pid, list.program(), &actions, &attributes, list.argv(), environ)
                                             : posix_spawnp (&pid, list.program(), &actions, &attributes, list.argv(), environ);
    posix_spawn_file_actions_destroy (&actions);
    posix_spawnattr_destroy (&attributes);
    // The parent must drop its write ends, or read() would never report the end of the pipe.
    closeFd (outPipe[1]);
    closeFd (errPipe[1]);
    if (spawned != 0)
    {
        closeFd (outPipe[0]);
        closeFd (errPipe[0]);
        return r;
    }
    r.started = true;

    const auto deadline = juce::Time::getMillisecondCounterHiRes() + options.timeoutMs;
    bool killed = false;
    auto killGroup = [&] { ::kill (-pid, SIGKILL); killed = true; };
    char buffer[65536];
    // A pipe ends only when its last writer closes it, so a grandchild that inherited it keeps
    // this loop going after the child itself has exited.
    while (outPipe[0] >= 0 || errPipe[0] >= 0)
    {
        if (stop != nullptr && stop->load())
        {
            r.stopped = true;
            killGroup();
            break;
        }
        const double left = deadline - juce::Time::getMillisecondCounterHiRes();
        if (left <= 0)
        {
            r.timedOut = true;
            killGroup();
            break;
        }
        pollfd fds[2] = { { outPipe[0], POLLIN, 0 }, { errPipe[0], POLLIN, 0 } };
        // Waiting 100 ms at most lets a stop request be noticed soon even when the child is
        // silent.
        const int ready = ::poll (fds, 2, (int) std::min (left, 100.0));
        if (ready < 0 && errno != EINTR)
            break;
        for (int k = 0; k < 2; ++k)
        {
            int& fd = k == 0 ? outPipe[0] : errPipe[0];
            // A hang-up may come without POLLIN; reading then returns 0, which closes the
            // descriptor below.
            if (fd < 0 || (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            const auto n = ::read (fd, buffer, sizeof (buffer));
            if (n <= 0)
            {
                if (n == 0 || (errno != EINTR && errno != EAGAIN))
                    closeFd (fd);
                continue;
            }
            // Standard error past errorsKept is still read, then dropped, so a full pipe does not
            // block the child.
            if (k == 0)
            {
                // With maxBytes 100,000 and 65,536 bytes held, room is 34,464: a read of 40,000
                // stores that much and sets capped. The inner min keeps the unsigned subtraction
                // from wrapping.
                const size_t room = options.maxBytes - std::min (options.maxBytes, r.output.size());
                r.output.append (buffer, std::min ((size_t) n, room));
                if ((size_t) n > room || r.output.size() >= options.maxBytes)
                    r.capped = true;
            }
            else if (r.errors.size() < errorsKept)
                r.errors.append (buffer, std::min ((size_t) n, errorsKept - r.errors.size()));
        }
        if (r.capped)
        {
            killGroup();
            break;
        }
    }
    closeFd (outPipe[0]);
    closeFd (errPipe[0]);
    int status = 0;
    // Reaping leaves no zombie. A child ended by a signal has no exit status and reports -1 too.
    while (::waitpid (pid, &status, 0) < 0 && errno == EINTR) {}
    if (killed)
        ::kill (-pid, SIGKILL);   // what is left of the group after its leader went
    else
        r.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    return r;
}

juce::String ProcessusEnfant::assistant()
{
    return assistant (assistantPlaces());
}

juce::Array<juce::File> ProcessusEnfant::assistantPlaces()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    return { juce::File ("/usr/local/bin/claude"), juce::File ("/opt/homebrew/bin/claude"),
             home.getChildFile (".local/bin/claude"), home.getChildFile (".claude/local/claude") };
}

juce::String ProcessusEnfant::assistant (const juce::Array<juce::File>& places)
{
    const auto settings = PluginSettings::loadXml();
    // The test is for the attribute, not for its text, so an empty value is returned as it is and
    // the places are not searched.
    if (settings != nullptr && settings->hasAttribute ("assistantChemin"))
        return settings->getStringAttribute ("assistantChemin");
    for (const auto& f : places)
        if (f.existsAsFile())
            return f.getFullPathName();
    return {};
}

ProcessusEnfant::~ProcessusEnfant()
{
    // The join must come before the members go, since the worker reads stopRequested.
    stopRequested = true;
    if (worker.joinable())
        worker.join();
}

void ProcessusEnfant::lancer (const juce::StringArray& arguments, const Options& options, std::function<void (Result)> done)
{
    // The flag is cleared only after the join; sooner, the old run could miss it. The join also
    // waits for the old run's `done`, so `done` must neither call lancer() nor destroy this
    // object: the worker would be joining itself.
    stopRequested = true;
    if (worker.joinable())
        worker.join();
    stopRequested = false;
    worker = std::thread ([this, arguments, options, done = std::move (done)]
    {
        auto result = run (arguments, options, &stopRequested);
        if (done)
            done (std::move (result));
    });
}
