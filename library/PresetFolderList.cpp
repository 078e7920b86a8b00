/*
 * Keeps a sorted list of one folder's matching files, with the index and name of the current one.
 * previousIndex and nextIndex only compute a neighbour, wrapping at the ends; select makes it
 * current.
 */
#include "library/PresetFolderList.h"

PresetFolderList::PresetFolderList (juce::String w, juce::String excluded)
    : wildcard (std::move (w)), excludedName (std::move (excluded))
{
}

juce::Array<juce::File> PresetFolderList::list (const juce::File& dir) const
{
    juce::Array<juce::File> found;
    if (dir.isDirectory())
        for (const auto& entry : juce::RangedDirectoryIterator (dir, false, wildcard, juce::File::findFiles))
            if (excludedName.isEmpty() || entry.getFile().getFileName() != excludedName)
                found.add (entry.getFile());
    // Directory iteration promises no order. All the files share one folder, so comparing full
    // paths amounts to ordering by file name.
    std::sort (found.begin(), found.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0; });
    return found;
}

void PresetFolderList::refresh()
{
    // Only the list is replaced. The current index and name stay, and indexOfName can find the
    // name's new position.
    files = list (folder);
}

void PresetFolderList::setFolder (const juce::File& f)
{
    folder = f;
    folder.createDirectory();
    // The old index refers to the previous folder's list, so it is dropped before the new one is
    // read.
    clearCurrent();
    refresh();
}

void PresetFolderList::clearCurrent()
{
    currentIndex = -1;
    currentName.clear();
}

bool PresetFolderList::select (int index)
{
    if (! juce::isPositiveAndBelow (index, files.size()))
        return false;
    currentIndex = index;
    currentName = files.getReference (index).getFileNameWithoutExtension();
    return true;
}

int PresetFolderList::indexOfName (const juce::String& name) const
{
    for (int i = 0; i < files.size(); ++i)
        if (files.getReference (i).getFileNameWithoutExtension().equalsIgnoreCase (name))
            return i;
    return -1;
}

int PresetFolderList::previousIndex() const noexcept
{
    const int n = files.size();
    if (n == 0)
        return -1;
    // With three files, index 0 and no selection (-1) both give 2.
    if (currentIndex <= 0)
        return n - 1;
    // An index can exceed the count once refresh has shortened the list; it then restarts at 0.
    return currentIndex > n ? 0 : currentIndex - 1;
}

int PresetFolderList::nextIndex() const noexcept
{
    const int n = files.size();
    if (n == 0)
        return -1;
    if (currentIndex < -1)
        return n - 1;
    // With three files, -1 gives 0, 1 gives 2, and 2 wraps to 0.
    return currentIndex + 1 >= n ? 0 : currentIndex + 1;
}
