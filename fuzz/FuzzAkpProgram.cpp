// Any bytes as an AKP program: the walk ends, and every zone found has a name of at most 12
// characters, keys as stored (0..255) and a velocity range with its high end at or above its low.
#include "engines/sampler/AkpImporter.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    std::vector<AkpImporter::ProgramZone> zones;
    if (! AkpImporter::parseProgram (data, size, zones) && ! zones.empty())
        std::abort();
    for (const auto& z : zones)
    {
        if (z.sampleName.length() > 12 || z.keyLo < 0 || z.keyLo > 255 || z.keyHi < 0 || z.keyHi > 255
            || z.velLo < 0 || z.velLo > 255 || z.velHi < z.velLo || z.velHi > 255)
            std::abort();
        const int root = AkpImporter::rootKeyFromName (z.sampleName, z.keyLo, z.keyHi);
        if (root < 0 || root > 255)
            std::abort();
    }
    return 0;
}
