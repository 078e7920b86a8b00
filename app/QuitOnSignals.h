#pragma once
#include <csignal>
#include <functional>

/** SIGINT and SIGTERM become a quit request on the message loop. The handler only writes one byte
    to a pipe that the loop watches (write is safe in a signal handler); the loop's callback does
    the rest. Thread: message. */
class QuitOnSignals
{
public:
    ~QuitOnSignals() { remove(); }

    /** Watches the two signals; `onSignal` runs on the message loop for each. */
    void install (std::function<void()> onSignal);
    /** Gives the signals back to their default handling and stops watching. */
    void remove();

private:
    static void handler (int);

    static inline volatile std::sig_atomic_t writeEnd = -1;
    int readEnd = -1;
    std::function<void()> callback;
};
