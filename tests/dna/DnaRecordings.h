#pragma once
#include "DnaNotes.h"
#include "support/TestSupport.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>
#include <vector>

namespace dnatest
{
/** One note of a SoundFont's nylon guitar (bank 0, program 24) held for `seconds`, rendered by the
    processor's first sampler layer at 44.1 kHz; empty when the bank is missing. */
inline juce::AudioBuffer<float> guitarNote (const char* bankPath, int key, double seconds)
{
    return nylonGuitar (testsupport::systemFile (bankPath), key, seconds);
}

/** The guitar note written as a 44.1 kHz WAV; false when the bank is missing. */
inline bool writeGuitarNote (const char* bankPath, int key, double seconds, const juce::File& out)
{
    const auto audio = guitarNote (bankPath, key, seconds);
    return audio.getNumSamples() > 0 && dnatest::writeWav (out, audio, 44100.0);
}

/** A system recording (OGG, FLAC ...) written as WAV at its own rate; false when it is missing. */
inline bool writeLmmsNote (const char* path, const juce::File& out)
{
    const auto file = testsupport::systemFile (path);
    if (file == juce::File())
        return false;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
        return false;
    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return dnatest::writeWav (out, audio, reader->sampleRate);
}
/** A recording holding two notes at 44.1 kHz: lmms's piano C4 played slower by a fourth (G3, linear
    interpolation), then 0.7 s later (sample 30870) the C4 itself at half its level over G3's ring.
    `g3` and `c4` receive the two notes alone. Empty when lmms-common is missing. */
inline std::vector<float> twoNoteRecording (std::vector<float>* g3Out = nullptr, std::vector<float>* c4Out = nullptr)
{
    const auto file = testsupport::systemFile ("/usr/share/lmms/samples/instruments/piano01.ogg");
    if (file == juce::File())
        return {};
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr || reader->sampleRate != 44100.0)
        return {};
    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    std::vector<float> c4 ((size_t) audio.getNumSamples(), 0.0f);
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            c4[(size_t) i] += audio.getSample (ch, i) / (float) audio.getNumChannels();
    const double step = std::pow (2.0, -5.0 / 12.0);
    std::vector<float> g3 ((size_t) ((double) (c4.size() - 1) / step));
    for (size_t i = 0; i < g3.size(); ++i)
    {
        const double p = (double) i * step;
        const auto j = (size_t) p;
        g3[i] = (float) (c4[j] + (c4[j + 1] - c4[j]) * (p - (double) j));
    }
    const size_t start = 30870;
    std::vector<float> both (std::max (g3.size(), start + c4.size()), 0.0f);
    std::copy (g3.begin(), g3.end(), both.begin());
    for (size_t i = 0; i < c4.size(); ++i)
        both[start + i] += 0.5f * c4[i];
    if (g3Out != nullptr) *g3Out = g3;
    if (c4Out != nullptr) *c4Out = c4;
    return both;
}
} // namespace dnatest
