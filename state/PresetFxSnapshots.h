#pragma once
#include <juce_core/juce_core.h>
#include <array>
#include <map>
#include <memory>
#include <utility>

class SamplerEngine;
class FxSlotChain;

/** Per-preset sound settings of the sampler layers, kept while the program runs: when a layer
    steps to another preset of its bank, the layer's effect chain, the global master chain, the
    per-voice filter and drive and the layer envelope are stored under the preset being left, and
    those stored for the chosen preset are applied (a preset never visited starts from cleared
    effects and the envelope its zones carry).

    A snapshot is a `PresetFx` element held as text, keyed by the bank's path and the preset
    index, so that the settings of one bank's preset never land on another bank's preset of the
    same index. Snapshots are never written to a file.

    Thread: message. */
class PresetFxSnapshots
{
public:
    static constexpr int numLayers = 4;

    /** A new `PresetFx` element from the layer's chain, the global master chain, the layer's
        per-voice settings and its envelope. */
    static std::unique_ptr<juce::XmlElement> create (const SamplerEngine& layer, const FxSlotChain& master);

    /** Applies a snapshot to the layer and the global master chain; a missing child leaves its
        part as it was. `sampleRate` (44100 when not above 0) reloads the impulse responses. */
    static void apply (const juce::XmlElement& presetFx, SamplerEngine& layer, FxSlotChain& master, double sampleRate);

    /** Empties the layer's chain, returns the per-voice settings to their defaults and takes the
        envelope from the zones; the global master chain is left alone. */
    static void resetToDefaults (SamplerEngine& layer);

    /** The preset switch of layer `layerIndex` (0..3): stores the settings under the preset being
        left, selects `presetIndex` (out of range: the preset stays), then applies the snapshot of
        the chosen preset of the same bank, or resets when there is none (stored text that does
        not parse changes nothing). Returns the name of the preset now selected. */
    juce::String switchPreset (int layerIndex, SamplerEngine& layer, int presetIndex, FxSlotChain& master,
                               double sampleRate);

    /** Whether a snapshot is stored for that bank and preset of a layer. */
    bool contains (int layerIndex, const juce::String& bank, int presetIndex) const;

    /** The stored text (empty when none). */
    juce::String text (int layerIndex, const juce::String& bank, int presetIndex) const;

    /** Stores a text as it is (tests, and the switch itself). */
    void store (int layerIndex, const juce::String& bank, int presetIndex, const juce::String& text);

    /** Drops every snapshot of a layer (layer reset, paste, bundle import). */
    void clear (int layerIndex);

private:
    using Key = std::pair<juce::String, int>;
    std::array<std::map<Key, juce::String>, numLayers> maps;
};
