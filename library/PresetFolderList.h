#pragma once
#include <juce_core/juce_core.h>

/** The presets of one folder as a preset bar steps through them: the listed files, the one in
    use and its name. Lists the files directly in the folder that match a wildcard, leaving out
    one exact file name, sorted by full path ignoring case. Knows nothing of what the files hold.
    Thread: message (reads the folder). */
struct PresetFolderList
{
    PresetFolderList (juce::String wildcard, juce::String excludedName = {});

    /** The matching files directly in `dir` (none when it cannot be listed), in list order. */
    juce::Array<juce::File> list (const juce::File& dir) const;
    /** Re-lists `folder` into `files`; the current index and name stay as they are. */
    void refresh();
    /** Points at another folder (created when missing) with nothing current, and lists it. */
    void setFolder (const juce::File&);
    /** Nothing current. */
    void clearCurrent();
    /** Makes listed file `index` current (name without extension); false when out of range. */
    bool select (int index);
    /** The first listed file whose name without extension equals `name` ignoring case, or -1. */
    int indexOfName (const juce::String& name) const;
    /** The index the previous button loads: from none or the first file the last, from an index
        past the end the first, else the one before; -1 when nothing is listed. */
    int previousIndex() const noexcept;
    /** The index the next button loads: the one after, wrapping to the first; from none the
        first; -1 when nothing is listed. */
    int nextIndex() const noexcept;

    juce::File folder;
    juce::Array<juce::File> files;
    int currentIndex = -1;
    juce::String currentName;
    /** The files listed ("*.xml") and the one name left out (none when empty). */
    juce::String wildcard, excludedName;
};
