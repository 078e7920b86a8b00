/*
 * Declares the processor as a stereo instrument to the host: it takes MIDI in, reports none out,
 * and has an editor. Program handling is a fixed stub, while preparation, state and editor
 * creation are defined out of line.
 */
#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

/** The one audio processor of the instrument. Owns every engine by value.
    Thread: constructed and destroyed on the message thread; processBlock on the audio thread. */
class OndavellProcessor : public juce::AudioProcessor
{
public:
    OndavellProcessor();
    ~OndavellProcessor() override;

    const juce::String getName() const override { return "Ondavell"; }
    void prepareToPlay (double sampleRate, int blockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 1.0; }
    bool acceptsMidi() const override { return true; }
    /* The note sources add events to the block's MIDI buffer, but the host is told to expect no
       MIDI output. */
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    /* JUCE asks for at least one program even without program support, since some hosts handle
       zero badly. */
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void*, int) override;

private:
    /* Copying must stay impossible: the latency callback holds a pointer to this very object. */
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OndavellProcessor)
};
