#pragma once
#include <juce_events/juce_events.h>
#include <functional>

/** Tells when anything in a folder or a folder below it changes (a file written, made, removed or
    renamed), without looking: the system's change notices (Linux inotify) on the folder and every
    folder below it, read on the message thread by the event loop when they come. Folders made
    later are watched from the notice that tells of them. Where the system gives no notices,
    `watch` says so and the caller polls instead. Thread: message. */
class FolderNotices
{
public:
    /** `onChange` runs on the message thread after each batch of notices. */
    explicit FolderNotices (std::function<void()> onChange);
    ~FolderNotices();

    /** Watches `folder` and everything below it from now on (in place of what was watched);
        false when it cannot (no such folder, or no notices on this system). */
    bool watch (const juce::File& folder);
    /** Stops watching. */
    void stop();
    /** False once the folder itself was removed or moved away: no notice tells of it any more. */
    bool isWatching() const noexcept { return fd >= 0 && ! lost; }

    /** With `true`, `watch` takes no notices and says so, and callers poll. For a run that ends by
        itself and for test programs: closing a notice descriptor waits on the system's shared
        clean-up work, which stands still for minutes when the first core is kept busy, and every
        watch closes one when it stops. Thread: any. */
    static void pollOnly (bool shouldPollOnly) noexcept;

private:
    void read();
    void addTree (const juce::File& folder);

    std::function<void()> onChange;
    juce::File root;
    int fd = -1, rootWatch = -1;
    bool lost = false;

    JUCE_DECLARE_NON_COPYABLE (FolderNotices)
};
