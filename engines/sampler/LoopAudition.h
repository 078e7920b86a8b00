#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

struct SamplerPlaySet;

/** The loop audition of a sampler layer: the loop of one sample of the play set, played on top
    of the layer's output while the loop finder asks for it (the layer's `auditionRequest`),
    fading in and out over 5 ms. It holds what the audio thread plays: the sample, the position
    and the level. Thread: audio. */
class LoopAudition
{
public:
    /** Adds the audition of sample `request` of `set` (-1: none, the sound fading out) to
        `buffer`, stepped at the sample's rate over the layer's `sampleRate`. */
    void run (juce::AudioBuffer<float>& buffer, int request, const SamplerPlaySet& set, double sampleRate);

    /** The audition's level now, 0 when silent (for tests). Thread: any, audio stopped. */
    float level() const noexcept { return gain; }

private:
    int sample = -1;
    double pos = 0.0;
    float gain = 0.0f;
};
