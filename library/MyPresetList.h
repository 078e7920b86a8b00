#pragma once
#include "library/PluginPresetMeta.h"
#include <juce_core/juce_core.h>
#include <map>

/** The user's own presets as the bank panel lists them: the preset files of a presets folder in
    name order (letter case ignored, the pack file never listed), kept to the rated ones or to one
    bank (a tag, matched whole: "warm" is not "warmth"), with each preset's sidecar read once and
    kept by path, modification time and size, so that painting the rows reads no file.
    Thread: message. */
class MyPresetList
{
public:
    /** Re-lists the folder and re-reads the sidecars that changed since they were last read. */
    void rebuild (const juce::File& folder, bool ratedOnly, const juce::String& bankFilter);

    int size() const noexcept { return files.size(); }
    const juce::Array<juce::File>& getFiles() const noexcept { return files; }
    juce::File file (int row) const { return files[row]; }
    /** The index of a listed file (full path, letter case ignored), or -1. */
    int indexOf (const juce::File& f) const;

    /** The sidecar of a listed preset as last read (an empty record for an unknown file). */
    const PluginPresetMeta& meta (const juce::File& presetFile);
    /** Writes a preset's sidecar and keeps the new record; false when the write failed. */
    bool write (const juce::File& presetFile, const PluginPresetMeta& record);
    /** Forgets every record read (a rename or a delete elsewhere). */
    void forget() { cache.clear(); }

    /** The first tag of a sidecar's tags, trimmed (empty when none). */
    static juce::String firstTag (const PluginPresetMeta& record);
    /** Whether a sidecar's tags hold `tag` as a whole entry, letter case ignored. */
    static bool hasTag (const PluginPresetMeta& record, const juce::String& tag);

    /** How many sidecars have been read from disk (for the tests and the benchmark). */
    int reads() const noexcept { return sidecarReads; }

private:
    struct Entry
    {
        juce::Time modified;
        juce::int64 bytes = -1;
        PluginPresetMeta record;
    };
    const PluginPresetMeta& fresh (const juce::File& presetFile);

    juce::Array<juce::File> files;
    std::map<juce::String, Entry> cache;
    int sidecarReads = 0;
};
