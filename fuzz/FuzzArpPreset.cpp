// Any bytes as an arp preset file: the reader ends, a refused file changes nothing, and what is
// read stays inside the fields' ranges.
#include "sequencing/ArpPresetFile.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ondavell-fuzz-arp.xml");
    file.replaceWithData (data, size);
    ArpData d;
    d.pattern = 3;
    d.stepPitch[5] = 7;
    if (! ArpPresetFile::load (file, d))
    {
        if (d.pattern.get() != 3 || d.stepPitch[5].get() != 7)
            std::abort();
        return 0;
    }
    if (d.pattern < 0 || d.pattern > 6 || d.octaves < 1 || d.octaves > 4 || d.syncDiv < 0 || d.syncDiv > 8
        || ! (d.rateHz >= 0.05f && d.rateHz <= 20.0f) || ! (d.gate >= 0.01f && d.gate <= 1.0f)
        || d.direction < 0 || d.direction > 3 || ! (d.swing >= 0.0f && d.swing <= 1.0f)
        || ! (d.accentAmt >= 0.0f && d.accentAmt <= 1.0f) || d.scaleIndex < 0 || d.scaleIndex > 10
        || d.modSeqSteps < 1 || d.modSeqSteps > 32)
        std::abort();
    for (const auto& p : d.stepPitch)
        if (p < -24 || p > 24)
            std::abort();
    return 0;
}
