/*
 * Creates the folder first, so that a missing one can still be shown, and falls back to a dialog
 * carrying its full path.
 */
#include "ui/kit/ShowFolder.h"
#include "core/system/SystemeFichiers.h"
#include "ui/kit/Dialogs.h"

void showFolderOrSayWhere (const juce::File& folder, const juce::String& title)
{
    folder.createDirectory();
    if (! SystemeFichiers::montrer (folder))
        Dialogs::get().message (title, folder.getFullPathName());
}
