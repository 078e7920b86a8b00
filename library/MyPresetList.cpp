/*
 * Lists a folder's presets by name, filters them by their sidecars and caches those records by
 * full path. rebuild checks each record against the disk through fresh, whereas meta only looks in
 * the cache, so an outside change shows after the next rebuild.
 */
#include "library/MyPresetList.h"
#include "library/PresetListing.h"
#include <algorithm>

void MyPresetList::rebuild (const juce::File& folder, bool ratedOnly, const juce::String& bankFilter)
{
    files.clear();
    if (! folder.isDirectory())
        return;
    auto all = PresetListing::presetFiles (folder);
    std::stable_sort (all.begin(), all.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFileNameWithoutExtension().compareIgnoreCase (b.getFileNameWithoutExtension()) < 0;
    });
    for (const auto& f : all)
    {
        // Refreshed before the filters, so presets left out of the list have a cached record too.
        const auto& record = fresh (f);
        if (ratedOnly && record.stars <= 0)
            continue;
        if (bankFilter.isNotEmpty() && ! hasTag (record, bankFilter))
            continue;
        files.add (f);
    }
}

int MyPresetList::indexOf (const juce::File& f) const
{
    for (int i = 0; i < files.size(); ++i)
        if (files.getReference (i).getFullPathName().equalsIgnoreCase (f.getFullPathName()))
            return i;
    return -1;
}

const PluginPresetMeta& MyPresetList::fresh (const juce::File& presetFile)
{
    const auto sidecar = PluginPresetMeta::sidecarFor (presetFile);
    const auto modified = sidecar.getLastModificationTime();
    const auto bytes = sidecar.existsAsFile() ? sidecar.getSize() : (juce::int64) -1;
    auto& entry = cache[presetFile.getFullPathName()];
    // Time and size are both compared, so a sidecar that grows from 120 to 135 bytes under an
    // unchanged time is read again. Without a sidecar (-1) the record is reset to empty and no
    // read is counted.
    if (entry.bytes != bytes || entry.modified != modified || bytes < 0)
    {
        entry = {};
        entry.modified = modified;
        entry.bytes = bytes;
        if (bytes >= 0)
        {
            entry.record.load (presetFile);
            ++sidecarReads;
        }
    }
    return entry.record;
}

const PluginPresetMeta& MyPresetList::meta (const juce::File& presetFile)
{
    static const PluginPresetMeta none;
    // The returned reference ends with its cache entry: do not keep it across write for the same
    // preset or forget.
    const auto it = cache.find (presetFile.getFullPathName());
    return it != cache.end() ? it->second.record : none;
}

bool MyPresetList::write (const juce::File& presetFile, const PluginPresetMeta& record)
{
    if (! record.save (presetFile))
        return false;
    // Erasing forces a reread even if the new sidecar has the old size and time. record may itself
    // refer to this entry, so it must not be used from here on.
    cache.erase (presetFile.getFullPathName());
    fresh (presetFile);
    return true;
}

juce::String MyPresetList::firstTag (const PluginPresetMeta& record)
{
    // Blank entries are skipped: " , warm, pad" gives "warm".
    for (const auto& t : juce::StringArray::fromTokens (record.tags, ",", {}))
        if (t.trim().isNotEmpty())
            return t.trim();
    return {};
}

bool MyPresetList::hasTag (const PluginPresetMeta& record, const juce::String& tag)
{
    for (const auto& t : juce::StringArray::fromTokens (record.tags, ",", {}))
        if (t.trim().equalsIgnoreCase (tag.trim()))
            return true;
    return false;
}
