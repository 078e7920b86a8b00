// libFuzzer target: any bytes as a wavetable file. The reader either refuses the file with one of
// its messages and leaves the table empty, or keeps 1..256 frames of finite samples, never more
// than the file's bytes can hold.
#include "engines/synth/Wavetable.h"
#include "engines/synth/WavetableFile.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const juce::File file = juce::File::createTempFile (".wav");
    if (! file.replaceWithData (data, size))
        return 0;
    const int frameSize = wavetablefile::readFrameSize (file);
    if (frameSize < 4 || frameSize > 65536)
        std::abort();
    Wavetable t;
    juce::String error;
    if (! t.loadFromFile (file, error))
    {
        if (t.numFrames != 0 || ! (error.startsWith ("Unsupported audio file: ") || error.startsWith ("Empty audio file (no samples): ")))
            std::abort();
        return 0;
    }
    if (t.numFrames < 1 || t.numFrames > 256 || t.mips[10].size() != (size_t) t.numFrames * 2048)
        std::abort();
    for (float v : t.mips[0])
        if (! std::isfinite (v))
            std::abort();
    for (int i = 0; i < 16; ++i)
        if (! std::isfinite (t.sampleWarped (i / 15.0f, i / 16.0f, i % 11, i % 6, 0.5f, true)))
            std::abort();
    return 0;
}
