#pragma once
#include "engines/dna/DNAParams.h"
#include <juce_audio_basics/juce_audio_basics.h>

/** The abstract voice of the string model: one record in, one note out. */
class DNAModelVoice
{
public:
    virtual ~DNAModelVoice() = default;
    virtual void setParameters (const DNAParams&) = 0;
    virtual void noteOn (float frequencyHz, float velocity) = 0;
    virtual void setMpe (float pressure, float slide, float bendSemitones) = 0;
    virtual void render (juce::AudioBuffer<float>&, int start, int count) = 0;
    virtual void prepare (double sampleRate) = 0;
    virtual void noteOff() = 0;
    virtual bool isSilent() const = 0;
    virtual void reset() = 0;
};
