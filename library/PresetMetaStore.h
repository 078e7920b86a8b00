#pragma once
#include <juce_core/juce_core.h>
#include <map>

struct SF2Preset;

/** What the user has written about one preset of a SoundFont bank. Plain value. */
struct PresetMeta
{
    juce::String displayName;     ///< `dn`
    juce::String soundDesigner;   ///< `sd`
    juce::String description;     ///< `ds`
    juce::String comment;         ///< `cm`
    juce::String tags;            ///< `tg`, joined by commas
    int rating = 0;               ///< `rt`
    bool favourite = false;       ///< `fv`, read as the framework's boolean ("true", "yes" are on)
    int bank = -1;                ///< `bk`; -1 = not set
    int program = -1;             ///< `pg`; -1 = not set
};

/** The metadata of one SoundFont bank's presets, keyed "name|bank|program", kept in a file of
    its own: root `M`, one `p` per entry in key order.

    The file lives beside the bank (Piano.sf2 has Piano.sf2.ondameta) when the bank lies inside
    the user's home folder in a folder the user can write. A bank elsewhere (a system SoundFont
    folder, a read-only medium) keeps its metadata in the `banks` folder of Produits::donnees(),
    named after the bank file plus eight hex digits of a hash of its full path, so its ratings are
    not lost to a write that cannot succeed. Reading looks at the file that saving writes first,
    then at the other place. Without a bank (an empty path, a missing file, a folder) the file is
    `default.ondameta` in the folder Ondavell of the user's application data folder.
    Thread: message or worker (file I/O under the bank-metadata lock). */
class PresetMetaStore
{
public:
    /** Entries by key, ordered by the framework's case-sensitive string comparison. */
    struct Ordre
    {
        bool operator() (const juce::String& a, const juce::String& b) const noexcept { return a.compare (b) < 0; }
    };
    std::map<juce::String, PresetMeta, Ordre> entries;

    /** The key of a bank preset: its name's raw bytes read as Latin-1, "|", bank, "|", program.
        Thread: any. */
    static juce::String key (const SF2Preset& preset);

    /** The file that `save` writes for this bank (rules above). Thread: message/worker. */
    static juce::File metaFileFor (const juce::File& bankFile);

    /** Replaces `entries` with the bank's metadata (empty when there is none or it does not
        parse); two entries with one key: the later wins. Thread: message/worker. */
    void load (const juce::File& bankFile);

    /** Writes every entry, creating the folder when missing; returns whether it was written.
        Thread: message/worker. */
    bool save (const juce::File& bankFile) const;

    /** The entry of the preset, or null; valid until the map changes. Thread: any. */
    const PresetMeta* find (const SF2Preset& preset) const;
};
