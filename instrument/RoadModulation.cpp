// The road's global modulation step, between the note sources and the first part.
#include "instrument/PluginProcessor.h"
#include "engines/synth/MoogEngine.h"
#include "core/modulation/MacroManager.h"

// Gathers the block's controllers, macros and transport into one input, lets globalMod process it,
// then copies the results out. The copies have to follow processBlock, or the layers would get the
// offsets of the block before.
void OndavellProcessor::runGlobalModulation (const juce::MidiBuffer& midi, int n, double sampleRate) noexcept
{
    GlobalModInput in;
    in.midi = &midi;
    in.channels = mpeChannels.data();
    in.modWheel = modWheelValue;
    in.breath = breathValue;
    in.expression = expressionValue;
    // A private processor never built the process's macro manager: its macros keep their start value.
    if (! privateMode)
    {
        const auto& macros = MacroManager::get();
        for (int i = 0; i < 4; ++i)
            in.macros[(size_t) i] = macros.audioValue (i);
    }
    in.legato = blockLegato();
    in.playHead = getPlayHead();
    in.numSamples = n;
    in.sampleRate = sampleRate;
    globalMod.processBlock (in);

    hostBpm = globalMod.hostBpm;
    hostPpqPosition = globalMod.hostPpqPosition;
    hostIsPlaying = globalMod.hostIsPlaying;

    // Destinations 7..12 go to every synth layer alike.
    constexpr auto relaxed = std::memory_order_relaxed;
    // Entry k holds destination 7 + k: destination 9, for example, is r[2] and goes to routeVca.
    // Relaxed order keeps each value whole but promises no order among the six.
    const auto& r = globalMod.synthRouteOffsets;
    for (auto& layer : synthLayers)
    {
        layer.params.routeCutoff.store (r[0].load (relaxed), relaxed);
        layer.params.routeReso.store (r[1].load (relaxed), relaxed);
        layer.params.routeVca.store (r[2].load (relaxed), relaxed);
        layer.params.routeEnvAmt.store (r[3].load (relaxed), relaxed);
        layer.params.routeTune.store (r[4].load (relaxed), relaxed);
        layer.params.routeFine.store (r[5].load (relaxed), relaxed);
    }

    globalMod.writeChainContexts (chainContexts.data(), (int) chainContexts.size());
}

// When the global performance settings are enabled they decide alone, and the layers' own mono and
// legato flags are not looked at.
bool OndavellProcessor::blockLegato() const noexcept
{
    if (globalPerf.enabled.load())
        return globalPerf.mono.load() && globalPerf.legato.load();
    // One active layer with legato is enough. A sampler layer needs just its legato flag here,
    // while a synth layer must be both mono and legato.
    for (size_t i = 0; i < 4; ++i)
    {
        if (layerActive[i].load() && samplerLayerLegato[i])
            return true;
        if (moogActive[i].load() && synthLayers[i].params.mono.load() && synthLayers[i].params.legato.load())
            return true;
    }
    return false;
}
