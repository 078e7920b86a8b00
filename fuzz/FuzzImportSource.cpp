// libFuzzer target: any bytes as a recording to convert into a wavetable. Reading must stay within
// the bytes present, and a conversion that succeeds gives finite frames at most 0.95.
#include "engines/synth/ImportTable.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const juce::File file = juce::File::createTempFile (".wav");
    if (! file.replaceWithData (data, size))
        return 0;
    std::vector<float> mono;
    double rate = 0.0;
    juce::String error;
    if (! ImportTable::lireSource (file, mono, rate, error))
        return 0;
    const auto r = ImportTable::convertir (mono.data(), (int) mono.size(), rate);
    if (r.ok)
        for (float v : r.frames)
            if (! std::isfinite (v) || std::abs (v) > 0.9501f)
                std::abort();
    return 0;
}
