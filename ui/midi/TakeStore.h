#pragma once

#include <juce_core/juce_core.h>

class MidiPageEditor;

/** What the takes panel asks of the MIDI page: how many notes the selection holds, and storing the
    selection or the whole song as a demo take of the current preset (the selection is exported
    through a chooser when there is no saved preset). The selection is the piano roll's while it
    has the focus, else the selected clips'. Thread: message. */
class TakeStore
{
public:
    explicit TakeStore (MidiPageEditor& owner) : page (owner) {}

    /** Notes storing the selection would write. */
    int selectionCount();
    /** Stores the selection as take `slot` (0..4); without a saved preset it is exported instead. */
    void storeSelection (int slot);
    /** Stores the whole song as take `slot`; nothing without a saved preset. True when written. */
    bool storeSong (int slot);

private:
    /** Tells the page that take `slot` now holds `file`. */
    void stored (int slot, const juce::File& file);

    MidiPageEditor& page;
};
