#pragma once
#include "library/PluginPresetMeta.h"
#include <functional>

/** Applies an edit of an existing whole-instrument preset on disk in one call: a new name (the
    document and every companion file follow it), the pack, the sidecar and the learned tags.

    A preset named N in folder F is: F/N.xml (the document, root attribute `name`), F/N.pmeta (its
    sidecar), F/N.mid (its single demo take), F/Images/N.jpg|.jpeg|.png (artwork), the preview WAVs
    of its five takes, and its entry in F/Packs.xml.

    A rename never overwrites another preset: a name already taken, a name that is not a plain
    file name or a refused move of the document warns and changes nothing. Once the document has
    moved, the new sidecar is written first (keeping the old sidecar's other attributes) and the
    old one is deleted only after that write succeeded. Warnings go through a callback (title,
    text), so the edit runs without a display; the editor shows them in a message box.
    Thread: message (or a worker; synchronous file operations under the library locks). */
class EditionPreset
{
public:
    EditionPreset() = delete;

    /** Receives a warning: title, text. */
    using Avertir = std::function<void (const juce::String& titre, const juce::String& texte)>;

    /** Title of the warnings of a refused rename. */
    static constexpr const char* titreRenommer = "Rename preset";
    /** Title of the warning listing the parts of an edit that could not be written. */
    static constexpr const char* titreEditer = "Edit preset";

    /** The document of the preset called `name` in `folder`: name + ".xml" (a dot inside the
        name is kept, so every companion file follows the whole name). An empty File when the name
        is not a plain file name. Savers of presets use the same rule. Thread: any. */
    static juce::File fichierPour (const juce::File& folder, const juce::String& name);

    /** Applies the edit: rename to `newName` when it differs (exact comparison) from the
        preset's name, then write the sidecar, assign the pack (empty = no pack) and learn the
        tags. Returns the preset's file after the edit (the new one after a rename), or an empty
        File when the rename was refused or failed (then nothing was changed). Every write that
        fails is reported through `avertir` (may be null). */
    static juce::File appliquer (const juce::File& presetFile, const juce::String& newName,
                                 const PluginPresetMeta& meta, const juce::String& pack,
                                 const Avertir& avertir);
};
