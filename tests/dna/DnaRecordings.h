#pragma once
#include "app/processor/PluginProcessor.h"
#include "support/TestSupport.h"
#include <juce_audio_formats/juce_audio_formats.h>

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

/** One note of a SoundFont's nylon guitar (bank 0, program 24) held for `seconds`, rendered by the
    processor's first sampler layer at 44.1 kHz; empty when the bank is missing. */
inline juce::AudioBuffer<float> guitarNote (const char* bankPath, int key, double seconds)
{
    const auto bank = testsupport::systemFile (bankPath);
    if (bank == juce::File())
        return {};
    std::unique_ptr<OndavellProcessor> pOwned = std::make_unique<OndavellProcessor>();
    OndavellProcessor& p = *pOwned;
    for (size_t i = 0; i < 4; ++i) { p.moogActive[i] = false; p.layerActive[i] = i == 0; }
    p.fmEngine.params.set (FmIdx::enabled, 0.0f);
    auto& layer = p.samplerLayers[0];
    juce::String error;
    if (! layer.loadSF2 (bank, error))
        return {};
    for (size_t i = 0; i < layer.parser.presets.size(); ++i)
        if (layer.parser.presets[i].bank == 0 && layer.parser.presets[i].program == 24)
            layer.selectPreset ((int) i);
    p.setRateAndBufferSizeDetails (44100.0, 512);
    p.prepareToPlay (44100.0, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (2, key, (juce::uint8) 100), 0);
    return testsupport::render (p, midi, 44100.0, 512, seconds);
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
