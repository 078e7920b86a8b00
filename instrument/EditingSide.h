#pragma once
#include <juce_core/juce_core.h>
#include <array>
#include <atomic>
#include <memory>

class OndavellProcessor;
class PresetFxSnapshots;
struct Macros808;

/** What the editor's pages share while editing: the sampler, synth and physical layer being
    edited, the layers' and engines' names, the state change counter every page resynchronises on,
    the 808 macro block, the sampler layers' per-preset effect memory and the layer clipboard. A
    view of the processor's own members and of its one call (same names); it holds references, so
    the processor outlives it. Thread: message. */
struct EditingSide
{
    /** The editing state of `processor`. Not explicit: a page takes the processor where it takes
        its editing state. */
    EditingSide (OndavellProcessor& processor) noexcept;

    std::atomic<int>& editLayer;
    std::atomic<int>& editSynthLayer;
    std::atomic<int>& physEditLayer;
    std::array<juce::String, 4>& layerName;
    std::array<juce::String, 4>& moogName;
    std::array<juce::String, 4>& engineName;
    std::atomic<int>& stateChangeCounter;
    Macros808& macros808;
    PresetFxSnapshots& presetFxSnapshots;
    std::unique_ptr<juce::XmlElement>& layerClipboard;

    /** Steps sampler layer `layer` to preset `index` of its bank with its effect memory, then
        raises stateChangeCounter; the chosen preset's name. */
    juce::String switchSamplerPreset (int layer, int index) const;

private:
    OndavellProcessor& processor;
};
