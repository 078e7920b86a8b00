/*
 * Starts xdg-open on the folder, or on a file's parent, without waiting for it or capturing
 * output.
 */
#include "core/files/ShowInFileManager.h"

bool showInFileManager (const juce::File& target)
{
    const auto folder = target.isDirectory() ? target : target.getParentDirectory();
    if (! folder.isDirectory())
        return false;
    juce::ChildProcess opener;
    return opener.start (juce::StringArray { "xdg-open", folder.getFullPathName() }, 0);
}
