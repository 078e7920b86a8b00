#pragma once
#include "core/modulation/ModAmounts.h"
#include <juce_audio_basics/juce_audio_basics.h>

class SamplerEngine;

/** The end of a sampler layer's block, around its effect chain: before the chain the engine's
    output level, the layer gain and pan (each slewed by its modulation, or left to the voices when
    it moves per note) and the DC blocker; after it the output gain, ramped from the last block's,
    and the loop audition. Holds the slewed modulation, the last output gain and the blocker's state.
    Thread: prepare with the audio stopped; the rest on the audio thread (no allocation). */
class SamplerOutputStage
{
public:
    /** Clears the slewed modulation and the blocker for `rate`. */
    void prepare (double rate) noexcept;
    /** True when a record has depth from a per-note source (timbre, pressure, bend, velocity, key):
        the gain or pan it moves is then the voices' own. */
    static bool movesPerNote (const ModAmounts& m) noexcept;
    /** Runs the stage, the layer's chain and its audition on `buffer` (a rendered piece of the
        block), with the layer's block values. */
    void run (juce::AudioBuffer<float>& buffer, SamplerEngine& layer, bool gainPerNote, bool panPerNote);

private:
    void beforeChain (juce::AudioBuffer<float>& buffer, const SamplerEngine& layer, bool gainPerNote, bool panPerNote) noexcept;
    void afterChain (juce::AudioBuffer<float>& buffer, const SamplerEngine& layer) noexcept;
    float blockMod (const SamplerEngine& layer, const ModAmounts& m) const noexcept;
    float slewedMod (const SamplerEngine& layer, const ModAmounts& m, float& state, int numSamples) const noexcept;

    float gainModState = 0.0f, panModState = 0.0f;
    float lastOutputGain = -1.0f;
};
