/*
 * Buffers a forward-only stream into a file that stays nameless or hidden until commit gives it
 * the target's name. The constructor picks the way, write fills the buffer and drain empties it to
 * the descriptor. The first failure is remembered and blocks every later write and commit, so
 * callers may check once at the end. The destructor discards whatever was not committed.
 */
#include "core/files/WholeFileStream.h"
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
std::atomic<bool>& unnamedRefused()
{
    static std::atomic<bool> refused { false };
    return refused;
}
} // namespace

void WholeFileStream::refuseUnnamedFiles (bool refuse) noexcept { unnamedRefused().store (refuse); }

juce::String WholeFileStream::hiddenPattern (const juce::File& target) { return "." + target.getFileName() + ".*.writing"; }

WholeFileStream::WholeFileStream (const juce::File& t)
    : target (t), folder (t.getParentDirectory()), buffer (bufferSize)
{
    // Runs before this stream makes a hidden name of its own. It would also delete that of another
    // stream still writing the same target, so use one at a time.
    for (const auto& left : folder.findChildFiles (juce::File::findFiles, false, hiddenPattern (target)))
        left.deleteFile();
#ifdef O_TMPFILE
    if (! unnamedRefused().load())
    {
        fd = ::open (folder.getFullPathName().toRawUTF8(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
        // A file system without unnamed files answers one of these; any other answer is the folder's.
        if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        {
            fail (folder.getFullPathName(), errno);
            return;
        }
        if (fd >= 0)
            return;
    }
#endif
    hiddenName = "." + target.getFileName() + "." + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()) + ".writing";
    // O_EXCL makes the open fail if the random name already exists, instead of writing into
    // another file.
    fd = ::open (folder.getChildFile (hiddenName).getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        fail (target.getFullPathName(), errno);
}

WholeFileStream::~WholeFileStream()
{
    // An unnamed file vanishes when its descriptor closes; only a hidden name needs deleting.
    if (fd >= 0)
        ::close (fd);
    if (! committed && hiddenName.isNotEmpty())
        folder.getChildFile (hiddenName).deleteFile();
}

bool WholeFileStream::fail (const juce::String& what, int code)
{
    // Later errors do not replace the first, which names the cause.
    if (firstFailure.isEmpty())
        firstFailure = what + " (" + juce::String (std::strerror (code)) + ")";
    return false;
}

bool WholeFileStream::drain()
{
    size_t done = 0;
    while (done < buffered)
    {
        const auto n = ::write (fd, buffer + done, buffered - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            buffered = 0;
            return fail (target.getFullPathName(), n < 0 ? errno : ENOSPC);
        }
        done += (size_t) n;
    }
    buffered = 0;
    return true;
}

bool WholeFileStream::write (const void* data, size_t bytes)
{
    if (fd < 0 || firstFailure.isNotEmpty())
        return false;
    const auto* from = static_cast<const char*> (data);
    while (bytes > 0)
    {
        // With an empty buffer, 70000 bytes fill 65536, drain them, and leave 4464 waiting for the
        // next write, flush or commit.
        const auto take = juce::jmin (bytes, bufferSize - buffered);
        std::memcpy (buffer + buffered, from, take);
        buffered += take;
        from += take;
        bytes -= take;
        // Counts bytes accepted, including those still in the buffer.
        position += (juce::int64) take;
        if (buffered == bufferSize && ! drain())
            return false;
    }
    return true;
}

void WholeFileStream::flush()
{
    if (fd >= 0 && firstFailure.isEmpty())
        drain();
}

bool WholeFileStream::commit()
{
    if (fd < 0 || firstFailure.isNotEmpty() || ! drain())
        return false;
    // The contents must be on the disk before any name points at them.
    if (::fsync (fd) != 0)
        return fail (target.getFullPathName(), errno);
    const auto destination = target.getFullPathName();
    // The folder's entry itself reaches the disk.
    const auto placed = [this]
    {
        if (const int dir = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0)
        {
            ::fsync (dir);
            ::close (dir);
        }
        return committed = true;
    };
    if (hiddenName.isEmpty())
    {
        // The unnamed file gets a name only now, whole: the target's own when it has none yet,
        // otherwise a hidden one that the rename below takes over the target at once.
        const auto self = "/proc/self/fd/" + juce::String (fd);
        // linkat never replaces an existing file: EEXIST means the target is there and the hidden
        // name is needed. AT_SYMLINK_FOLLOW makes it link the open file behind the /proc entry,
        // not the entry itself.
        if (::linkat (AT_FDCWD, self.toRawUTF8(), AT_FDCWD, destination.toRawUTF8(), AT_SYMLINK_FOLLOW) == 0)
            return placed();
        if (errno != EEXIST)
            return fail (destination, errno);
        hiddenName = "." + target.getFileName() + "." + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()) + ".writing";
        if (::linkat (AT_FDCWD, self.toRawUTF8(), AT_FDCWD, folder.getChildFile (hiddenName).getFullPathName().toRawUTF8(), AT_SYMLINK_FOLLOW) != 0)
        {
            const auto code = errno;
            // The name was never made, so it is forgotten and the destructor has nothing to
            // delete.
            hiddenName.clear();
            return fail (destination, code);
        }
    }
    const auto hidden = folder.getChildFile (hiddenName).getFullPathName();
    // If this fails, hiddenName stays set and committed stays false, so the destructor removes the
    // hidden file.
    if (std::rename (hidden.toRawUTF8(), destination.toRawUTF8()) != 0)
        return fail (destination, errno);
    return placed();
}
