/*
 * Explains a failed write by probing the nearest existing folder above the target, first its file
 * system's mount flag and free room, then its permissions.
 */
#include "core/files/WriteFailure.h"
#include <cerrno>
#include <cstring>
#include <sys/statvfs.h>
#include <unistd.h>

namespace WriteFailure
{
juce::String reasonFor (const juce::File& target, juce::int64 bytesNeeded)
{
    auto folder = target.getParentDirectory();
    // The target's folder may not exist yet, so this climbs to an existing ancestor; a root is its
    // own parent, which ends the loop.
    while (! folder.isDirectory() && folder.getParentDirectory() != folder)
        folder = folder.getParentDirectory();
    const auto path = folder.getFullPathName();
    struct statvfs room {};
    if (::statvfs (path.toRawUTF8(), &room) == 0)
    {
        if ((room.f_flag & ST_RDONLY) != 0)
            return std::strerror (EROFS);
        // A file takes whole blocks, and its folder's entry may take one more.
        const auto block = (juce::int64) (room.f_frsize > 0 ? room.f_frsize : room.f_bsize);
        const auto free = (juce::int64) room.f_bavail * block;
        // With 4096-byte blocks, a 10000-byte write needs 18192 bytes free. Running out of inodes
        // also counts as no space, unless f_files is 0.
        if (free < bytesNeeded + 2 * block || (room.f_files > 0 && room.f_favail == 0))
            return std::strerror (ENOSPC);
    }
    if (::access (path.toRawUTF8(), W_OK | X_OK) != 0 && (errno == EACCES || errno == EROFS))
        return std::strerror (errno);
    return {};
}

juce::String withReason (const juce::String& what, const juce::File& target, juce::int64 bytesNeeded)
{
    const auto reason = reasonFor (target, bytesNeeded);
    return reason.isEmpty() ? what : what + " (" + reason + ")";
}
} // namespace WriteFailure
