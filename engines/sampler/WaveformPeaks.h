#pragma once
#include <utility>
#include <vector>

/** Minimum and maximum of a sample's frames per block of 256, so that drawing a long sample reads
    the blocks a pixel column covers instead of every frame. Rebuilt by its owner when the audio
    changes. Thread: message. Allocates in `build`. */
class WaveformPeaks
{
public:
    static constexpr int blockSize = 256;

    void build (const float* x, int frames);
    void clear() { lows.clear(); highs.clear(); source = nullptr; frames = 0; }
    bool isBuiltFor (const float* x, int n) const noexcept { return x == source && n == frames; }

    /** The smallest and largest value of frames f0..f1 (both included, inside the built audio),
        each taken with 0. */
    std::pair<float, float> range (int f0, int f1) const noexcept;

private:
    const float* source = nullptr;
    int frames = 0;
    std::vector<float> lows, highs;
};
