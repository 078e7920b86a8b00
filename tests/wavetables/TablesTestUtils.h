#pragma once
#include <juce_audio_formats/juce_audio_formats.h>
#include <utility>
#include <vector>

// Small helpers of the wavetable tests: WAV files and archives made in memory, and a reader of
// the frame-size chunk that is independent of the code under test.
namespace tablestest
{
struct WavInfo
{
    int channels = 0, bits = 0;
    bool floatingPoint = false;
    double rate = 0.0;
    juce::AudioBuffer<float> samples;
};

WavInfo readWav (const juce::File& f);
WavInfo readWav (const juce::MemoryBlock& bytes);
juce::MemoryBlock readBytes (const juce::File& f);
float peakOf (const juce::File& f);

/** A 32-bit float mono sine of n samples (a few cycles) with the given peak, at f. */
void writeTone (const juce::File& f, int n, float peak);

/** The bytes of a 16-bit mono 44.1 kHz WAV holding a sine of n samples with the given peak. */
juce::MemoryBlock wav16 (int n, float peak);
juce::MemoryBlock text (const juce::String& s);
juce::MemoryBlock makeZip (const std::vector<std::pair<juce::String, juce::MemoryBlock>>& entries);

/** Walks the RIFF chunks of a WAV file; returns the text of its "clm " chunk (without the
    trailing zero byte), or "" when there is none. `offset` receives the chunk's position. */
juce::String clmText (const juce::MemoryBlock& wav, int* offset = nullptr);

/** A mono signal of `seconds` at `rate` made of harmonics: amps[h - 1] at h x f0. */
std::vector<float> harmonicTone (double f0, const std::vector<double>& amps, double seconds, double rate);
} // namespace tablestest
