/*
 * Collects a folder's presets in one pass without descending into subfolders; the sorted variant
 * reorders that same list.
 */
#include "library/PresetListing.h"

namespace PresetListing
{
juce::Array<juce::File> presetFiles (const juce::File& folder)
{
    juce::Array<juce::File> found;
    if (folder.isDirectory())
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*.xml", juce::File::findFiles))
        {
            const auto f = entry.getFile();
            if (f.getFileName() != "Packs.xml" && ! entry.isHidden() && ! f.getFileName().startsWithChar ('.'))
                found.add (f);
        }
    return found;
}

juce::Array<juce::File> sortedPresetFiles (const juce::File& folder)
{
    auto files = presetFiles (folder);
    // Paths that differ only in case compare equal, and std::sort may leave such a pair in either
    // order.
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0; });
    return files;
}
} // namespace PresetListing
