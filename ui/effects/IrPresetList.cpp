#include "ui/effects/IrPresetList.h"
#include "app/core/PluginSettings.h"
#include <algorithm>

namespace IrPresetList
{
namespace
{
struct Cache
{
    // What the folder setting was read from.
    bool settingKnown = false;
    bool settingsExisted = false;
    juce::Time settingsTime;
    juce::int64 settingsSize = 0;
    juce::File folder;

    // What the list was scanned from.
    bool scanned = false;
    juce::File scannedFolder;
    juce::Time scannedTime;
    juce::Array<juce::File> list;
    int scans = 0;
};

Cache& cache()
{
    static Cache c;
    return c;
}

juce::File currentFolder (Cache& c)
{
    const auto settings = PluginSettings::getSettingsFile();
    const bool exists = settings.existsAsFile();
    const auto time = exists ? settings.getLastModificationTime() : juce::Time();
    const auto size = exists ? settings.getSize() : (juce::int64) 0;
    if (! c.settingKnown || exists != c.settingsExisted || time != c.settingsTime || size != c.settingsSize)
    {
        c.folder = PluginSettings::getIrPresetsFolder();
        c.settingKnown = true;
        c.settingsExisted = exists;
        c.settingsTime = time;
        c.settingsSize = size;
    }
    return c.folder;
}
} // namespace

const juce::Array<juce::File>& files()
{
    auto& c = cache();
    const auto folder = currentFolder (c);
    if (! folder.isDirectory())
    {
        c.list.clear();
        c.scanned = false;
        return c.list;
    }
    const auto time = folder.getLastModificationTime();
    if (c.scanned && c.scannedFolder == folder && c.scannedTime == time)
        return c.list;

    c.list = folder.findChildFiles (juce::File::findFiles, true, "*.wav;*.wave;*.aiff;*.aif");
    std::sort (c.list.begin(), c.list.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compare (b.getFullPathName()) < 0;
    });
    c.scanned = true;
    c.scannedFolder = folder;
    c.scannedTime = time;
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
        const auto name = file.getFileNameWithoutExtension();
        if (name.isNotEmpty())
            combo.addItem (name, id);
        ids[id] = file;
        ++id;
    }
}

int scanCount() noexcept { return cache().scans; }
} // namespace IrPresetList
