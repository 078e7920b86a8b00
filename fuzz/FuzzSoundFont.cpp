// Any bytes as a SoundFont bank: the load ends, a refused bank keeps the one loaded before, and
// every sample it cuts out lies inside the sample data and comes back exactly through the 16-bit
// playback store (checked whole, converted eight frames at a time).
#include "engines/sampler/PlaybackBuffer.h"
#include "engines/sampler/SF2Parser.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ondavell-fuzz-bank.sf2");
    if (! file.replaceWithData (data, size))
        return 0;
    static SF2Parser parser;
    const auto before = parser.samples.size();
    if (! parser.load (file))
    {
        if (parser.error.isEmpty() || parser.samples.size() != before)
            std::abort();
        return 0;
    }
    for (int i = 0; i < (int) parser.sampleHeaders.size(); ++i)
    {
        const auto audio = parser.getSampleAudio (i);
        if ((size_t) audio.getNumSamples() * 2 > parser.sampleData.size())
            std::abort();
        if (audio.getNumSamples() == 0)
            continue;
        if (! PlaybackBuffer::holds16BitValues (audio))
            std::abort();
        const PlaybackBuffer stored (audio, true);
        for (int k = 0; k < audio.getNumSamples(); ++k)
            if (stored.getSample (0, k) != audio.getSample (0, k))
                std::abort();
    }
    return 0;
}
