// libFuzzer target: any bytes as a noise recording in the Noises folder. The loader refuses the
// file or gives 1 or 2 channels of at most 30 seconds, peak-normalised to 0.9.
#include "engines/synth/NoiseLibrary.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const juce::File dir = [] {
        auto d = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("fuzz-noises");
        d.createDirectory();
        return d;
    }();
    if (! dir.getChildFile ("input.wav").replaceWithData (data, size))
        return 0;
    auto noise = NoiseLibrary::loadFrom (dir, "input.wav");
    if (noise == nullptr)
        return 0;
    const int channels = noise->buffer.getNumChannels();
    if (channels < 1 || channels > 2 || noise->length() < 1
        || noise->length() > (int) std::floor (noise->sampleRate * 30.0) + 1)
        std::abort();
    const float peak = noise->buffer.getMagnitude (0, noise->length());
    if (! std::isfinite (peak) || std::abs (peak - 0.9f) > 1e-3f)
        std::abort();
    return 0;
}
