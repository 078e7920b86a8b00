/*
 * Decodes an audio file into a float buffer of one or two channels, and can mix it down to one.
 * lire reports a refusal through the error text and returns before the buffer is sized, so callers
 * must look at error first.
 */
#include "engines/dna/DNASampleLoader.h"
#include "engines/common/AudioFileBounds.h"
#include <juce_audio_formats/juce_audio_formats.h>

std::vector<float> DNASampleLoader::Son::mono() const
{
    const int n = buffer.getNumSamples(), channels = buffer.getNumChannels();
    std::vector<float> out ((size_t) n, 0.0f);
    for (int c = 0; c < channels; ++c)
    {
        const float* d = buffer.getReadPointer (c);
        // Each channel is divided before it is added, so the sum is already the mean.
        for (int i = 0; i < n; ++i)
            out[(size_t) i] += d[i] / (float) channels;
    }
    return out;
}

DNASampleLoader::Son DNASampleLoader::lire (const juce::File& file)
{
    Son son;
    if (! file.existsAsFile())
    {
        son.error = "Sample not found: " + file.getFullPathName();
        return son;
    }
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
    {
        son.error = "Not an audio file this plugin can read: " + file.getFileName();
        return son;
    }
    // A header may claim more frames than the file's bytes hold: count only what is there. An
    // uncompressed file's samples cannot start before the end of its smallest possible header.
    juce::int64 frames = audiofilebounds::boundedLength (*reader, file);
    const auto format = reader->getFormatName();
    const int headerFloor = format.containsIgnoreCase ("WAV") ? 44 : format.containsIgnoreCase ("AIFF") ? 54 : 0;
    if (headerFloor > 0)
    {
        // A 16-bit stereo frame takes 4 bytes, so a 1044-byte WAV can hold at most (1044 - 44) / 4
        // = 250 frames, whatever its header says. The outer jmax keeps the divisor at 1 or more.
        const juce::int64 frameBytes = juce::jmax (1, (int) reader->numChannels * juce::jmax (1, (int) reader->bitsPerSample / 8));
        frames = juce::jmin (frames, juce::jmax ((juce::int64) 0, file.getSize() - headerFloor) / frameBytes);
    }
    // The negated comparison also refuses a NaN rate. At 48 kHz exactly 5760000 frames still pass.
    if (frames <= 0 || ! (reader->sampleRate > 0.0) || (double) frames > maxSeconds * reader->sampleRate)
    {
        son.error = "Sample is empty or longer than 2 minutes: " + file.getFileName();
        return son;
    }
    // With more than two channels, only the first two are kept.
    const int channels = reader->numChannels < 2 ? 1 : 2;
    son.buffer.setSize (channels, (int) frames);
    son.buffer.clear();
    reader->read (&son.buffer, 0, (int) frames, 0, true, channels > 1);
    son.sampleRate = reader->sampleRate;
    return son;
}
