/*
 * Fits the shaper to the Effect interface by forwarding rate, parameters, audio and saved state to
 * the one object it owns; only the value texts are worked out here.
 */
#include "effects/beatslots/ShaperFx.h"
#include "effects/beatslots/qel/EffectSynthReverb.h"
#include <cmath>

namespace BeatSlotsFx
{
ShaperFx::ShaperFx() : shaper (std::make_unique<qel::EffectSynthShaper>()) {}

void ShaperFx::setSampleRate (double rate)
{
    sampleRate = (float) rate;
    shaper->setSampleRate (sampleRate);
    // The inner reverb, when there is one, is given the same rate explicitly.
    if (auto* r = shaper->innerReverb())
        r->setSampleRate (sampleRate);
}

void ShaperFx::setParam (int index, float value) { shaper->SetParameterEx (10 + index, value); }

void ShaperFx::process (float* left, float* right, int n, double bpm, double position)
{
    // Mono passes the same buffer as both channels.
    float* channels[2] = { left, right != nullptr ? right : left };
    shaper->processReplacing (channels, channels, n, bpm, position, 1.0f, sampleRate);
}

void ShaperFx::setState (const juce::MemoryBlock& state)
{
    // An empty state leaves the shaper as it is.
    if (state.getSize() > 0)
        shaper->setChunk (state.getData(), (int) juce::jmin (state.getSize(), (size_t) std::numeric_limits<int>::max()));
}

juce::MemoryBlock ShaperFx::getState() { return shaper->getChunk(); }

juce::String ShaperFx::displayFor (int index, float value)
{
    if (index == 2)
    {
        if (value <= 0.0001f) return "-inf dB";
        // 0.5 is 0 dB and 1 is about 6 dB.
        return juce::String (20.0 * std::log10 (2.0 * value), 1) + " dB";
    }
    return juce::String ((int) std::nearbyint (value * 100.0f)) + " %";
}
} // namespace BeatSlotsFx
