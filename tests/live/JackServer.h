#pragma once
// A JACK server of the test's own: `jackd -d dummy` on a private server name (JACK_DEFAULT_SERVER,
// set for the test's process and the programs it starts), with real-time priority when the
// machine grants it and without when it refuses. Killed by the destructor and with the test.
#include "ChildProcess.h"

namespace livetest
{
class JackServer
{
public:
    /** Starts the server at `rate` and `period` frames, synchronous (it waits for every client's
        cycle: a recording has no gaps) or not (a client that misses its cycles misses them, as
        on a player's machine); waits (at most 20 s) until a client can open. `why` says what
        failed. */
    bool start (int rate, int period, const juce::File& logFolder, juce::String& why, bool synchronous = true);
    ~JackServer() { stop(); }
    void stop();
    /** Starts the server again as the last start did (same name, rate, period, priority). */
    bool restart (juce::String& why);
    bool realtime() const noexcept { return withRealtime; }
    const juce::String& name() const noexcept { return serverName; }

private:
    bool startOnce (bool rt, int rate, int period, const juce::File& log);
    Child jackd;
    juce::String serverName;
    int lastRate = 0, lastPeriod = 0;
    juce::File logs;
    bool withRealtime = false, sync = true;
};
} // namespace livetest
