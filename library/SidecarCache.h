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
    struct Hache
    {
        size_t operator() (const juce::String& s) const noexcept { return (size_t) s.hash(); }
    };
    /** What one sidecar gives: the tags already canonical (and in lower case) and the search text. */
    struct MetaLue
    {
        juce::int64 modifie = 0, taille = -1;
        bool fav = false;
        int note = 0;
        juce::String comment, designer;
        juce::StringArray tags, tagsMinuscules;
        juce::String texteRecherche;
    };
    /** Lower-case preset name to pack. */
    using IndexPacks = std::unordered_map<juce::String, juce::String, Hache>;

    /** A plain file's modification time in ms and size; size -1 when it is missing or not a
        plain file. */
    struct Etat
    {
        juce::int64 modifie = 0, taille = -1;
    };
    static Etat etatDe (const juce::String& chemin);
    static Etat etatDe (const juce::File& f) { return etatDe (f.getFullPathName()); }

    /** The sidecar's root when it exists and parses, else an empty `PluginPresetMeta`. */
    static juce::XmlElement lireMeta (const juce::File& preset);

    /** The sidecar of `preset` (named `nom`), read again only when it changed. */
    const MetaLue& meta (const juce::File& preset, const juce::String& nom);
    /** A folder's pack index, read again only when its Packs.xml changed; `vus` holds the
        folders already looked at in this scan. */
    const IndexPacks& indexDesPacks (const juce::String& dossier, std::set<juce::String>& vus);
    /** Drops what was read of the sidecar of the preset at `chemin` (it was written or moved). */
    void oublier (const juce::String& chemin) { cacheMeta.erase (chemin); }

private:
    std::unordered_map<juce::String, MetaLue, Hache> cacheMeta;
    struct PacksLus
    {
        juce::int64 modifie = 0, taille = -1;
        IndexPacks index;
    };
    std::unordered_map<juce::String, PacksLus, Hache> cachePacks;
    /** Each tag spelling met, made canonical once (the vocabulary is fixed). */
    std::unordered_map<juce::String, juce::String, Hache> canoniques;
};
