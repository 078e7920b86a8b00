#pragma once
#include <juce_audio_formats/juce_audio_formats.h>
#include <memory>
#include <vector>

/** The renderer's result: the WAV written through a temporary file beside the target (a failed
    write leaves an old file whole) and the one line with the render time. Thread: render's main. */
namespace RenderOutput
{
/** Writes `audio` as a 24-bit WAV at `rate` with its own channel count, then prints
    "rendered S s in T ms (Nx real time)". Returns the exit code: 0, or 1 with the reason printed. */
int write (const juce::File& outFile, const juce::AudioBuffer<float>& audio, double rate,
           double seconds, double elapsedMs);

/** The same WAV written block by block as the render goes, so the render holds no copy of its
    whole output: a temporary file beside the target, moved into place by finish. A stream that
    is never finished (a failed render) deletes its temporary file and leaves an old file whole.
    With no target file it writes nothing and every call succeeds. */
class Stream
{
public:
    /** Opens the temporary file; ok() is false (the reason printed) when it cannot. */
    Stream (const juce::File& outFile, double rate, int channels);

    bool ok() const noexcept { return outFile == juce::File() || writer != nullptr; }
    /** Appends the first n samples of every channel of `block`; false (the reason printed) on a
        failed write. */
    bool append (const juce::AudioBuffer<float>& block, int n);
    /** Milliseconds spent writing so far (a render's timing leaves them out). */
    double writingMs() const noexcept { return writeMs; }
    /** Closes the file, moves it into place and prints "rendered S s in T ms (Nx real time)".
        Returns the exit code: 0, or 1 with the reason printed. */
    int finish (double seconds, double elapsedMs);

private:
    juce::File outFile;
    std::unique_ptr<juce::TemporaryFile> temp;
    std::unique_ptr<juce::AudioFormatWriter> writer;   // after temp: closed before the file is deleted
    /** The block's samples as the writer's integers, one run per channel, kept from block to block. */
    std::vector<int> ints;
    std::vector<const int*> channelInts;
    double writeMs = 0.0;
};
} // namespace RenderOutput
