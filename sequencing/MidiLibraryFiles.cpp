/*
 * Finds a folder's song and MIDI files, tells take files by name, and filters them for display.
 * The list is built once per call of list; visible then picks the rows and counts the takes, and
 * that count feeds toggleText.
 */
#include "sequencing/MidiLibraryFiles.h"

namespace Seq::MidiLibraryFiles
{
bool isTakeFile (const juce::File& f)
{
    const auto name = f.getFileNameWithoutExtension();
    // Pad_take3_12 gives at = 3, the rest "3_12" and the tail "_12", whose digits are accepted.
    const int at = name.toLowerCase().lastIndexOf ("_take");
    if (at < 0)
        return false;
    const auto rest = name.substring (at + 5);
    if (rest.isEmpty() || rest[0] < '1' || rest[0] > '5')
        return false;
    const auto tail = rest.substring (1);
    if (tail.isEmpty())
        return true;
    return tail[0] == '_' && tail.length() > 1 && tail.substring (1).containsOnly ("0123456789");
}

juce::Array<juce::File> list (const juce::File& folder)
{
    juce::Array<juce::File> files;
    if (! folder.isDirectory())
        return files;
    for (auto* pattern : { "*.mid", "*.midi", "*.ondaseq" })
        files.addArray (folder.findChildFiles (juce::File::findFiles, false, pattern));
    std::stable_sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        const int c = a.getFullPathName().compareIgnoreCase (b.getFullPathName());
        // Paths equal but for case fall back to an exact comparison, so identical paths end up
        // side by side, as the duplicate removal needs.
        return c != 0 ? c < 0 : a.getFullPathName() < b.getFullPathName();
    });
    // The three patterns can meet the same file only on a file system that ignores case.
    for (int k = files.size() - 1; k > 0; --k)
        if (files[k] == files[k - 1])
            files.remove (k);
    return files;
}

juce::Array<juce::File> visible (const juce::Array<juce::File>& files, bool showTakes, int& takeCount)
{
    juce::Array<juce::File> rows;
    takeCount = 0;
    for (const auto& f : files)
    {
        const bool take = isTakeFile (f);
        // Hidden takes are counted too, so the toggle can tell how many there are.
        takeCount += take ? 1 : 0;
        if (! take || showTakes)
            rows.add (f);
    }
    return rows;
}

juce::String toggleText (int takeCount, bool showTakes)
{
    if (takeCount == 0)
        return {};
    return showTakes ? juce::String ("Hide take files") : "+ " + juce::String (takeCount) + " take files";
}
} // namespace Seq::MidiLibraryFiles
