#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

/** A loaded, peak-normalised noise recording (1 or 2 channels, at most 30 s). Built off the audio
    thread and published to a synth layer; read-only afterwards. Thread: any (read-only). */
struct NoiseSample
{
    juce::AudioBuffer<float> buffer;
    double sampleRate = 44100.0;
    juce::String name;

    /** Samples per channel (0 without channels). Thread: any. */
    int length() const noexcept { return buffer.getNumChannels() > 0 ? buffer.getNumSamples() : 0; }
};
