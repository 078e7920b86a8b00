/*
 * Works out which sound to name, trying the recorded preset file first and the edited sampler
 * layer's SoundFont second. Nothing is cached: each call reads the processor again.
 */
#include "instrument/PlayingSound.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/MixerValues.h"
#include "instrument/SamplerSide.h"
#include "library/PluginPresetMeta.h"

PlayingSound PlayingSound::of (OndavellProcessor& processor)
{
    PlayingSound s;
    const auto& recorded = FrontPanelSide (processor).presetFacade;
    // A preset file deleted or moved since it was recorded fails this test, and the SoundFont is
    // named instead.
    if (recorded.isNotEmpty() && juce::File::isAbsolutePath (recorded) && juce::File (recorded).existsAsFile())
    {
        s.from = From::preset;
        s.file = juce::File (recorded);
        s.name = s.file.getFileNameWithoutExtension();
        PluginPresetMeta meta;
        meta.load (s.file);
        s.tags = meta.tags;
        s.designer = meta.designer;
        s.description = meta.comment;
        return s;
    }
    return inEditedLayer (processor);
}

PlayingSound PlayingSound::inEditedLayer (OndavellProcessor& processor)
{
    PlayingSound s;
    const SamplerSide sampler (processor);
    const auto& layer = sampler.samplerLayers[(size_t) juce::jlimit (0, 3, sampler.editLayer.load())];
    if (layer.sf2.isNotEmpty() && ! layer.parser.presets.empty())
    {
        s.from = From::soundFont;
        // juce::File expects an absolute path, so any other text gives an empty file, and the
        // fallback name below is then empty too.
        s.file = juce::File::isAbsolutePath (layer.sf2) ? juce::File (layer.sf2) : juce::File();
        const auto& presets = layer.parser.presets;
        // The emptiness test above keeps the upper limit at 0 or more; with 5 presets, index 9
        // becomes 4.
        const auto& chosen = presets[(size_t) juce::jlimit (0, (int) presets.size() - 1, layer.preset)];
        s.name = juce::String::fromUTF8 (chosen.name.c_str()).trim();
        if (s.name.isEmpty())
            s.name = s.file.getFileNameWithoutExtension();
    }
    return s;
}

void PlayingSound::soundFontLoaded (OndavellProcessor& processor, int layer)
{
    // of() looks at the recorded preset first, so a path left here would hide the new bank.
    FrontPanelSide (processor).presetFacade.clear();
    if (juce::isPositiveAndBelow (layer, 4))
        MixerValues (processor).layerActive[(size_t) layer] = true;
}

juce::String PlayingSound::fromText() const
{
    switch (from)
    {
        case From::preset: return "Preset";
        case From::soundFont: return "SoundFont";
        case From::nothing: break;
    }
    return {};
}
