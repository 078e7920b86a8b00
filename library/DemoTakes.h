#pragma once
#include <juce_core/juce_core.h>
#include <array>

/** One demo take of a preset: its MIDI file and what that file holds. A plain value. */
struct EtatPrise
{
    juce::File midi;        ///< empty when the take has no MIDI file
    bool hasNotes = false;  ///< the file holds at least one note-on with a velocity above 0
    double length = 0.0;    ///< seconds to the file's last event; 0 unless hasNotes
};

/** The five demo takes of one preset, its default take and the takes offered for listening. */
struct EtatPrises
{
    std::array<EtatPrise, 5> prises;
    int defaultTake = 0;          ///< slot 0..4
    juce::Array<int> listen;      ///< slots 0..4 in the order of `demoListen`, no duplicates

    /** The slots to offer as players: the listened slots, the default take, then slots 0..4, each
        taken when its take has notes and its file is not one already taken; at most three.
        Thread: any. */
    juce::Array<int> lecteurs() const;
};

/** Demo takes of whole-instrument preset files: the take attributes of the preset's root
    element (`demoMidiPath1`..`demoMidiPath5`, the older `demoMidiPath`, `demoDefaultTake`,
    `demoListen`), their MIDI files and the preview WAV files beside them.

    Slots are 0..4 in these functions; files and attributes use the take number slot + 1.
    Every function reads its files afresh and keeps nothing between calls.
    Thread: message or worker (file I/O, allocates). */
namespace PresetPreviewRenderer
{
/** Largest take MIDI file that is read. */
constexpr juce::int64 tailleMidiMaximale = 16 * 1024 * 1024;

/** "WAV_Preview"/<preset>_take<N>_preview.wav; the folder is created. A preset outside the main
    presets folder gets "_" and eight hex digits of its folder's path after its name, so presets of
    the same name in different folders keep apart. */
juce::File previewWavFileFor (const juce::File& presetFile, int slot);

/** The take's MIDI file: the root's attribute (an empty one means none), the older single-take
    attribute for slot 0, the default take file in "MIDI", then for slot 0 the ".mid" beside the
    preset. An empty File when none exists as a file. `root` may be null (default places only). */
juce::File demoMidiFileForPreset (const juce::File& presetFile, int slot, const juce::XmlElement* root);

/** Fills hasNotes and length from the take's `midi`; leaves the take alone when the file is
    missing, a folder, too large or not a MIDI file. */
void lireMidi (EtatPrise& take);

/** The take state of a preset file; the empty state when the file does not parse. */
EtatPrises lireEtatPrises (const juce::File& presetFile);

/** Sets `demoMidiPath<slot + 1>` to the MIDI file's full path and rewrites the preset file
    (temporary file, then moved over it). False when the preset does not parse or was not written. */
bool setDemoMidiPathInPreset (const juce::File& presetFile, int slot, const juce::File& midiFile);

/** Sets `demoDefaultTake` to the slot clamped to 0..4, plus 1. True when the file was written. */
bool setDefaultTakeSlot (const juce::File& presetFile, int slot);

/** Sets `demoListen` to the slots plus 1, joined by ","; true when the file was written. */
bool setListenSlots (const juce::File& presetFile, const juce::Array<int>& slots);

/** The first of <preset>_take<N>.mid, <preset>_take<N>_2.mid, ... in "MIDI" that does not exist as
    a file (the folder is created). */
juce::File defaultDemoMidiTargetFor (const juce::File& presetFile, int slot);

/** Where a newly recorded take for this slot is written: the file that the preset's own take
    attribute names when it lies inside the "MIDI" folder, else a new defaultDemoMidiTargetFor
    file. A take found elsewhere (another preset's take, a sibling file, a path from a download) is
    never overwritten. */
juce::File cibleEnregistrementPrise (const juce::File& presetFile, int slot);
}
