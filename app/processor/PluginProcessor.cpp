#include "app/processor/PluginProcessor.h"
#include "ui/editor/MinimalEditor.h"

OndavellProcessor::OndavellProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    annonceLatence.callback = [this]
    {
        const int latency = pendingLatency.load();
        if (latency != getLatencySamples())
            setLatencySamples (latency);
    };
}

OndavellProcessor::~OndavellProcessor()
{
    annonceLatence.cancelPendingUpdate();
    annonceLatence.callback = nullptr;
}

void OndavellProcessor::prepareToPlay (double sampleRate, int blockSize)
{
    const double sr = sampleRate;
    const int bs = juce::jmax (0, blockSize);
    preparedRate = sr;
    preparedBlock = bs;

    masterFxChain.prepare (sr, bs);

    loadMeasurer.reset (sr > 0.0 ? sr : 0.0, bs);

    for (auto& b : partScratch)
    {
        b.setSize (2, bs, false, false, true);
        b.clear();
    }
    for (auto& m : zoneMidi)
        m.ensureSize (4096);

    for (auto& line : latencyDelays)
        line.prepare();
    lastAnnouncedLatency = -1;
}

void OndavellProcessor::releaseResources() {}

juce::AudioProcessorEditor* OndavellProcessor::createEditor()
{
    return new MinimalEditor (*this);
}

void OndavellProcessor::getStateInformation (juce::MemoryBlock&) {}
void OndavellProcessor::setStateInformation (const void*, int) {}
