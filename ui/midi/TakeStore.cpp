/*
 * Collects notes through Seq::TakeWriter and writes them to the file the page names for a slot.
 * Both store methods reach stored() only after a successful write. Without a file the selection
 * goes to the export chooser, while the song is refused.
 */
#include "ui/midi/TakeStore.h"
#include "sequencing/TakeWriter.h"
#include "ui/midi/MidiPageEditor.h"

namespace
{
Seq::TakeWriter::Source sourceOf (const MidiPageEditor& page)
{
    // The piano roll counts as the source only while it is visible as well; a remembered focus
    // alone is not enough.
    return { page.pianoRollFocus && page.pianoRoll.isVisible(), page.pianoRoll.trackIndex, page.pianoRoll.clipId };
}
} // namespace

int TakeStore::selectionCount()
{
    return Seq::TakeWriter::selectionCount (page.song, sourceOf (page));
}

void TakeStore::storeSelection (int slot)
{
    auto selection = Seq::TakeWriter::gather (page.song, sourceOf (page));
    if (selection.notes.empty())
        return;
    const auto file = page.takeFileFor ? page.takeFileFor (slot) : juce::File();
    if (file == juce::File())
    {
        page.files.exportNotes (std::move (selection.notes), std::move (selection.controllers), selection.start);
        return;
    }
    const auto result = Seq::TakeWriter::storeSelection (page.song, selection, slot, file);
    page.setStatus (result.status);
    if (result.written)
        stored (slot, file);
}

bool TakeStore::storeSong (int slot)
{
    const auto file = page.takeFileFor ? page.takeFileFor (slot) : juce::File();
    if (file == juce::File())
        return false;
    const auto result = Seq::TakeWriter::storeSong (page.song, file);
    if (! result.written)
    {
        page.setStatus (result.status);
        return false;
    }
    stored (slot, file);
    return true;
}

void TakeStore::stored (int slot, const juce::File& file)
{
    // The page's callback runs first, before the library and the takes panel are told to look
    // again.
    if (page.onTakeStored)
        page.onTakeStored (slot, file);
    page.library.refresh();
    page.takesPanel.rereadSoon();
}
