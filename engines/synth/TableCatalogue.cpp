#include "engines/synth/TableCatalogue.h"
#include <algorithm>

namespace TableCatalogue
{
juce::Array<juce::File> scan (const juce::File& root)
{
    juce::Array<juce::File> files;
    if (! root.isDirectory())
        return files;
    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*.wav", juce::File::findFiles))
        files.add (entry.getFile());
    std::sort (files.begin(), files.end(), [&root] (const juce::File& a, const juce::File& b)
    {
        return a.getRelativePathFrom (root).compareNatural (b.getRelativePathFrom (root), false) < 0;
    });
    return files;
}

juce::int64 signature (const juce::File& root)
{
    if (! root.isDirectory())
        return 0;
    auto mix = [] (juce::int64 h, juce::int64 v) { return (h ^ v) * (juce::int64) 1099511628211LL; };
    juce::int64 h = mix ((juce::int64) 1469598103934665603LL, root.getLastModificationTime().toMilliseconds());
    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findDirectories))
    {
        h = mix (h, entry.getFile().getFullPathName().hashCode64());
        h = mix (h, entry.getModificationTime().toMilliseconds());
    }
    return h == 0 ? 1 : h;
}

int step (int index, int count, bool forward) noexcept
{
    if (count <= 0)
        return -1;
    int next;
    if (forward)
        next = index < 0 ? 0 : index + 1;
    else
        next = index == 0 ? count - 1 : (index < 0 ? 0 : index - 1);
    return next >= count ? 0 : next;
}
} // namespace TableCatalogue
