// Any bytes as an analysis file: the read either fails with one of the reader's messages or gives a
// profile whose track matches its header and which encodes back to a file that reads the same.
#include "engines/dna/DNAAnalysisFile.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    juce::MemoryInputStream in (data, size, false);
    DNAProfile profile;
    const auto error = DNAAnalysisFile::lire (in, profile);
    if (error.isNotEmpty())
        return 0;
    if ((long long) profile.trackHz.size() != (long long) profile.trackFrames * profile.trackPartials
        || profile.trackDb.size() != profile.trackHz.size())
        std::abort();
    const auto bytes = DNAAnalysisFile::encoder (profile);
    juce::MemoryInputStream again (bytes, false);
    DNAProfile back;
    if (DNAAnalysisFile::lire (again, back).isNotEmpty() || DNAAnalysisFile::encoder (back) != bytes)
        std::abort();
    return 0;
}
