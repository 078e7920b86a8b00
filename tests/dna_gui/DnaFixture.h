#pragma once
// A DNA instrument made from Debian's lmms-common steel guitar note: zone 0 the note itself (mf,
// analysed, with its analysis file), zone 1 the same recording a fifth up (mf, measured DNA
// without an analysis file), zone 2 a pp cell whose sample is missing. The DNA carries the
// analyzer's current version, so the engine does not analyse the zones again under the tests.
#include "engines/dna/DNAAnalysisFile.h"
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNAEngine.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>

namespace dnafixture
{
inline const juce::File steelGuitar { "/usr/share/lmms/samples/instruments/steel_guitar01.ogg" };

/** The folder under the test HOME, made once per call. Returns the zone note (the recording's). */
inline int make (const juce::File& folder)
{
    folder.deleteRecursively();
    folder.getChildFile ("samples").createDirectory();
    folder.getChildFile ("analysis").createDirectory();
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (steelGuitar));
    if (reader == nullptr)
        return -1;
    const int n = (int) std::min<juce::int64> (reader->lengthInSamples, (juce::int64) (reader->sampleRate * 1.5));
    juce::AudioBuffer<float> buffer ((int) reader->numChannels, n);
    reader->read (&buffer, 0, n, 0, true, true);
    const auto wavFile = folder.getChildFile ("samples/note_mf.wav");
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (wavFile.createOutputStream().release(), reader->sampleRate, (unsigned int) buffer.getNumChannels(), 16, {}, 0));
        writer->writeFromAudioSampleBuffer (buffer, 0, n);
    }
    std::vector<float> mono ((size_t) n, 0.0f);
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < n; ++i)
            mono[(size_t) i] += buffer.getSample (ch, i) / (float) buffer.getNumChannels();
    const auto profile = DNAAnalyzer::analyser (mono, reader->sampleRate, -1);
    DNAAnalysisFile::ecrire (profile, folder.getChildFile ("analysis/note_mf.dnab"));
    const int note = profile.midiNote > 0 ? profile.midiNote : 55;
    const juce::String dna = "{\"analyzerVersion\": " + juce::String (DNAAnalyzer::version) + ", \"f0Hz\": " + juce::String (profile.f0Hz) + ", \"levelDb\": -12, \"partials\": [{\"n\": 1, \"amp\": 1, "
                             "\"t60Ms\": 2000}, {\"n\": 2, \"amp\": 0.5, \"t60Ms\": 1500}, {\"n\": 3, \"amp\": 0.3, \"t60Ms\": 1200}]";
    const auto zones = "{\"note\": " + juce::String (note) + ", \"layer\": \"mf\", \"sample\": \"samples/note_mf.wav\", \"dna\": "
                       + dna + ", \"analysisFile\": \"analysis/note_mf.dnab\"}},"
                       "{\"note\": " + juce::String (note + 7) + ", \"layer\": \"mf\", \"sample\": \"samples/note_mf.wav\", \"dna\": "
                       + dna + "}},"
                       "{\"note\": " + juce::String (note) + ", \"layer\": \"pp\", \"sample\": \"samples/gone.wav\"}";
    const juce::String text = "{\"formatVersion\": 1, \"name\": \"Steel\", \"family\": \"pluckedString\", \"grid\": {\"anchors\": [], "
                              "\"velocityLayers\": [{\"name\": \"pp\", \"min\": 1, \"max\": 60}, {\"name\": \"mf\", \"min\": 61, \"max\": 127}]},"
                              " \"scoreWeights\": {\"stft\": 0.2, \"t60\": 3.0, \"freqCents\": 0.2, \"envelope\": 0.1},"
                              " \"calibration\": {\"maxSeconds\": 5, \"optimizer\": \"cmaes\"},"
                              " \"expression\": {\"velocityRangeDb\": 30, \"pressureRangeDb\": 12, \"slideHardness\": 0.5, \"releaseMs\": 120},"
                              " \"zones\": [" + zones + "]}";
    folder.getChildFile ("instrument.json").replaceWithText (text);
    return note;
}

/** Loads the folder into the engine as the watcher does (no polling). */
inline void load (DNAEngine& engine, const juce::File& folder)
{
    engine.watcher.surveiller (folder);
    engine.watcher.charger();
}
} // namespace dnafixture
