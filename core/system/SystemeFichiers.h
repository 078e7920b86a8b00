#pragma once
#include <juce_core/juce_core.h>
#include <functional>

/** The system's file manager and default applications, reached with `xdg-open` started from an
    argument list (never through a shell: a folder named "$(...)" is only a name). Each call
    returns false when the launcher could not be started. Thread: message. */
namespace SystemeFichiers
{
/** Shows a folder in the file manager; for a file, the folder that holds it. */
bool montrer (const juce::File& fileOrFolder);

/** Moves a file or folder to the user's Trash the way desktop file managers do:
    `$XDG_DATA_HOME/Trash` (else `~/.local/share/Trash`), its `files` and `info` folders made when
    missing, a `.trashinfo` record written first under a name no other item holds, then the item
    renamed into `files`. True only when the item really moved; otherwise nothing was moved, no
    record is left and `erreur` says why (the Trash on another disk, a folder that cannot be
    made, ...); `ou`, when given, takes the item's place in the Trash.
    Thread: message or worker (file I/O). */
bool corbeille (const juce::File& item, juce::String* erreur = nullptr, juce::File* ou = nullptr);

/** Opens a file or folder with its default application. */
bool ouvrir (const juce::File& file);

/** Opens an http or https link in the browser; every other scheme (file:, javascript:, ...) is
    refused (false). */
bool ouvrirLien (const juce::URL& url);

/** Starts `program` with `file` as its one argument, without waiting: the outside editor of a
    sample. The program must be an absolute path to an existing executable file (false
    otherwise, nothing started); the file's path arrives whole, whatever it holds. */
bool openWith (const juce::File& program, const juce::File& file);

/** Starts a program from its argument list (the first item is looked up in PATH) without waiting
    for it; false when it could not be started. Tests replace it to record the calls. */
using Lanceur = std::function<bool (const juce::StringArray& arguments)>;

/** Installs a launcher (an empty one restores the real one). */
void installerLanceur (Lanceur launcher);

/** The real launcher: posix_spawnp with the exact argument list, the child reaped in the
    background. */
bool lancer (const juce::StringArray& arguments);
} // namespace SystemeFichiers
