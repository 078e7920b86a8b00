#pragma once
#include "library/PresetMetaStore.h"
#include <juce_core/juce_core.h>
#include <vector>

struct SF2Preset;

/** The rows of a SoundFont bank's preset list: which presets a search text, a filter chip and a
    sort mode keep, in which order, and the preset the user selected kept by its key so that a
    rebuild never hands the selection to whichever preset now stands on its row.
    Thread: message (plain values; no I/O). */
namespace BankRows
{
/** Sort modes: 0 bank:program ascending (under "A-Z"), 1 rating high to low, 2 designer A to Z.
    Rows that a mode holds equal keep the bank:program order. */
enum Sort { bankOrder = 0, byRating = 1, byDesigner = 2 };

/** The texts of the sort button for each mode. */
juce::String sortText (int sortMode);

/** The next sort mode after `sortMode` (0 → 1 → 2 → 0). */
int nextSort (int sortMode);

/** The preset indices that pass, in list order: `search` (lower-cased and trimmed here) is
    looked for in the shown name, the tags and the designer; `chip` is the text of the chip that
    is on ("All": everything, a text holding "Fav": favourites only, else a tag looked for in the
    tags and the shown name). The sorts are stable over the bank:program order. */
std::vector<int> build (const std::vector<SF2Preset>& presets, const PresetMetaStore& meta,
                        const juce::String& search, const juce::String& chip, int sortMode);

/** The name a row shows: the display name when the record has one, else the preset's own name
    (its bytes read as Latin-1). */
juce::String shownName (const SF2Preset& preset, const PresetMeta* meta);

/** The preset's own name, its bytes read as Latin-1. */
juce::String ownName (const SF2Preset& preset);

/** The selected preset of a bank's list: its key (name|bank|program) and the bank file it
    belongs to. Empty when nothing is selected. */
struct Selection
{
    juce::String key, bankFile;

    bool isEmpty() const noexcept { return key.isEmpty(); }
    void clear() { key = {}; bankFile = {}; }
    /** Selects preset `index` of `presets` in the bank `bankPath` (an index out of range clears). */
    void select (const std::vector<SF2Preset>& presets, int index, const juce::String& bankPath);
    /** The row of `rows` that carries the selected preset of this bank, or -1 (another bank,
        nothing selected, or the preset left the view). */
    int rowIn (const std::vector<int>& rows, const std::vector<SF2Preset>& presets, const juce::String& bankPath) const;
    /** The index of the selected preset in `presets` (first one with the key), or -1. */
    int presetIn (const std::vector<SF2Preset>& presets, const juce::String& bankPath) const;
};
} // namespace BankRows
