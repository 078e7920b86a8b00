#include "instrument/PluginProcessor.h"
#include "instrument/AudioRoad.h"
#include "instrument/NoteSources.h"
#include "instrument/PhysicalRoad.h"
#include "instrument/document/StateDocument.h"
#include "instrument/operations/SmoothSwitch.h"
#include "core/realtime/DeferredRelease.h"
#include "effects/FxSlotChain.h"
#include "engines/dna/DNAEngine.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "instrument/EcouteHote.h"
#include "instrument/FirstSoundbank.h"
#include "sequencing/StepSeqEngine.h"
#include "state/PresetFxSnapshots.h"
#include "core/midi/InputCalibration.h"
#include "core/modulation/MacroManager.h"
#include "engines/synth/TablesMaison.h"
#include "engines/dna/DNAInstrumentIntegre.h"
#include "instrument/document/HostState.h"
#include "core/metering/PitchAnalyzer.h"
#include <utility>

struct OndavellProcessor::Parts
{
    /** Built before the processor's own members: the roads keep the processor's address and read
        it only once a block runs. */
    explicit Parts (OndavellProcessor& processor)
        : noteSources (processor), physicalRoad (processor), road (processor, noteSources, physicalRoad, chainContexts()),
          document (processor)
    {
    }

    EcouteHote auditionPlayer;
    PitchAnalyzer pitchAnalyzer;
    FxSlotChain masterFxChain;
    std::array<SamplerEngine, 4> samplerLayers;
    PresetFxSnapshots presetFxSnapshots;
    std::array<MoogEngine, 4> synthLayers;
    MoteursPhysiques physiqueEngines;
    FmEngine fmEngine;
    DNAEngine dnaEngine;
    StepSeqEngine stepSeq;
    NoteSources noteSources;
    PhysicalRoad physicalRoad;
    AudioRoad road;
    StateDocument document;

private:
    /** The 17 effect chains' contexts in the road's order (sampler 1, synth 1, ... synth 4,
        physical models 0-6, FM, master). */
    std::array<FxChainContext*, 17> chainContexts()
    {
        std::array<FxChainContext*, 17> contexts {};
        for (size_t i = 0; i < 4; ++i)
        {
            contexts[2 * i] = &samplerLayers[i].fxChain.context;
            contexts[2 * i + 1] = &synthLayers[i].chain.context;
        }
        for (size_t m = 0; m < physiqueEngines.size(); ++m)
            contexts[8 + m] = &physiqueEngines[m].fx.context;
        contexts[15] = &fmEngine.fx.context;
        contexts[16] = &masterFxChain.context;
        return contexts;
    }
};

OndavellProcessor::OndavellProcessor (ProcessorMode mode)
    : ConstructionPrivee (mode == ProcessorMode::privateRender),
      juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parts (std::make_unique<Parts> (*this)),
      arpData (parts->noteSources.arpData),
      arpEngine (parts->noteSources.arpEngine),
      auditionPlayer (parts->auditionPlayer),
      pitchAnalyzer (parts->pitchAnalyzer),
      soundbankChecked (mode == ProcessorMode::privateRender),
      masterFxChain (parts->masterFxChain),
      samplerLayers (parts->samplerLayers),
      presetFxSnapshots (parts->presetFxSnapshots),
      synthLayers (parts->synthLayers),
      physiqueEngines (parts->physiqueEngines),
      fmEngine (parts->fmEngine),
      dnaEngine (parts->dnaEngine),
      engineDemand ({ samplerLayers, synthLayers, physiqueEngines, fmEngine, dnaEngine, layerActive, moogActive }),
      takePlayer (parts->noteSources.takePlayer),
      song (parts->noteSources.song),
      songEngine (parts->noteSources.songEngine),
      demoPlayer (parts->noteSources.demoPlayer),
      stepSeq (parts->stepSeq),
      privateMode (mode == ProcessorMode::privateRender)
{
    // The machine's input calibration: pressure once per process, velocity for every processor.
    EntreePression::charger();
    EntreeVelocite::charger();

    for (auto& layer : samplerLayers)
        layer.globalPerf = &globalPerf;
    for (auto& layer : synthLayers)
        layer.setGlobalPerformance (&globalPerf);

    // The macro manager is built here, on the message thread, before any block reads it.
    if (! privateMode)
        MacroManager::get();
    propagateTuning();

    annonceLatence.callback = [this]
    {
        const int latency = pendingLatency.load();
        if (latency != getLatencySamples())
            setLatencySamples (latency);
    };

    keyboardState.addListener (&parts->noteSources.keyboardQueue);

    if (privateMode)
    {
        // The live processor did the installing; this one only reads the DNA instrument once.
        dnaEngine.chargerUneFois (DNAInstrumentIntegre::dossier());
        finish();
        return;
    }

    // The built-in wavetable sets, installed into the product's Tables folder when missing or changed.
    TablesMaison::installer();

    // The built-in DNA instrument, unpacked when its folder holds no instrument.json; then the
    // instrument folder of the settings (or the built-in one) is watched and loaded.
    DNAInstrumentIntegre::installer (DNAInstrumentIntegre::dossier());
    dnaEngine.demarrer (DNAInstrumentIntegre::dossier());
}

OndavellProcessor::~OndavellProcessor()
{
    // A switch's old preset may still wait on the worker for the fade-in: it reads this processor.
    if (smoothSwitch != nullptr)
        DeferredRelease::waitForWorker();
    keyboardState.removeListener (&parts->noteSources.keyboardQueue);
    annonceLatence.cancelPendingUpdate();
    annonceLatence.callback = nullptr;
}

void OndavellProcessor::prepareToPlay (double sampleRate, int blockSize)
{
    const double sr = sampleRate;
    const int bs = juce::jmax (0, blockSize);
    parts->road.prepare (bs);
    parts->noteSources.prepare (bs);
    stepSeq.prepare (sr);

    runStartupStep();

    // SoundFont of the first start: the first bank of the Soundbank folder into an empty layer 1,
    // unless a restored state or a start-up preset took the check's place.
    if (! soundbankChecked && samplerLayers[0].parser.presets.empty())
    {
        soundbankChecked = true;
        FirstSoundbank::loadInto (samplerLayers[0]);
    }

    engineDemand.prepareEngines (sr, bs);
    masterFxChain.prepare (sr, bs);
    globalMod.prepare (sr);
    auditionPlayer.prepareToPlay (bs, sr);
    pitchAnalyzer.prepareToPlay (sr);

    loadMeasurer.reset (sr > 0.0 ? sr : 0.0, bs);

    for (auto& meter : meters)
        meter.prepare (sr);
}

void OndavellProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    parts->road.process (buffer, midi);
}

AudioRoad& OndavellProcessor::audioRoad() noexcept { return parts->road; }
NoteSources& OndavellProcessor::noteSources() noexcept { return parts->noteSources; }
const PhysicalRoad& OndavellProcessor::physicalRoad() const noexcept { return parts->physicalRoad; }
StateDocument& OndavellProcessor::stateDocument() noexcept { return parts->document; }

std::unique_ptr<juce::XmlElement> OndavellProcessor::createStateXml (const juce::String& name) const
{
    return parts->document.write (name);
}

void OndavellProcessor::applyStateXml (const juce::XmlElement& root, const StagedDocument* staged)
{
    parts->document.apply (root, staged);
}

void OndavellProcessor::applyStateXmlSmooth (const juce::XmlElement& document, std::function<void()> done)
{
    if (smoothSwitch == nullptr)
        smoothSwitch = std::make_shared<SmoothSwitch> (*this);
    smoothSwitch->request (document, std::move (done));
}

void OndavellProcessor::releaseResources()
{
    auditionPlayer.releaseResources();
}

void OndavellProcessor::propagateTuning()
{
    const MicrotonalTuning* t = tuning.enabled.load() ? &tuning : nullptr;
    tuningInUse.store (t, std::memory_order_release);
    for (auto& layer : samplerLayers)
        layer.setMicrotonalTuning (t);
    for (auto& layer : synthLayers)
        layer.setMicrotonalTuning (t);
    for (size_t m = 0; m < physiqueEngines.size(); ++m)
        physiqueEngines[m].setAccordage (t);
    fmEngine.setAccordage (t);
}

void OndavellProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    HostState::save (*this, destination);
}

void OndavellProcessor::setStateInformation (const void* data, int size)
{
    HostState::restore (*this, data, size);
}

juce::String OndavellProcessor::switchSamplerPreset (int layer, int index)
{
    if (layer < 0 || layer >= (int) samplerLayers.size())
        return {};
    const auto name = presetFxSnapshots.switchPreset (layer, samplerLayers[(size_t) layer], index, masterFxChain,
                                                      getSampleRate());
    ++stateChangeCounter;
    return name;
}

void OndavellProcessor::runStartupStep()
{
    if (auto step = std::exchange (startupStep, nullptr))
        step();
}

bool OndavellProcessor::jouerDemo (const juce::File& file)
{
    demoPlayer.requestStop();
    if (! demoPlayer.loadFile (file))
        return false;
    demoPlayer.requestStart (0.0);
    return true;
}
