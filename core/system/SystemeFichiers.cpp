/*
 * Starts desktop programs from argument lists without waiting for them to finish. The calls that
 * open or show something check their input, build a list and pass it to start(), which uses the
 * installed launcher or else the real one.
 */
#include "core/system/SystemeFichiers.h"
#include "core/system/ArgumentList.h"
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>

extern char** environ;

namespace SystemeFichiers
{
namespace
{
Lanceur& installed()
{
    // Made on first use, and empty until a launcher is installed.
    static Lanceur launcher;
    return launcher;
}

bool start (const juce::StringArray& arguments)
{
    return installed() ? installed() (arguments) : lancer (arguments);
}
} // namespace

void installerLanceur (Lanceur launcher) { installed() = std::move (launcher); }

bool lancer (const juce::StringArray& arguments)
{
    ArgumentList list (arguments);
    pid_t pid = 0;
    if (list.isEmpty() || posix_spawnp (&pid, list.program(), nullptr, nullptr, list.argv(), environ) != 0)
        return false;
    // Without this wait the ended child would stay a zombie. True means only that the program
    // started; its exit status is dropped.
    std::thread ([pid] { int status = 0; waitpid (pid, &status, 0); }).detach();
    return true;
}

bool montrer (const juce::File& fileOrFolder)
{
    const auto folder = fileOrFolder.isDirectory() ? fileOrFolder : fileOrFolder.getParentDirectory();
    return start ({ "xdg-open", folder.getFullPathName() });
}

bool openWith (const juce::File& program, const juce::File& file)
{
    const auto path = program.getFullPathName();
    if (! juce::File::isAbsolutePath (path) || ! program.existsAsFile() || ::access (path.toRawUTF8(), X_OK) != 0)
        return false;
    return start ({ path, file.getFullPathName() });
}

bool ouvrir (const juce::File& file) { return start ({ "xdg-open", file.getFullPathName() }); }

bool ouvrirLien (const juce::URL& url)
{
    const auto text = url.toString (true);
    const auto scheme = text.upToFirstOccurrenceOf (":", false, false).toLowerCase();
    if ((scheme != "http" && scheme != "https") || ! text.substring (scheme.length()).startsWith ("://"))
        return false;
    return start ({ "xdg-open", text });
}
} // namespace SystemeFichiers
