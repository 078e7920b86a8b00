/*
 * Chooses the text shown over a strip by trying name sources in order of preference and ending in
 * a fixed text, so a title is never empty. `title` splits the strip number into bank and layer,
 * then reads the current names and models through short-lived views of the processor. Nothing is
 * cached, so a caller has to ask again after a change.
 */
#include "instrument/MixerTitles.h"
#include "instrument/MixerStrips.h"
#include "instrument/EditingSide.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "engines/sampler/SamplerEngine.h"

namespace MixerTitles
{
juce::String fallback (int layer, bool synth)
{
    // Layers count from 0 and the text from 1: layer 2 gives "L3" or "SYNTH L3".
    return (synth ? "SYNTH L" : "L") + juce::String (layer + 1);
}

juce::String physicalModel (int model)
{
    static const char* const names[] = { "OBJECTS", "E.PIANO", "SAX", "PIANO", "FLUTE", "BRASS", "GUITAR" };
    return names[model >= 1 && model <= 6 ? model : 0];
}

juce::String title (OndavellProcessor& processor, int strip)
{
    using namespace MixerStrips;
    // The low two bits are the layer within its bank, so strip 6 gives 2.
    const auto i = (size_t) (strip & 3);
    if (strip >= sampler1 && strip < synth1)
    {
        const EditingSide editing (processor);
        if (editing.layerName[i].isNotEmpty())
            return editing.layerName[i];
        const auto& layer = SoundEngines (processor).samplerLayers[i];
        const auto& presets = layer.parser.presets;
        // The preset index is checked at both ends, since the list can be empty or shorter than
        // the stored index.
        if (layer.preset >= 0 && layer.preset < (int) presets.size() && ! presets[(size_t) layer.preset].name.empty())
        {
            // A SoundFont name is bytes: each byte is taken as one character.
            juce::String name;
            // The unsigned type matters: byte 0xE9 becomes character 233, where a signed char
            // would give a negative value.
            for (unsigned char c : presets[(size_t) layer.preset].name)
                name += juce::String::charToString ((juce::juce_wchar) c);
            return name;
        }
        return fallback ((int) i, false);
    }
    if (strip >= synth1 && strip < physical1)
    {
        const EditingSide editing (processor);
        if (editing.moogName[i].isNotEmpty())
            return editing.moogName[i];
        if (editing.engineName[i].isNotEmpty())
            return editing.engineName[i];
        return fallback ((int) i, true);
    }
    if (strip >= physical1 && strip < dna)
        return physicalModel (PhysicalSide (processor).layerPhysModel[i].load());
    switch (strip)
    {
        case dna: return "DNA";
        case master: return "MASTER";
        case groupA: return "GROUP A";
        default: return "GROUP B";
    }
}
} // namespace MixerTitles
