#pragma once
#include <juce_core/juce_core.h>
#include <array>
#include <vector>

/** One loaded wavetable: up to 256 single-cycle frames of 2048 samples in eleven band-limited
    levels, and for tables of 2 to 64 frames a denser set of spectrally blended frames.
    Built off the audio thread, then read-only: any number of voices read it on the audio thread. */
class Wavetable
{
public:
    static constexpr int numLevels = 11;

    Wavetable() = default;

    /** Loads a wavetable file (first channel; frame size from a "clm " chunk, else 2048).
        Returns false with `error` set, leaving the table empty. Thread: message or worker
        (allocates; runs FFTs). */
    bool loadFromFile (const juce::File& file, juce::String& error);

    /** Loads frames that are already 2048 samples long (frame after frame). Thread: message/worker. */
    void loadFromFrames (const std::vector<float>& frames, int numFrames);

    /** Builds the eleven band-limited levels of `frames` (count x 2048 samples). Thread: message/worker. */
    static void buildMips (const std::vector<float>& frames, int count,
                           std::array<std::vector<float>, numLevels>& levels);

    /** Highest harmonic kept at a level (1024 at level 0, 1 at level 10). Thread: any. */
    static int highestHarmonic (int level) noexcept { return 1024 >> juce::jlimit (0, 10, level); }

    /** Value at a frame position 0..1 and a phase 0..1. Thread: audio (no allocation). */
    float sample (float position, float phase, int level, bool spectral) const noexcept;

    /** Value after a phase or amplitude warp (modes 0..5). Thread: audio. */
    float sampleWarped (float position, float phase, int level, int warpMode, float warp, bool spectral) const noexcept;

    int numFrames = 0;
    juce::String name;
    juce::String path;
    std::array<std::vector<float>, numLevels> mips;
    int spectralCount = 0;
    std::array<std::vector<float>, numLevels> spectralMips;

private:
    void buildFromFrames (const std::vector<float>& frames, int count);
    static void buildSpectral (const std::vector<float>& frames, int count, std::vector<float>& out, int& outCount);
};
