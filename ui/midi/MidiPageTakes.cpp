// The MIDI page's take writers, which the takes panel calls: the selection's count, storing the
// selection or the whole song as a demo take of the current preset, and exporting a selection.
#include "sequencing/SongDocument.h"
#include "sequencing/TakeWriter.h"
#include "ui/kit/Dialogs.h"
#include "ui/midi/MidiPageEditor.h"

namespace
{
// The piano roll counts as the source only while it has the page's focus and is visible; its track
// index and clip id go along in either case.
Seq::TakeWriter::Source sourceOf (const MidiPageEditor& page)
{
    return { page.pianoRollFocus && page.pianoRoll.isVisible(), page.pianoRoll.trackIndex, page.pianoRoll.clipId };
}
} // namespace

int MidiPageEditor::selectionCount()
{
    return Seq::TakeWriter::selectionCount (song, sourceOf (*this));
}

// Without a take file for the slot (no takeFileFor, or an empty File from it) the notes go to
// exportNotes instead of a take. An empty selection ends the call before either, with no message.
void MidiPageEditor::storeSelection (int slot)
{
    auto selection = Seq::TakeWriter::gather (song, sourceOf (*this));
    if (selection.notes.empty())
        return;
    const auto file = takeFileFor ? takeFileFor (slot) : juce::File();
    if (file == juce::File())
    {
        exportNotes (std::move (selection.notes), std::move (selection.controllers), selection.start);
        return;
    }
    // The status text appears whether or not the write succeeded; the callback, the library and
    // the takes panel only hear of a take that was written.
    const auto result = Seq::TakeWriter::storeSelection (song, selection, slot, file);
    statusLabel.setText (result.status, juce::dontSendNotification);
    if (! result.written)
        return;
    if (onTakeStored)
        onTakeStored (slot, file);
    library.refresh();
    takesPanel.relireBientot();
}

// True only when the take was written. Unlike storeSelection, a missing take file leads to no
// export, and the status line is set only when the write fails.
bool MidiPageEditor::storeSong (int slot)
{
    const auto file = takeFileFor ? takeFileFor (slot) : juce::File();
    if (file == juce::File())
        return false;
    const auto result = Seq::TakeWriter::storeSong (song, file);
    if (! result.written)
    {
        statusLabel.setText (result.status, juce::dontSendNotification);
        return false;
    }
    if (onTakeStored)
        onTakeStored (slot, file);
    library.refresh();
    takesPanel.relireBientot();
    return true;
}

void MidiPageEditor::exportNotes (std::vector<Seq::HeardNote> notes, std::vector<Seq::Cc> ccs, double start)
{
    // The callback may run after this call has returned and the page is gone, hence the weak
    // pointer and the shared copy of the notes. Copying the callback then copies a pointer, not
    // the notes.
    juce::Component::SafePointer<MidiPageEditor> safe (this);
    auto held = std::make_shared<Seq::TakeWriter::Selection> (Seq::TakeWriter::Selection { std::move (notes), std::move (ccs), start });
    Dialogs::get().chooseSaveFile (chooser, "Export the selection as a MIDI file", midiFolder(), "*.mid",
                                   [safe, held] (juce::File f)
                                   {
                                       if (safe == nullptr || f == juce::File())
                                           return;
                                       const auto file = Seq::SongDocument::exportChoice (f);
                                       if (! safe->song.exportMidi (file, held->notes, held->controllers, held->start))
                                       {
                                           safe->statusLabel.setText ("Could not export " + file.getFullPathName(), juce::dontSendNotification);
                                           return;
                                       }
                                       safe->library.refresh();
                                   });
}
