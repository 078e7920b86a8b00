#pragma once
#include <juce_core/juce_core.h>

/** What the library knows about one whole-instrument preset and its document does not: the
    sidecar file beside the preset (Warm Keys.xml has Warm Keys.pmeta), root `PluginPresetMeta`.

    A plain value record: construct it with its defaults, `load`, change fields, `save`.
    `save` updates the record's attributes on the sidecar's existing root and keeps every other
    attribute there (the variation generators keep `profil`, `reference` and `idee` in the same
    file), so saving never loses another component's data.
    Thread: message or worker (file I/O under the sidecar lock). */
struct PluginPresetMeta
{
    bool fav = false;               ///< a favourite (`fav`, read as an integer: non-zero is on)
    int stars = 0;                  ///< rating; the editors offer 0 to 5, nothing clamps it
    juce::String tags;              ///< tags joined by ", "
    juce::String comment;           ///< public description
    juce::String notes;             ///< private notes
    juce::String designer;          ///< sound designer
    juce::String recadrage;         ///< artwork framing "x,y,zoom"; empty = default framing

    /** The sidecar of a preset file: its last extension replaced by `.pmeta`. Thread: any. */
    static juce::File sidecarFor (const juce::File& presetFile);

    /** Fills every field from the preset's sidecar (absent attributes take their defaults). A
        missing sidecar, a folder in its place or a file that does not parse changes nothing.
        Thread: message/worker. */
    void load (const juce::File& presetFile);

    /** Writes the record as the preset's sidecar; returns whether it was written (a failure
        leaves the old sidecar whole). Thread: message/worker. */
    bool save (const juce::File& presetFile) const { return save (presetFile, presetFile); }

    /** Writes the record as the sidecar of `presetFile`, keeping the foreign attributes of the
        sidecar of `keepFrom` (the preset's previous file when it is renamed). The seven attributes
        are set on that root (`recadrage` removed when empty); a missing or unreadable sidecar
        starts a new root `PluginPresetMeta`. Thread: message/worker. */
    bool save (const juce::File& presetFile, const juce::File& keepFrom) const;

    /** The designer name that the savers of new presets put into an empty designer field: the
        setting `designer` of settings.xml, empty by default. Thread: message/worker. */
    static juce::String designerParDefaut();

    /** Puts designerParDefaut() into the designer field when it is empty. Thread: message/worker. */
    void completerDesigner();

    bool operator== (const PluginPresetMeta& o) const
    {
        return fav == o.fav && stars == o.stars && tags == o.tags && comment == o.comment
            && notes == o.notes && designer == o.designer && recadrage == o.recadrage;
    }
    bool operator!= (const PluginPresetMeta& o) const { return ! (*this == o); }
};
