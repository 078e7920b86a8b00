#include "app/processor/PluginProcessor.h"

OndavellProcessor::OndavellProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

OndavellProcessor::~OndavellProcessor() = default;

void OndavellProcessor::prepareToPlay (double, int) {}
void OndavellProcessor::releaseResources() {}

void OndavellProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    buffer.clear();
}

juce::AudioProcessorEditor* OndavellProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void OndavellProcessor::getStateInformation (juce::MemoryBlock&) {}
void OndavellProcessor::setStateInformation (const void*, int) {}
