// The road's global modulation step, between the note sources and the first part.
#include "app/processor/PluginProcessor.h"
#include "app/core/MacroManager.h"

void OndavellProcessor::runGlobalModulation (const juce::MidiBuffer& midi, int n, double sampleRate) noexcept
{
    // The input struct borrows the MIDI buffer and the channel table by pointer, so both must
    // outlive the processBlock call below.
    GlobalModInput in;
    in.midi = &midi;
    in.channels = mpeChannels.data();
    in.modWheel = modWheelValue;
    in.breath = breathValue;
    in.expression = expressionValue;
    const auto& macros = MacroManager::get();
    for (int i = 0; i < 4; ++i)
        in.macros[(size_t) i] = macros.audioValue (i);
    in.legato = blockLegato;
    in.playHead = getPlayHead();
    in.numSamples = n;
    in.sampleRate = sampleRate;
    globalMod.processBlock (in);

    // Copied only after processBlock, so these members hold the tempo, position and play state
    // globalMod has after this block.
    hostBpm = globalMod.hostBpm;
    hostPpqPosition = globalMod.hostPpqPosition;
    hostIsPlaying = globalMod.hostIsPlaying;

    // Comes last, so the contexts are written after this block's modulation has run; the array's
    // size is passed as the limit.
    globalMod.writeChainContexts (chainContexts.data(), (int) chainContexts.size());
}
