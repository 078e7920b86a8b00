#include "tools/render/RenderOutput.h"
#include <iostream>
#include <limits>

namespace
{
std::unique_ptr<juce::AudioFormatWriter> wavWriter (const juce::File& file, double rate, int channels)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::FileOutputStream> stream (file.createOutputStream());
    std::unique_ptr<juce::AudioFormatWriter> writer (stream != nullptr
        ? wav.createWriterFor (stream.get(), rate, (unsigned int) channels, 24, {}, 0) : nullptr);
    if (writer != nullptr)
        stream.release();
    return writer;
}

int failed (const juce::File& outFile)
{
    std::cerr << "Could not write " << outFile.getFullPathName() << "\n";
    return 1;
}

/** The framework writer's own float-to-integer step (clipped at full scale, rounded to the
    nearest), done here into buffers kept across blocks: the framework's makes and clears two
    buffers at every call, which cost more than the conversion. */
void toInts (int* dest, const float* src, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const double s = src[i];
        dest[i] = s <= -1.0 ? std::numeric_limits<int>::min()
                : s >= 1.0  ? std::numeric_limits<int>::max()
                            : juce::roundToInt (std::numeric_limits<int>::max() * s);
    }
}

void printLine (double seconds, double elapsedMs)
{
    std::cout << "rendered " << juce::String (seconds, 3) << " s in " << juce::String (elapsedMs, 1)
              << " ms (" << juce::String (seconds * 1000.0 / juce::jmax (0.001, elapsedMs), 1) << "x real time)\n";
}
} // namespace

int RenderOutput::write (const juce::File& outFile, const juce::AudioBuffer<float>& audio, double rate,
                         double seconds, double elapsedMs)
{
    juce::TemporaryFile temp (outFile);
    auto writer = wavWriter (temp.getFile(), rate, audio.getNumChannels());
    if (writer == nullptr)
        return failed (outFile);
    if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
        return failed (outFile);
    writer.reset();
    if (! temp.overwriteTargetFileWithTemporary())
        return failed (outFile);
    printLine (seconds, elapsedMs);
    return 0;
}

RenderOutput::Stream::Stream (const juce::File& target, double rate, int channels) : outFile (target)
{
    if (outFile == juce::File())
        return;
    temp = std::make_unique<juce::TemporaryFile> (outFile);
    writer = wavWriter (temp->getFile(), rate, channels);
    if (writer == nullptr)
        failed (outFile);
}

bool RenderOutput::Stream::append (const juce::AudioBuffer<float>& block, int n)
{
    if (outFile == juce::File())
        return true;
    const double start = juce::Time::getMillisecondCounterHiRes();
    bool written = writer != nullptr;
    if (written && n > 0)
    {
        const int channels = block.getNumChannels();
        if (ints.size() < (size_t) channels * (size_t) n)
            ints.resize ((size_t) channels * (size_t) n);
        channelInts.assign ((size_t) channels + 1, nullptr);   // the writer reads up to a null channel
        for (int c = 0; c < channels; ++c)
        {
            int* run = ints.data() + (size_t) c * (size_t) n;
            toInts (run, block.getReadPointer (c), n);
            channelInts[(size_t) c] = run;
        }
        written = writer->write (channelInts.data(), n);
    }
    writeMs += juce::Time::getMillisecondCounterHiRes() - start;
    if (! written)
        failed (outFile);
    return written;
}

int RenderOutput::Stream::finish (double seconds, double elapsedMs)
{
    if (writer == nullptr)
        return failed (outFile);
    writer.reset();
    if (! temp->overwriteTargetFileWithTemporary())
        return failed (outFile);
    printLine (seconds, elapsedMs);
    return 0;
}
