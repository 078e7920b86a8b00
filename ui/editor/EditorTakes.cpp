#include "ui/editor/EditorTakes.h"
#include "core/settings/Produits.h"
#include "instrument/InstrumentService.h"
#include "ui/midi/MidiPageEditor.h"

void connectMidiPage (MidiPageEditor& page, InstrumentService& service)
{
    page.takeFileFor = [&service] (int slot)
    {
        const auto file = service.takeFileFor (slot);
        return file.isAChildOf (Produits::sousDossier ("MIDI")) ? file : juce::File();
    };
    page.onTakeStored = [&service] (int slot, const juce::File& file) { service.onTakeWritten (slot, file); };
    page.onSongSaved = [&service] (const juce::File& file) { service.onMidiFileSaved (file); };
}
