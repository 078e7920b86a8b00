/*
 * Prepares engines in two passes: those already prepared take the new rate and block, then the
 * ones still waiting are prepared, all of them or only those in use. The flags for sampler, synth
 * and FM live here, while the physical engines report their own state. prepareEnginesInUse repeats
 * the second pass later with the remembered rate and block.
 */
#include "instrument/EngineDemand.h"
#include "engines/dna/DNAEngine.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"

void EngineDemand::prepareEngines (double sampleRate, int blockSize)
{
    preparedRate = sampleRate;
    preparedBlock = blockSize;
    // A new rate or block size reaches every engine prepared before; on demand, the others wait.
    for (size_t i = 0; i < 4; ++i)
        if (samplerPrepared[i].load())
            engines.samplerLayers[i].prepare (sampleRate, blockSize);
    for (size_t i = 0; i < 4; ++i)
        if (synthPrepared[i].load())
            engines.synthLayers[i].prepare (sampleRate, blockSize);
    for (size_t m = 0; m < engines.physiqueEngines.size(); ++m)
        if (engines.physiqueEngines[m].estPrepare())
            engines.physiqueEngines[m].prepare (sampleRate, blockSize);
    if (fmPrepared.load())
        engines.fmEngine.prepare (sampleRate, blockSize);
    // Runs after the passes above, so an engine prepared here for the first time is not prepared
    // twice.
    prepareEnginesNotYetPrepared (sampleRate, blockSize, ! enginesOnDemand);
    // The DNA engine is prepared in either mode; the last argument decides only on its residual
    // buffers.
    engines.dnaEngine.prepare (sampleRate, blockSize, ! enginesOnDemand || engines.dnaEngine.dnaOn.load());
}

void EngineDemand::prepareEnginesInUse()
{
    // Before the first prepareEngines the rate is still 0 and there is nothing to prepare with.
    if (! (preparedRate > 0.0))
        return;
    prepareEnginesNotYetPrepared (preparedRate, preparedBlock, false);
    if (engines.dnaEngine.dnaOn.load() && ! engines.dnaEngine.hasResidualBuffers())
        engines.dnaEngine.prepare (preparedRate, preparedBlock, true);
}

void EngineDemand::prepareEnginesNotYetPrepared (double sampleRate, int blockSize, bool all)
{
    for (size_t i = 0; i < 4; ++i)
        if (! samplerPrepared[i].load() && (all || (engines.layerActive[i].load() && engines.samplerLayers[i].isInUse())))
        {
            engines.samplerLayers[i].prepare (sampleRate, blockSize);
            // Raised after prepare() returns, so a thread that sees the flag finds the engine
            // ready.
            samplerPrepared[i] = true;
        }
    for (size_t i = 0; i < 4; ++i)
        if (! synthPrepared[i].load() && (all || (engines.moogActive[i].load() && engines.synthLayers[i].params.enabled.load())))
        {
            engines.synthLayers[i].prepare (sampleRate, blockSize);
            synthPrepared[i] = true;
        }
    for (size_t m = 0; m < engines.physiqueEngines.size(); ++m)
    {
        auto& engine = engines.physiqueEngines[m];
        if (! engine.estPrepare() && (all || engine.params.get (PhysIdx::enabled) > 0.5f))
            engine.prepare (sampleRate, blockSize);
    }
    if (! fmPrepared.load() && (all || engines.fmEngine.params.get (FmIdx::enabled) > 0.5f))
    {
        engines.fmEngine.prepare (sampleRate, blockSize);
        fmPrepared = true;
    }
}
