#include "instrument/MixerTitles.h"
#include "instrument/MixerStrips.h"
#include "instrument/PluginProcessor.h"
#include "engines/sampler/SamplerEngine.h"

namespace MixerTitles
{
juce::String fallback (int layer, bool synth)
{
    return (synth ? "SYNTH L" : "L") + juce::String (layer + 1);
}

juce::String physicalModel (int model)
{
    static const char* const names[] = { "OBJECTS", "E.PIANO", "SAX", "PIANO", "FLUTE", "BRASS", "GUITAR" };
    return names[model >= 1 && model <= 6 ? model : 0];
}

juce::String title (const OndavellProcessor& p, int strip)
{
    using namespace MixerStrips;
    const auto i = (size_t) (strip & 3);
    if (strip >= sampler1 && strip < synth1)
    {
        if (p.layerName[i].isNotEmpty())
            return p.layerName[i];
        const auto& layer = p.samplerLayers[i];
        const auto& presets = layer.parser.presets;
        if (layer.preset >= 0 && layer.preset < (int) presets.size() && ! presets[(size_t) layer.preset].name.empty())
        {
            // A SoundFont name is bytes: each byte is taken as one character.
            juce::String name;
            for (unsigned char c : presets[(size_t) layer.preset].name)
                name += juce::String::charToString ((juce::juce_wchar) c);
            return name;
        }
        return fallback ((int) i, false);
    }
    if (strip >= synth1 && strip < physical1)
    {
        if (p.moogName[i].isNotEmpty())
            return p.moogName[i];
        if (p.engineName[i].isNotEmpty())
            return p.engineName[i];
        return fallback ((int) i, true);
    }
    if (strip >= physical1 && strip < dna)
        return physicalModel (p.layerPhysModel[i].load());
    switch (strip)
    {
        case dna: return "DNA";
        case master: return "MASTER";
        case groupA: return "GROUP A";
        default: return "GROUP B";
    }
}
} // namespace MixerTitles
