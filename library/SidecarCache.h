#pragma once
#include <juce_core/juce_core.h>
#include <set>
#include <unordered_map>

/** What the sound library's scan reads beside the presets, kept until the file it came from
    changes: each preset's sidecar (`.pmeta`) and each folder's pack index (`Packs.xml`). A file's
    modification time and size, from one stat call, tell whether it changed. Thread: message. */
class SidecarCache
{
public:
    struct StringHash
    {
        size_t operator() (const juce::String& s) const noexcept { return (size_t) s.hash(); }
    };
    /** What one sidecar gives: the tags already canonical (and in lower case) and the search text. */
    struct SidecarMeta
    {
        juce::int64 modifie = 0, taille = -1;
        bool fav = false;
        int note = 0;
        juce::String comment, designer;
        juce::StringArray tags, lowerCaseTags;
        juce::String texteRecherche;
    };
    /** Lower-case preset name to pack. */
    using PackIndex = std::unordered_map<juce::String, juce::String, StringHash>;

    /** A plain file's modification time in ms and size; size -1 when it is missing or not a
        plain file. */
    struct Etat
    {
        juce::int64 modifie = 0, taille = -1;
    };
    static Etat fileState (const juce::String& path);
    static Etat fileState (const juce::File& f) { return fileState (f.getFullPathName()); }

    /** The sidecar's root when it exists and parses, else an empty `PluginPresetMeta`. */
    static juce::XmlElement lireMeta (const juce::File& preset);

    /** The sidecar of `preset` (named `nom`), read again only when it changed. */
    const SidecarMeta& meta (const juce::File& preset, const juce::String& nom);
    /** A folder's pack index, read again only when its Packs.xml changed; `seen` holds the
        folders already looked at in this scan. */
    const PackIndex& packIndex (const juce::String& dossier, std::set<juce::String>& seen);
    /** Drops what was read of the sidecar of the preset at `path` (it was written or moved). */
    void oublier (const juce::String& path) { metaCache.erase (path); }

private:
    std::unordered_map<juce::String, SidecarMeta, StringHash> metaCache;
    struct ReadPacks
    {
        juce::int64 modifie = 0, taille = -1;
        PackIndex index;
    };
    std::unordered_map<juce::String, ReadPacks, StringHash> packCache;
    /** Each tag spelling met, made canonical once (the vocabulary is fixed). */
    std::unordered_map<juce::String, juce::String, StringHash> canonicalTags;
};
