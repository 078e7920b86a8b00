// Any bytes as an SFZ text: parsing ends, and every region gives a zone whose ranges lie in
// 0..127, whose pan lies in -1..1 and whose envelope values are finite and not negative.
#include "engines/sampler/SfzImporter.h"
#include "engines/sampler/SfzParser.h"
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = juce::String::createStringFromData (data, (int) size);
    const auto parsed = SfzParser::parse (text);
    for (const auto& region : parsed.regions)
    {
        const auto z = SfzImporter::zoneFromRegion (region);
        for (int v : { z.keyLo, z.keyHi, z.velLo, z.velHi })
            if (v < 0 || v > 127)
                std::abort();
        if (! (z.pan >= -1.0f && z.pan <= 1.0f))
            std::abort();
        for (float v : { z.attack, z.hold, z.decay, z.sustain, z.release, z.atten })
            if (! std::isfinite (v))
                std::abort();
        if (z.attack < 0.001f || z.hold < 0 || z.decay < 0 || z.sustain < 0 || z.release < 0.001f)
            std::abort();
    }
    (void) parseSfzNote (text);
    return 0;
}
