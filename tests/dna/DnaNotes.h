#pragma once
#include "engines/fm/FmEngine.h"
#include "engines/sampler/SamplerEngine.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <algorithm>
#include <cmath>
#include <vector>

// Reference notes as files, for the DNA tests and benchmarks (no test framework needed).
namespace dnatest
{
/** Writes the buffer as a 24-bit WAV (folders created, an older file replaced). */
inline bool writeWav (const juce::File& f, const juce::AudioBuffer<float>& audio, double rate)
{
    f.getParentDirectory().createDirectory();
    f.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (f), rate, (unsigned) audio.getNumChannels(), 24, {}, 0));
    return w != nullptr && w->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

inline bool writeWav (const juce::File& f, const std::vector<float>& mono, double rate)
{
    float* channels[1] = { const_cast<float*> (mono.data()) };
    return writeWav (f, juce::AudioBuffer<float> (channels, 1, (int) mono.size()), rate);
}

/** One note of a SoundFont's nylon guitar (bank 0, program 24) at velocity 100, `seconds` long,
    released after `releaseSeconds` when above 0 (else held throughout), rendered by the
    processor's first sampler layer alone at 44.1 kHz in 512-sample blocks (two channels); empty
    when the bank does not load. */
juce::AudioBuffer<float> nylonGuitar (const juce::File& bank, int key, double seconds, double releaseSeconds = 0.0);
} // namespace dnatest
