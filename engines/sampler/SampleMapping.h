#pragma once
#include "engines/sampler/SF2Zone.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

/** Where audio files dropped on a sampler layer go: the note a file name spells, the pitch of a
    recording, and the adjacent key ranges a set of samples is laid out on. Plain functions of
    plain values, no state. Thread: any. */
namespace SampleMapping
{
/** The MIDI note (0..127) named in `name` ("Piano_C#3" 49, "Bb3" 58, "E2 Bass" 40), or -1. A note
    is a capital A..G not preceded by a letter, an optional "#" or "b", an optional "-", then one
    octave digit not followed by a letter; C4 is 60. The first position that reads a note in range
    wins. */
int noteNumberFromFilename (const juce::String& name);

/** The name of MIDI note `note` with sharps and its octave, 60 being "C4"; empty outside 0..127. */
juce::String noteName (int note);

/** The MIDI note (0..127) of the pitch of channel 0 of `audio`, from the autocorrelation of its
    first 8192 frames over periods of 50 Hz to 2 kHz; -1 for fewer than 512 frames, near silence
    or no clear period. Allocates nothing. */
int detectRootNoteFromAudio (const juce::AudioBuffer<float>& audio, double sampleRate);

/** One sample to lay out: its index in the layer's pool and its root (-1 = none known). */
struct MapItem
{
    int sampleIndex = -1;
    int root = -1;
};

/** The zone a file drop or an import adds, before its ranges and sample are set: full range, no
    sample, a user zone (presetZone -1) with the short default envelope. */
SF2Zone addedZoneTemplate();

/** The zones, in ascending root order, that spread `items` over the keyboard: samples without a
    root get evenly spaced roots from 36 to 84, each zone reaches halfway to its neighbours' roots,
    the first from key 0 and the last to key 127; full velocity range. Empty for no items. */
std::vector<SF2Zone> autoMapZones (std::vector<MapItem> items);
} // namespace SampleMapping
