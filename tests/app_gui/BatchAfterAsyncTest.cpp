// A batch action waits for the work an earlier action started: a zone of a DNA import is chosen
// straight after the drop that starts the import.
#include "support/TestSupport.h"
#include "support/GuiTestSupport.h"
#include <gtest/gtest.h>

TEST (BatchWaits, AnActionAfterAnImportWaitsForIt)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    const juce::File note ("/usr/share/lmms/samples/instruments/steel_guitar01.ogg");
    if (! note.existsAsFile())
        GTEST_SKIP() << "no lmms-common recording";
    guitest::deliveredSoundsHandled (ONDAVELL_APP_BINARY);
    // The note at its own pitch and a fifth up (the same frames at 1.5 times the rate), as WAV
    // files: the import makes two zones of them.
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (note));
    ASSERT_NE (reader, nullptr);
    const int n = (int) std::min<juce::int64> (reader->lengthInSamples, (juce::int64) reader->sampleRate);
    juce::AudioBuffer<float> sound ((int) reader->numChannels, n);
    reader->read (&sound, 0, n, 0, true, true);
    juce::StringArray files;
    for (const auto* name : { "pluck_a.wav", "pluck_b.wav" })
    {
        const double rate = reader->sampleRate * (files.isEmpty() ? 1.0 : 1.5);
        const auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name);
        f.deleteFile();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (f.createOutputStream().release(), rate, (unsigned int) sound.getNumChannels(), 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (sound, 0, n);
        files.add (f.getFullPathName());
    }
    const auto run = testsupport::runProgram (ONDAVELL_APP_BINARY, { "--page", "dna", "--do", "dna-new:Two plucks",
                                                                     "--do", "dna-drop:" + files.joinIntoString (":"),
                                                                     "--do", "dna-zone:1", "--quit" }, 120000);
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("dna: zone 1")) << run.output;
    EXPECT_FALSE (run.output.contains ("bad zone")) << run.output;
}
