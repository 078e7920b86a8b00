/*
 * Writes a password to a newly created file in a private folder, and clears that folder. Creation
 * first makes sure the folder is a real directory of the current user, then tries random names
 * until an exclusive open succeeds, and returns the file once all bytes are written. The caller
 * must delete that file. Clearing spares no file, so it has to come before one that is still
 * needed is created.
 */
#include "online/publication/PasswordFile.h"
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PasswordFile
{
juce::File folder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".cache/Tactivane/Publication");
}

juce::File create (const juce::String& text, const juce::File& folder, juce::String* error)
{
    auto fail = [error] (const juce::String& why) {
        if (error != nullptr)
            *error = why;
        return juce::File();
    };
    if (! folder.getParentDirectory().createDirectory())
        return fail ("could not create " + folder.getParentDirectory().getFullPathName());
    // An existing folder is accepted here because it stays between runs; what it really is gets
    // tested next.
    if (::mkdir (folder.getFullPathName().toRawUTF8(), 0700) != 0 && errno != EEXIST)
        return fail ("could not create " + folder.getFullPathName() + ": " + juce::String (std::strerror (errno)));
    struct stat info {};
    // lstat does not follow links, so a symbolic link at this path fails the directory test.
    if (::lstat (folder.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode) || info.st_uid != ::getuid())
        return fail (folder.getFullPathName() + " is not a folder of this user");
    ::chmod (folder.getFullPathName().toRawUTF8(), 0700);

    juce::Random random;
    const auto bytes = text.toStdString();
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        const auto file = folder.getChildFile ("pw-" + juce::String::toHexString (random.nextInt64()) + ".txt");
        const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
        {
            // Only a name already taken is worth another try; other errors end the call at once.
            if (errno == EEXIST)
                continue;
            return fail ("could not create " + file.getFullPathName() + ": " + juce::String (std::strerror (errno)));
        }
        size_t done = 0;
        while (done < bytes.size())
        {
            // A write may take fewer bytes than asked: after 3 of 10, the next starts at offset 3.
            // An empty text skips the loop and gives an empty file.
            const auto n = ::write (fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += (size_t) n;
        }
        const bool ok = done == bytes.size() && ::close (fd) == 0;
        if (! ok)
        {
            // No partly written password stays behind under a name the caller never learns.
            file.deleteFile();
            return fail ("could not write " + file.getFullPathName());
        }
        return file;
    }
    return fail ("no free name in " + folder.getFullPathName());
}

void emptyFolder (const juce::File& folder)
{
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
        f.deleteFile();
}

void emptyOnce()
{
    static std::atomic<bool> done { false };
    // exchange returns the old value, so of several threads calling together just one sees false
    // and clears the folder.
    if (! done.exchange (true))
        emptyFolder (folder());
}
} // namespace PasswordFile
