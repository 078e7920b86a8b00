#pragma once
#include "DnaNotes.h"
#include "support/TestSupport.h"
#include <juce_audio_formats/juce_audio_formats.h>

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
} // namespace dnatest
