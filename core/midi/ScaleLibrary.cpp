/*
 * Finds Scala files on disk: productFolders supplies the places to look and scan walks them
 * recursively into one sorted list.
 */
#include "core/midi/ScaleLibrary.h"
#include "core/settings/Produits.h"
#include <algorithm>
#include <cstring>

namespace ScaleLibrary
{
juce::Array<juce::File> scan (const juce::Array<juce::File>& folders)
{
    juce::Array<juce::File> found;
    // A folder that does not exist is skipped, which matters for the second product folder, since
    // productFolders does not create it.
    for (const auto& folder : folders)
        if (folder.isDirectory())
            for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*.scl", juce::File::findFiles))
                found.add (entry.getFile());
    std::sort (found.begin(), found.end(), [] (const juce::File& a, const juce::File& b)
    {
        // Comparing bytes makes the order independent of locale, with capitals before lower case:
        // B.scl precedes a.scl.
        return std::strcmp (a.getFullPathName().toRawUTF8(), b.getFullPathName().toRawUTF8()) < 0;
    });
    return found;
}

juce::Array<juce::File> productFolders()
{
    auto scales = Produits::sousDossier ("Scales");
    scales.createDirectory();
    return { scales, Produits::sousDossier ("Ressources") };
}
} // namespace ScaleLibrary
