/*
 * Swaps a sampler layer's sound settings when its preset changes, using XML text held in one map
 * per layer. switchPreset drives the rest: it stores what create captures, selects the new preset,
 * then calls apply on a stored snapshot or resetToDefaults when there is none. The maps are the
 * sole state here, and the layer index is checked before they are reached.
 */
#include "state/PresetFxSnapshots.h"
#include "effects/FxSlotChain.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "effects/FxChainXml.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerEnvXml.h"
#include "engines/sampler/SamplerVoiceFxXml.h"

namespace
{
// Guards the maps: std::array does not check the index given to its [] operator.
bool validLayer (int i) noexcept { return i >= 0 && i < PresetFxSnapshots::numLayers; }

// The comparison also sends a rate of zero, a negative one or NaN to 44100.
void readChain (const juce::XmlElement& presetFx, const char* tag, FxSlotChain& chain, double sampleRate)
{
    if (const auto* c = XmlLecture::firstChild (presetFx, tag))
        FxChainXml::readSlots (*c, chain, sampleRate > 0.0 ? sampleRate : 44100.0, 0, nullptr);
}
} // namespace

std::unique_ptr<juce::XmlElement> PresetFxSnapshots::create (const SamplerEngine& layer, const FxSlotChain& master)
{
    auto e = std::make_unique<juce::XmlElement> ("PresetFx");
    // The layer's own chain goes under "MasterFxChain" and the shared one under
    // "GlobalMasterFxChain"; apply looks for the same two tags, so they must change together.
    FxChainXml::writeSlots (*e->createNewChildElement ("MasterFxChain"), layer.fxChain, FxChainXml::Form::state);
    FxChainXml::writeSlots (*e->createNewChildElement ("GlobalMasterFxChain"), master, FxChainXml::Form::state);
    SamplerVoiceFxXml::write (*e, layer.voiceFx);
    SamplerEnvXml::write (*e, layer);
    return e;
}

void PresetFxSnapshots::apply (const juce::XmlElement& presetFx, SamplerEngine& layer, FxSlotChain& master,
                               double sampleRate)
{
    readChain (presetFx, "MasterFxChain", layer.fxChain, sampleRate);
    readChain (presetFx, "GlobalMasterFxChain", master, sampleRate);
    if (const auto* c = XmlLecture::firstChild (presetFx, "SamplerVoiceFx"))
        SamplerVoiceFxXml::read (*c, layer.voiceFx);
    if (const auto* c = XmlLecture::firstChild (presetFx, "SamplerEnv"))
        SamplerEnvXml::read (*c, layer);
}

void PresetFxSnapshots::resetToDefaults (SamplerEngine& layer)
{
    layer.fxChain.viderSlots();
    layer.voiceFx = PerVoiceFxParams();
    // The envelope comes from the zones, so switchPreset calls this after the new preset is
    // selected.
    layer.adopterEnveloppeDesZones();
}

juce::String PresetFxSnapshots::switchPreset (int layerIndex, SamplerEngine& layer, int presetIndex,
                                              FxSlotChain& master, double sampleRate)
{
    // A bad layer index returns before anything is stored or selected.
    if (! validLayer (layerIndex))
        return {};
    const auto bank = layer.sf2;
    // Must come before selectPreset, which changes layer.preset. Going from preset 3 to 7 stores
    // under (bank, 3) and then looks up (bank, 7). Choosing 3 again finds the text stored a moment
    // ago and applies the same settings.
    store (layerIndex, bank, layer.preset, XmlLecture::toText (*create (layer, master)));
    layer.selectPreset (presetIndex);
    // Keyed by the preset now selected: an index out of range leaves the preset, and its
    // settings, as they were.
    const auto key = Key { bank, layer.preset };
    if (const auto it = maps[(size_t) layerIndex].find (key); it != maps[(size_t) layerIndex].end())
    {
        if (const auto parsed = XmlLecture::parse (it->second))
            apply (*parsed, layer, master, sampleRate);
    }
    else
        resetToDefaults (layer);
    // The index is checked against the parser's list, so a layer without presets returns an empty
    // name.
    const int now = layer.preset;
    return now >= 0 && (size_t) now < layer.parser.presets.size()
               ? juce::String (layer.parser.presets[(size_t) now].name) : juce::String();
}

// Tells a stored empty text from no entry at all, which text() cannot: it returns an empty string
// for both.
bool PresetFxSnapshots::contains (int layerIndex, const juce::String& bank, int presetIndex) const
{
    return validLayer (layerIndex) && maps[(size_t) layerIndex].count ({ bank, presetIndex }) > 0;
}

juce::String PresetFxSnapshots::text (int layerIndex, const juce::String& bank, int presetIndex) const
{
    if (! validLayer (layerIndex))
        return {};
    const auto it = maps[(size_t) layerIndex].find ({ bank, presetIndex });
    return it != maps[(size_t) layerIndex].end() ? it->second : juce::String();
}

// An earlier text under the same bank and preset is replaced.
void PresetFxSnapshots::store (int layerIndex, const juce::String& bank, int presetIndex, const juce::String& text)
{
    if (validLayer (layerIndex))
        maps[(size_t) layerIndex][{ bank, presetIndex }] = text;
}

void PresetFxSnapshots::clear (int layerIndex)
{
    if (validLayer (layerIndex))
        maps[(size_t) layerIndex].clear();
}
