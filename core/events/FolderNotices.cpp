/*
 * Watches a folder tree through Linux inotify and calls back once for each batch of changes. watch
 * opens a descriptor, adds the root and its subfolders, then hands the descriptor to JUCE's event
 * loop, which calls read when notices arrive. read drains them, notes whether the root was lost,
 * extends the tree if a folder appeared and finally calls onChange. On other systems watch returns
 * false and the rest does next to nothing.
 */
#include "core/events/FolderNotices.h"
#include <atomic>
#if JUCE_LINUX
 #include <sys/inotify.h>
 #include <unistd.h>
 #include <cerrno>
#endif

namespace
{
#if JUCE_LINUX
// IN_ONLYDIR makes adding a watch fail if the path is no longer a folder.
constexpr uint32_t noticeMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO
                                | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
#endif
} // namespace

namespace
{
// Shared by the whole process and looked at only in watch, so a watch already running carries on.
std::atomic<bool> pollingOnly { false };
} // namespace

void FolderNotices::pollOnly (bool shouldPollOnly) noexcept { pollingOnly.store (shouldPollOnly); }

FolderNotices::FolderNotices (std::function<void()> f) : onChange (std::move (f)) {}

FolderNotices::~FolderNotices()
{
    stop();
}

void FolderNotices::stop()
{
#if JUCE_LINUX
    if (fd >= 0)
    {
        // Unregistered before closing, so the event loop never holds a number the system may hand
        // to another file.
        juce::LinuxEventLoop::unregisterFdCallback (fd);
        ::close (fd);
    }
#endif
    fd = rootWatch = -1;
    lost = false;
    root = juce::File();
}

bool FolderNotices::watch (const juce::File& folder)
{
    stop();
#if JUCE_LINUX
    if (! folder.isDirectory() || pollingOnly.load())
        return false;
    // Non-blocking, so the loop in read ends when the queue is empty instead of hanging the
    // message thread.
    fd = ::inotify_init1 (IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return false;
    rootWatch = ::inotify_add_watch (fd, folder.getFullPathName().toRawUTF8(), noticeMask);
    if (rootWatch < 0)
    {
        ::close (fd);
        fd = rootWatch = -1;
        return false;
    }
    root = folder;
    addTree (folder);
    // The callback holds this object's address, which is why the destructor has to go through
    // stop.
    juce::LinuxEventLoop::registerFdCallback (fd, [this] (int) { read(); });
    return true;
#else
    juce::ignoreUnused (folder);
    return false;
#endif
}

void FolderNotices::addTree (const juce::File& folder)
{
#if JUCE_LINUX
    // A folder already watched keeps its watch: adding it again only names the same one.
    for (const auto& sub : folder.findChildFiles (juce::File::findDirectories, true))
        ::inotify_add_watch (fd, sub.getFullPathName().toRawUTF8(), noticeMask);
#else
    juce::ignoreUnused (folder);
#endif
}

void FolderNotices::read()
{
#if JUCE_LINUX
    if (fd < 0)
        return;
    alignas (inotify_event) char buffer[4096];
    bool any = false, newFolder = false;
    for (;;)
    {
        const auto n = ::read (fd, buffer, sizeof (buffer));
        if (n <= 0)
            break;
        any = true;
        for (ssize_t at = 0; at < n;)
        {
            const auto* e = reinterpret_cast<const inotify_event*> (buffer + at);
            // Only a flag is set, so many new folders in one batch cost a single walk of the tree.
            if ((e->mask & IN_ISDIR) != 0 && (e->mask & (IN_CREATE | IN_MOVED_TO)) != 0)
                newFolder = true;
            // The same events on a subfolder's watch do not count as losing the root.
            if (e->wd == rootWatch && (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0)
                lost = true;
            // Records vary in length: a 16-byte header with a len of 16 moves on by 32 bytes.
            at += (ssize_t) sizeof (inotify_event) + (ssize_t) e->len;
        }
    }
    if (! any)
        return;
    // Walking from the root also finds folders made inside a new one before it had a watch.
    if (newFolder && root.isDirectory())
        addTree (root);
    // Called last, so isWatching already gives the new answer inside the callback.
    if (onChange)
        onChange();
#endif
}
