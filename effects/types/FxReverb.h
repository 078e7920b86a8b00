#pragma once
#include "effects/FxEffect.h"
#include <juce_audio_basics/juce_audio_basics.h>

/** Reverb (type 1): the framework's Freeverb-style reverb with the slot's room, damping and width
    (smoothed on states 0-2) and the frame's wet and dry shares as its levels.
    Thread: see FxEffect. */
class FxReverb final : public FxEffect
{
public:
    FxReverb();
    void prepare (double sampleRate, int maxBlock) override;
    void reset() noexcept override;
    void process (FxBlockContext& block) noexcept override;

private:
    juce::Reverb reverb;
};
