#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

/** The renderer's result: the WAV written through a temporary file beside the target (a failed
    write leaves an old file whole) and the one line with the render time. Thread: render's main. */
namespace RenderOutput
{
/** Writes `audio` as a 24-bit WAV at `rate` with its own channel count, then prints
    "rendered S s in T ms (Nx real time)". Returns the exit code: 0, or 1 with the reason printed. */
int write (const juce::File& outFile, const juce::AudioBuffer<float>& audio, double rate,
           double seconds, double elapsedMs);
} // namespace RenderOutput
