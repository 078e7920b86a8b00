/*
 * Copies a file or a whole folder through a hidden sibling that takes the target's name only by a
 * final rename. Both entry points check their paths, fill the temporary through the same block
 * loop, then rename it or remove it. Failures travel as false plus an optional text, written where
 * the failure is found and passed up untouched. A process-wide byte budget, consulted before each
 * write, lets a full disk be imitated.
 */
#include "core/files/CheckedCopy.h"
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace CheckedCopy
{
namespace
{
// Bytes that copies may still write, or a negative value for no limit. It is atomic because copies
// may run on several threads at once.
std::atomic<juce::int64>& budget()
{
    static std::atomic<juce::int64> b { -1 };
    return b;
}

/** How many of `wanted` bytes the test limit lets through. */
size_t allowed (size_t wanted)
{
    // With 100000 bytes left, a first block of 65536 passes whole, the next one gets 34464, and
    // the request after that gets 0, which the writer turns into ENOSPC.
    auto left = budget().load();
    for (;;)
    {
        if (left < 0)
            return wanted;
        const auto take = (juce::int64) juce::jmin ((juce::int64) wanted, left);
        // When another thread changed the budget in between, the exchange fails and reloads left,
        // so the share is worked out again and no byte is granted twice.
        if (budget().compare_exchange_weak (left, left - take))
            return (size_t) take;
    }
}

bool fail (juce::String* reason, const juce::String& text)
{
    if (reason != nullptr)
        *reason = text;
    return false;
}

juce::String systemError (int code) { return juce::String (std::strerror (code)); }

/** Writes the bytes of `from` into `to` (created or emptied) and checks them; the file stays
    when it fails, for the caller to remove. */
bool writeChecked (const juce::File& from, const juce::File& to, juce::String* reason)
{
    // Taken before reading starts, so a source that grows or shrinks during the copy no longer
    // matches the count at the end.
    const auto expected = from.getSize();
    juce::FileInputStream in (from);
    if (! in.openedOk())
        return fail (reason, from.getFullPathName() + " could not be read (" + in.getStatus().getErrorMessage() + ")");

    // Truncating lets a file left under this name by a killed copy be reused. The mode is fixed,
    // so the source's permissions are not carried over.
    const int fd = ::open (to.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail (reason, to.getFullPathName() + " could not be written (" + systemError (errno) + ")");

    juce::HeapBlock<char> buffer (65536);
    juce::int64 written = 0;
    int error = 0;
    while (error == 0)
    {
        const auto got = in.read (buffer, 65536);
        if (got <= 0)
            break;
        // A write may accept fewer bytes than asked, so the inner loop goes on from done until the
        // whole block is out.
        size_t done = 0;
        while (done < (size_t) got)
        {
            const auto wanted = (size_t) got - done;
            const auto let = allowed (wanted);
            if (let == 0)
            {
                error = ENOSPC;
                break;
            }
            const auto n = ::write (fd, buffer + done, let);
            if (n < 0)
            {
                // A signal interrupted the call before anything was written; the same bytes are
                // tried again.
                if (errno == EINTR)
                    continue;
                error = errno;
                break;
            }
            if (n == 0)
            {
                error = ENOSPC;
                break;
            }
            done += (size_t) n;
            written += n;
        }
    }
    // The flush comes before the caller's rename, so the final name is not given to data still
    // waiting in memory.
    if (error == 0 && ::fsync (fd) != 0)
        error = errno;
    // The descriptor is closed on every path, but its error counts only when nothing failed
    // earlier, which keeps the first cause in the message.
    if (::close (fd) != 0 && error == 0)
        error = errno;

    const auto what = to.getFullPathName() + " could not be written: ";
    if (error != 0)
        return fail (reason, what + juce::String (written) + " of " + juce::String (expected) + " bytes written (" + systemError (error) + ")");
    // A read error ends the loop just as the end of the file does; these two tests tell them
    // apart. An empty source passes with 0 of 0 bytes.
    if (! in.isExhausted() || written != expected)
        return fail (reason, from.getFullPathName() + " could not be read whole: " + juce::String (written) + " of "
                                 + juce::String (expected) + " bytes");
    if (to.getSize() != expected)
        return fail (reason, what + "only " + juce::String (to.getSize()) + " of " + juce::String (expected) + " bytes were written");
    return true;
}

// Recurses depth first and stops at the first file that fails. The partial tree stays, and
// copyFolder deletes it from the top.
bool copyTree (const juce::File& from, const juce::File& to, juce::String* reason)
{
    if (! to.createDirectory())
        return fail (reason, "the folder " + to.getFullPathName() + " could not be made");
    for (const auto& child : from.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
    {
        const auto dest = to.getChildFile (child.getFileName());
        if (child.isDirectory() ? ! copyTree (child, dest, reason) : ! writeChecked (child, dest, reason))
            return false;
    }
    return true;
}
} // namespace

// Being in the target's own folder keeps both names on one file system, which rename needs. A
// target kick.wav gives .kick.wav.copie.
juce::File temporaryFor (const juce::File& target)
{
    return target.getSiblingFile ("." + target.getFileName() + ".copie");
}

bool copyFile (const juce::File& from, const juce::File& to, juce::String* reason)
{
    if (! from.existsAsFile())
        return fail (reason, from.getFullPathName() + " is missing");
    if (to.isDirectory())
        return fail (reason, to.getFullPathName() + " is a folder");
    if (! to.getParentDirectory().createDirectory())
        return fail (reason, "the folder " + to.getParentDirectory().getFullPathName() + " could not be made");
    const auto temporary = temporaryFor (to);
    // The comma removes the partial file and then yields false; the reason was already filled in
    // by writeChecked.
    if (! writeChecked (from, temporary, reason))
        return temporary.deleteFile(), false;
    // rename replaces an existing file in one step, so a reader finds either the old file or the
    // new one.
    if (std::rename (temporary.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) != 0)
    {
        // Saved first, because deleting the temporary may overwrite errno.
        const auto code = errno;
        temporary.deleteFile();
        return fail (reason, to.getFullPathName() + " could not be put in place (" + systemError (code) + ")");
    }
    return true;
}

bool copyFolder (const juce::File& from, const juce::File& to, juce::String* reason)
{
    if (! from.isDirectory())
        return fail (reason, from.getFullPathName() + " is no folder");
    if (to.exists())
        return fail (reason, to.getFullPathName() + " is already there");
    if (! to.getParentDirectory().createDirectory())
        return fail (reason, "the folder " + to.getParentDirectory().getFullPathName() + " could not be made");
    const auto temporary = temporaryFor (to);
    // A tree left by a killed copy would otherwise mix its old files into the new one.
    temporary.deleteRecursively();
    if (! copyTree (from, temporary, reason))
        return temporary.deleteRecursively(), false;
    if (std::rename (temporary.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) != 0)
    {
        const auto code = errno;
        temporary.deleteRecursively();
        return fail (reason, to.getFullPathName() + " could not be put in place (" + systemError (code) + ")");
    }
    return true;
}

// Looks only at the folder's direct children. The pattern matches the temporary of a running copy
// too, so call it when no copy into this folder is under way.
void clearLeftovers (const juce::File& folder)
{
    if (! folder.isDirectory())
        return;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, ".*.copie"))
        f.deleteRecursively();
}

// Every negative value is stored as -1. With 0 the next block fails at once, while an empty file
// still copies because it never asks for bytes.
void failAfterBytes (juce::int64 bytes) { budget().store (bytes < 0 ? -1 : bytes); }
} // namespace CheckedCopy
