#pragma once
#include <juce_core/juce_core.h>

class InstrumentService;

/** The current preset's demo takes: the song written as a take's MIDI file, where take `slot`
    (0..4) of the current preset goes, and its preview deleted and rendered again when a take
    changes. Owned by the service, whose current preset, asks, status line and renderPreview hook
    it uses. Thread: message. */
class PresetTakes
{
public:
    explicit PresetTakes (InstrumentService& owner) noexcept : service (owner) {}

    /** Writes the song's heard notes as a MIDI take file and tells the user; returns success. */
    bool saveMidiTake (const juce::File& file);
    /** The MIDI file of take `slot` (0..4) of the current preset: its present file, else where a
        new one goes; empty without a current preset. */
    juce::File takeFileFor (int slot);
    /** Take `slot` was written to `midi`: referenced in the current preset, its preview rendered
        again and played; status "Take N : FILE". */
    void onTakeWritten (int slot, const juce::File& midi);
    /** A MIDI file was saved: every take of the current preset using it is rendered again. */
    void onMidiFileSaved (const juce::File& midi);
    /** Deletes the preview of take `slot` of `preset` and renders it again, played when done. */
    void rerenderPreview (const juce::File& preset, int slot);

private:
    InstrumentService& service;

    JUCE_DECLARE_NON_COPYABLE (PresetTakes)
};
