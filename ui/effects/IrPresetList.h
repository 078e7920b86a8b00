#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <unordered_map>

/** The impulse-response presets that the Conv Reverb rows of the effect chains offer: every
    "*.wav;*.wave;*.aiff;*.aif" file below the folder of the setting `irPresetsFolder`
    (default Documents/Tactivane/Impulse Responses), sorted by full path.

    One scan serves every row of every chain editor. It is done again only when the setting
    names another folder or the folder's modification time changes (the setting is read each
    time; it is one small file). A missing folder gives an empty list.
    Thread: message. */
namespace IrPresetList
{
/** The preset files, sorted by full path (scanning first when the cache is stale). */
const juce::Array<juce::File>& files();

/** Empties `ids` and the combo (no notification), then fills them from files(): a section
    header each time the parent folder's name changes (and is not empty), an item named after
    the file without its extension (none for a file named only by its extension), ids counted
    from 1 per file, every id stored in `ids`. */
void fill (juce::ComboBox& combo, std::unordered_map<int, juce::File>& ids);

/** The name a file is shown by: its name without the last extension, so that a file named
    only ".wav" has an empty name. */
juce::String displayName (const juce::File& file);

/** How many folder walks were done since the program started. */
int scanCount() noexcept;
} // namespace IrPresetList
