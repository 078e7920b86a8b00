/*
 * Sets up the processor and readies its per-block storage. The constructor loads the input
 * calibration and installs the latency callback, and the destructor takes that callback down.
 * prepareToPlay stores the rate and block size that prepareEnginesInUse later builds from, then
 * sizes the buffers.
 */
#include "app/processor/PluginProcessor.h"
#include "ui/editor/MinimalEditor.h"
#include "app/core/InputCalibration.h"
#include "app/core/PluginSettings.h"

OndavellProcessor::OndavellProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // The machine's input calibration: pressure once per process, velocity for every processor.
    EntreePression::charger();
    const auto velocite = PluginSettings::getVelociteEntree();
    EntreeVelocite::store (velocite.courbe, velocite.mini, velocite.maxi);

    // The value is read when the callback runs, not when it is triggered, so the latest
    // pendingLatency wins; an unchanged latency is not set again.
    annonceLatence.callback = [this]
    {
        const int latency = pendingLatency.load();
        if (latency != getLatencySamples())
            setLatencySamples (latency);
    };
}

OndavellProcessor::~OndavellProcessor()
{
    // Cancel first: the callback captures this and must not run once destruction has begun.
    annonceLatence.cancelPendingUpdate();
    annonceLatence.callback = nullptr;
}

void OndavellProcessor::prepareToPlay (double sampleRate, int blockSize)
{
    const double sr = sampleRate;
    // A negative block size becomes 0, so the buffers below never get a negative length.
    const int bs = juce::jmax (0, blockSize);
    preparedRate = sr;
    preparedBlock = bs;

    masterFxChain.prepare (sr, bs);

    loadMeasurer.reset (sr > 0.0 ? sr : 0.0, bs);

    for (auto& b : partScratch)
    {
        // The last argument keeps the existing allocation when it is large enough; old samples may
        // remain, hence the clear.
        b.setSize (2, bs, false, false, true);
        b.clear();
    }
    for (auto& m : zoneMidi)
        m.ensureSize (4096);
    midiPrep.reserve (8192);

    for (auto& meter : meters)
        meter.prepare (sr);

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
