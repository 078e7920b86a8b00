#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class SamplerEngine;

/** What the full editor asks of a bank and preset panel (the presets side panel's SF2 list and
    the full-window browser): the preset lists it re-points, refreshes and selects in, and the
    take previews it renders and plays. The panels implement it; until they are built the editor
    holds none, and every call that needs one is skipped.
    Thread: message. */
class BankPanelView
{
public:
    virtual ~BankPanelView() = default;

    /** Points the panel at another sampler layer (reloads the bank metadata, rebuilds the lists). */
    virtual void setEngine (SamplerEngine* layer) = 0;
    /** Rebuilds the lists from the engine and the presets folder. */
    virtual void refresh() = 0;
    /** Re-reads the My presets list. */
    virtual void refreshMyPresets() = 0;
    /** Shows the My presets list (true) or the SF2 list (false). */
    virtual void showMyPresets (bool myPresets) = 0;
    /** Filter chips back to "All", search text emptied. */
    virtual void clearFilters() = 0;
    /** Selects the first SF2 row whose preset index is presetIndex (scrolled into view, others
        deselected) or clears the selection when none carries it; remembers that row (or -1) as
        the panel's selected SF2 row, shows its rating and favourite state, and returns it. */
    virtual int selectSf2Preset (int presetIndex) = 0;
    /** On the My presets page: selects the preset loaded as current (the owner's
        getSelectedPresetFile) when its list shows it, else keeps the selection. Returns the
        selected row, or -1. */
    virtual int selectLoadedPreset() = 0;
    /** Renders the preview WAV of take `slot` of the preset on a worker; plays it when done when
        asked. Reports in the panel when the take has no MIDI file. */
    virtual void renderSlotPreviewAsync (const juce::File& preset, int slot, bool playWhenDone) = 0;
    /** The take preview player: starts that WAV through the audition player, or stops it when it
        is the file playing. */
    virtual void togglePreviewPlay (const juce::File& wav) = 0;
    /** The preview player's owner identity given to the audition player while it has an audio
        source, else null. */
    virtual const void* previewSource() const = 0;
    /** The WAV the preview player holds (empty when none). */
    virtual juce::File previewFile() const = 0;
};
