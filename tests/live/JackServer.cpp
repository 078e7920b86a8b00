/*
 * Runs jackd as a child process and decides that it is up by opening a JACK client on it. start()
 * sets the private server name in the environment first, because both jackd and the probing client
 * depend on it, then tries with real-time priority and again without. Each attempt goes through
 * startOnce(), which stops the previous server before launching. The last settings are kept so
 * that restart() can repeat them.
 */
#include "JackServer.h"
#include <jack/jack.h>
#include <cstdlib>
#include <unistd.h>

namespace livetest
{
namespace
{
void quiet (const char*) {}

/** True once a client can open on the server (at most `ms`), while `alive` holds. */
bool answers (int ms, const std::function<bool()>& alive)
{
    // Failed probes are expected while the server comes up, so the library's messages are
    // silenced.
    jack_set_error_function (quiet);
    jack_set_info_function (quiet);
    for (int waited = 0; waited <= ms; waited += 100)
    {
        jack_status_t status {};
        // Without JackNoStartServer the probe could launch a server itself and then report that
        // one as the answer.
        if (auto* probe = jack_client_open ("live-probe", JackNoStartServer, &status))
        {
            jack_client_close (probe);
            return true;
        }
        // A jackd that has exited ends the wait at once instead of using up the full time.
        if (! alive())
            return false;
        juce::Thread::sleep (100);
    }
    return false;
}
} // namespace

bool JackServer::start (int rate, int period, const juce::File& logFolder, juce::String& why, bool synchronous)
{
    sync = synchronous;
    // The process id keeps test programs running at the same time on separate servers.
    serverName = "ondavell-live-" + juce::String (getpid());
    lastRate = rate;
    lastPeriod = period;
    logs = logFolder;
    setenv ("JACK_DEFAULT_SERVER", serverName.toRawUTF8(), 1);
    setenv ("JACK_NO_AUDIO_RESERVATION", "1", 1);
    logFolder.createDirectory();
    for (const bool rt : { true, false })
    {
        const auto log = logFolder.getChildFile (rt ? "jackd-rt.log" : "jackd.log");
        if (startOnce (rt, rate, period, log))
        {
            withRealtime = rt;
            return true;
        }
        why = "jackd did not answer within 20 s: " + log.loadFileAsString().trim().getLastCharacters (600);
    }
    return false;
}

bool JackServer::startOnce (bool rt, int rate, int period, const juce::File& log)
{
    stop();
    juce::StringArray args { "jackd", rt ? "-R" : "-r" };
    if (sync)
        args.add ("-S");
    args.addArray ({ "-n", serverName, "-d", "dummy", "-r", juce::String (rate), "-p", juce::String (period) });
    if (! jackd.start (args, log, log))
        return false;
    if (answers (20000, [this] { return jackd.running(); }))
    {
        // A server that could not take real-time priority may say so and go on, or stop soon after.
        juce::Thread::sleep (300);
        // In the real-time round the refusal message counts as failure even if the server runs on,
        // so start() moves to the round without it and realtime() tells the truth.
        if (jackd.running() && (! rt || ! log.loadFileAsString().contains ("Cannot use real-time scheduling")))
            return true;
    }
    stop();
    return false;
}

bool JackServer::restart (juce::String& why)
{
    // A log of its own keeps the first start's output readable.
    const auto log = logs.getChildFile ("jackd-again.log");
    if (startOnce (withRealtime, lastRate, lastPeriod, log))
        return true;
    why = "jackd did not start again: " + log.loadFileAsString().trim().getLastCharacters (600);
    return false;
}

void JackServer::stop()
{
    // Harmless when nothing runs, as on the first start: end() then sends no signal.
    jackd.end (SIGTERM, 5000);
}
} // namespace livetest
