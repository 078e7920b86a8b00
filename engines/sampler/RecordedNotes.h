#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

/** The notes a recording holds, for an import that must tell a recording of one note from one of
    two (played together or one after the other). Thread: any; allocates its spectra. */
namespace RecordedNotes
{
/** The MIDI notes (0..127) whose harmonic series stand out in channel 0 of `audio`, from the
    magnitude spectra of its frames (up to 20 s) summed: the strongest series first, then a second
    one whose fundamental is no harmonic of the first and stands within 15 dB of the first's,
    with a second harmonic of its own. Empty for fewer than 2048 frames, near silence or no
    series; one note for a recording of one note. */
std::vector<int> find (const juce::AudioBuffer<float>& audio, double sampleRate);

/** The text that asks which note a two-note recording is: its name, both notes by name and the
    one it was rooted at. */
juce::String question (const juce::String& fileName, const std::vector<int>& notes);
} // namespace RecordedNotes
