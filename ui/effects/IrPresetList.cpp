/*
 * Keeps one sorted list of impulse-response files for the whole process and fills combos from it.
 * files() hands out a reference to the static cache, so a later scan changes the list behind it.
 * There is no lock, hence the single thread.
 */
#include "ui/effects/IrPresetList.h"
#include "core/settings/PluginSettings.h"
#include <algorithm>

namespace IrPresetList
{
namespace
{
struct Cache
{
    bool scanned = false;
    juce::File folder;
    juce::Time folderTime;
    juce::Array<juce::File> list;
    int scans = 0;
};

Cache& cache()
{
    static Cache c;
    return c;
}
} // namespace

const juce::Array<juce::File>& files()
{
    auto& c = cache();
    const auto folder = PluginSettings::getIrPresetsFolder();
    if (! folder.isDirectory())
    {
        // Forgetting the scan makes a folder that comes back be read again, even with its old
        // modification time.
        c.list.clear();
        c.scanned = false;
        return c.list;
    }
    // Read before the walk, so that a change made to the folder during the walk differs from the
    // stored time and triggers another scan.
    const auto time = folder.getLastModificationTime();
    if (c.scanned && c.folder == folder && c.folderTime == time)
        return c.list;

    c.list = folder.findChildFiles (juce::File::findFiles, true, "*.wav;*.wave;*.aiff;*.aif");
    std::sort (c.list.begin(), c.list.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compare (b.getFullPathName()) < 0;
    });
    c.scanned = true;
    c.folder = folder;
    c.folderTime = time;
    ++c.scans;
    return c.list;
}

void fill (juce::ComboBox& combo, std::unordered_map<int, juce::File>& ids)
{
    ids.clear();
    combo.clear (juce::dontSendNotification);
    juce::String previousParent;
    int id = 1;
    for (const auto& file : files())
    {
        const auto parent = file.getParentDirectory().getFileName();
        if (parent != previousParent && parent.isNotEmpty())
            combo.addSectionHeading (parent);
        previousParent = parent;
        const auto name = displayName (file);
        if (name.isNotEmpty())
            combo.addItem (name, id);
        // Done for a file without an item too, so id n stays files()[n - 1].
        ids[id] = file;
        ++id;
    }
}

juce::String displayName (const juce::File& file)
{
    const auto name = file.getFileName();
    const int dot = name.lastIndexOfChar ('.');
    return dot >= 0 ? name.substring (0, dot) : name;
}

int scanCount() noexcept { return cache().scans; }
} // namespace IrPresetList
