#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include "instrument/LiveReadings.h"
#include <array>
#include <atomic>

class OndavellProcessor;
class SamplerEngine;

/** What the sampler pages reach of one processor: its four sampler layers, the layer being
    edited, the layers' names and the on-screen keyboards' state, besides the live readings
    (the tuner, the meters, the last played note). A view of the processor's own members (same
    names); it holds references, so the processor outlives it. Thread: message. */
struct SamplerSide : LiveReadings
{
    /** The sampler side of `processor`. Not explicit: a sampler page takes the processor where it
        takes its side. */
    SamplerSide (OndavellProcessor& processor) noexcept;

    /** SAMPLER 1 to 4. */
    std::array<SamplerEngine, 4>& samplerLayers;
    /** The sampler layer (0-3) the pages are bound to. */
    std::atomic<int>& editLayer;
    std::array<juce::String, 4>& layerName;
    juce::MidiKeyboardState& keyboardState;
};
