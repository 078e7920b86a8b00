#pragma once
#include "engines/dna/DNASlot.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

/** The A/B audition player: loops a reference sample and its model rendering, crossfading between
    them with equal power, into the processor's final output.
    Thread: the pair is published on the message thread; playing/modelSide are written by the
    editor; ajouter runs on the audio thread (no allocation). */
class DNAABPlayer
{
public:
    struct Paire
    {
        juce::AudioBuffer<float> reference;   ///< 2 channels
        juce::AudioBuffer<float> model;       ///< 2 channels, the reference's length
        double sampleRate = 44100.0;
        float gainDb = 0.0f;                  ///< the gain side B was scaled by to match A, dB
    };

    DNASlot<Paire> slot;
    std::atomic<bool> playing { false };
    std::atomic<bool> modelSide { false };
    std::atomic<bool> sounding { false };
    std::atomic<float> position { 0.0f };

    /** The output rate. Thread: message (audio stopped). */
    void prepare (double rate) noexcept { sampleRate = rate; }

    /** Takes the published pair and adds its sound to `out` (n samples). Thread: audio. */
    void ajouter (juce::AudioBuffer<float>& out, int n) noexcept;

    double getReadPos() const noexcept { return readPos; }
    float getLevel() const noexcept { return level; }
    float getCrossfade() const noexcept { return crossfade; }

private:
    double sampleRate = 44100.0;
    double readPos = 0.0;
    float crossfade = 0.0f, level = 0.0f;
};
