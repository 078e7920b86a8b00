/*
 * Turns a file name into a playable noise buffer: the name is checked, the file decoded, cut to a
 * bounded length and at most two channels, then scaled to a fixed peak. load only supplies the
 * folder; loadFrom does the work and returns null at the first step that fails, so a caller gets a
 * finished sample or nothing.
 */
#include "engines/synth/NoiseLibrary.h"
#include "core/settings/Produits.h"
#include "engines/common/AudioFileBounds.h"
#include "engines/synth/SynthLimits.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>

namespace NoiseLibrary
{
juce::File folder()
{
    auto dir = Produits::sousDossier ("Noises");
    if (! dir.isDirectory())
        dir.createDirectory();
    return dir;
}

bool isPlainNameInside (const juce::String& fileName, const juce::File& dir)
{
    if (fileName.isEmpty() || fileName == "." || fileName == ".."
        || fileName.containsAnyOf ("/\\:") || fileName.length() > 255)
        return false;
    for (auto c : fileName)
        if (c < 32)
            return false;
    // A name can pass the character tests and still resolve elsewhere, as one starting with '~'
    // does outside Windows, so the resulting parent folder is compared too.
    const auto f = dir.getChildFile (fileName);
    return f.getParentDirectory() == dir;
}

std::unique_ptr<NoiseSample> load (const juce::String& fileName)
{
    if (fileName.isEmpty())
        return nullptr;
    return loadFrom (folder(), fileName);
}

std::unique_ptr<NoiseSample> loadFrom (const juce::File& dir, const juce::String& fileName)
{
    // A name from a preset is only ever a plain name inside the folder.
    if (! isPlainNameInside (fileName, dir))
        return nullptr;
    const auto file = dir.getChildFile (fileName);
    if (! file.existsAsFile())
        return nullptr;

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
        return nullptr;
    const juce::int64 length = audiofilebounds::boundedLength (*reader, file);
    if (length <= 0 || reader->numChannels < 1)
        return nullptr;

    const double rate = reader->sampleRate > 0.0 ? reader->sampleRate : 44100.0;
    // The minimum is taken in 64 bits before narrowing to int; at 48000 Hz the cap is 48000 * 30 =
    // 1440000 samples.
    const int L = (int) std::min<juce::int64> (length, (juce::int64) std::floor (rate * synthlimits::maxNoiseSeconds));
    const int C = (int) std::min<unsigned int> (reader->numChannels, 2u);
    if (L <= 0)
        return nullptr;

    auto noise = std::make_unique<NoiseSample>();
    noise->buffer.setSize (C, L);
    if (! reader->read (noise->buffer.getArrayOfWritePointers(), C, 0, L))
        return nullptr;
    noise->sampleRate = rate;
    noise->name = fileName;

    float peak = 0.0f;
    for (int c = 0; c < C; ++c)
    {
        float* d = noise->buffer.getWritePointer (c);
        for (int i = 0; i < L; ++i)
        {
            // Zeroed before the peak is measured: an infinite sample would drive the gain below to
            // 0.
            if (! std::isfinite (d[i])) d[i] = 0.0f;
            peak = std::max (peak, std::abs (d[i]));
        }
    }
    if (peak < 0.0001f)
        return nullptr;
    // One gain for both channels keeps their balance; a peak of 0.45 gives a gain of 2.
    noise->buffer.applyGain (0.9f / peak);
    return noise;
}
} // namespace NoiseLibrary
