#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>
#include <vector>

/** Reads a reference recording or an attack residual into memory (one or two channels), refusing
    what cannot be a reference note. Thread: any; allocates. */
class DNASampleLoader
{
public:
    struct Son
    {
        juce::AudioBuffer<float> buffer;
        double sampleRate = 0.0;
        juce::String error;
        /** One value per frame, the mean of the channels. */
        std::vector<float> mono() const;
    };

    /** Longest recording accepted, in seconds of its own rate. */
    static constexpr double maxSeconds = 120.0;

    static Son lire (const juce::File& file);
};
