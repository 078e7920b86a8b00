/*
 * Saves rendered audio as a 24-bit WAV in a temporary file, moves that over the target once the
 * writer is closed, and only then prints the speed line.
 */
#include "bench/render/RenderOutput.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <iostream>

int RenderOutput::write (const juce::File& outFile, const juce::AudioBuffer<float>& audio, double rate,
                         double seconds, double elapsedMs)
{
    juce::TemporaryFile temp (outFile);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::FileOutputStream> stream (temp.getFile().createOutputStream());
    std::unique_ptr<juce::AudioFormatWriter> writer (stream != nullptr
        ? wav.createWriterFor (stream.get(), rate, (unsigned int) audio.getNumChannels(), 24, {}, 0) : nullptr);
    if (writer == nullptr)
    {
        std::cerr << "Could not write " << outFile.getFullPathName() << "\n";
        return 1;
    }
    // The writer owns the stream from here and deletes it, so keeping the pointer would delete it
    // twice. Until this point a failed writer leaves the stream to the unique_ptr.
    stream.release();
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    // Destroying the writer completes the WAV header and closes the file, which has to happen
    // before the file is moved.
    writer.reset();
    if (! temp.overwriteTargetFileWithTemporary())
    {
        std::cerr << "Could not write " << outFile.getFullPathName() << "\n";
        return 1;
    }

    // 10 s rendered in 500 ms prints 20.0x; the 0.001 ms floor avoids a division by zero.
    std::cout << "rendered " << juce::String (seconds, 3) << " s in " << juce::String (elapsedMs, 1)
              << " ms (" << juce::String (seconds * 1000.0 / juce::jmax (0.001, elapsedMs), 1) << "x real time)\n";
    return 0;
}
