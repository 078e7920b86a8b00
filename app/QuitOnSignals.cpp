/*
 * Carries a signal from its handler to the message loop through a pipe. The handler writes a byte
 * to the shared static write end, and the loop's callback drains the pipe and calls the stored
 * function.
 */
#include "app/QuitOnSignals.h"
#include <juce_events/juce_events.h>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void QuitOnSignals::install (std::function<void()> onSignal)
{
    int fds[2];
    // Non-blocking on both ends: the drain loop stops once the pipe is empty, and a full pipe
    // cannot stall the handler.
    if (pipe2 (fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readEnd = fds[0];
    writeEnd = fds[1];
    callback = std::move (onSignal);
    juce::LinuxEventLoop::registerFdCallback (readEnd, [this] (int fd)
    {
        char drained[64];
        // Bytes already waiting are drained together, so signals in quick succession may give one
        // call.
        while (read (fd, drained, sizeof (drained)) > 0) {}
        if (callback)
            callback();
    });
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction (SIGINT, &action, nullptr);
    sigaction (SIGTERM, &action, nullptr);
}

void QuitOnSignals::remove()
{
    if (readEnd < 0)
        return;
    // Default handling returns before the pipe closes, so no later signal writes to a closed
    // descriptor.
    std::signal (SIGINT, SIG_DFL);
    std::signal (SIGTERM, SIG_DFL);
    const int w = writeEnd;
    writeEnd = -1;
    juce::LinuxEventLoop::unregisterFdCallback (readEnd);
    close (readEnd);
    close (w);
    readEnd = -1;
    callback = nullptr;
}

void QuitOnSignals::handler (int)
{
    const int saved = errno;
    if (const int fd = writeEnd; fd >= 0)
    {
        const char byte = 1;
        [[maybe_unused]] const auto written = write (fd, &byte, 1);
    }
    // write may change errno, which the interrupted code may be about to read.
    errno = saved;
}
