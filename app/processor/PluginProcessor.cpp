#include "app/processor/PluginProcessor.h"
#include "ui/editor/MinimalEditor.h"
#include "app/core/InputCalibration.h"
#include "app/core/PluginSettings.h"
#include "app/core/Produits.h"
#include "engines/synth/TablesMaison.h"

OndavellProcessor::OndavellProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // The machine's input calibration: pressure once per process, velocity for every processor.
    EntreePression::charger();
    const auto velocite = PluginSettings::getVelociteEntree();
    EntreeVelocite::store (velocite.courbe, velocite.mini, velocite.maxi);

    for (auto& layer : samplerLayers)
        layer.globalPerf = &globalPerf;
    for (auto& layer : synthLayers)
        layer.setGlobalPerformance (&globalPerf);

    annonceLatence.callback = [this]
    {
        const int latency = pendingLatency.load();
        if (latency != getLatencySamples())
            setLatencySamples (latency);
    };

    // The built-in wavetable sets, installed into the product's Tables folder when missing or changed.
    TablesMaison::installer();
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

    // SoundFont of the first start: the first bank of the Soundbank folder into an empty layer 1.
    if (! firstLoadDone && samplerLayers[0].parser.presets.empty())
    {
        firstLoadDone = true;
        const auto folder = Produits::sousDossier ("Soundbank");
        for (const char* pattern : { "*.sf2", "*.Sf2", "*.SF2" })
        {
            auto files = folder.findChildFiles (juce::File::findFiles, false, pattern);
            files.removeIf ([pattern] (const juce::File& f) { return ! f.getFileName().matchesWildcard (pattern, false); });
            if (files.isEmpty())
                continue;
            files.sort();
            juce::String ignored;
            samplerLayers[0].loadSF2 (files[0], ignored);
            break;
        }
    }

    for (auto& layer : samplerLayers)
        layer.prepare (sr, bs);
    for (auto& layer : synthLayers)
        layer.prepare (sr, bs);
    fmEngine.prepare (sr, bs);
    masterFxChain.prepare (sr, bs);

    loadMeasurer.reset (sr > 0.0 ? sr : 0.0, bs);

    for (auto& b : partScratch)
    {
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
