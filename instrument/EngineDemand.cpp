// Preparing the engines on demand: a driver that sets the sound up after prepareToPlay (the
// offline renderer) leaves the engines it does not play and the DNA residual buffers unbuilt, and
// prepares what its settings switched on before the first block.
#include "instrument/PluginProcessor.h"
#include "engines/dna/DNAEngine.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"

void OndavellProcessor::prepareEngines (double sampleRate, int blockSize)
{
    // A new rate or block size reaches every engine prepared before; on demand, the others wait.
    for (size_t i = 0; i < 4; ++i)
        if (samplerPrepared[i].load())
            samplerLayers[i].prepare (sampleRate, blockSize);
    for (size_t i = 0; i < 4; ++i)
        if (synthPrepared[i].load())
            synthLayers[i].prepare (sampleRate, blockSize);
    for (size_t m = 0; m < physiqueEngines.size(); ++m)
        if (physiqueEngines[m].estPrepare())
            physiqueEngines[m].prepare (sampleRate, blockSize);
    if (fmPrepared.load())
        fmEngine.prepare (sampleRate, blockSize);
    prepareEnginesNotYetPrepared (sampleRate, blockSize, ! enginesOnDemand);
}

void OndavellProcessor::prepareEnginesInUse()
{
    if (! (preparedRate > 0.0))
        return;
    prepareEnginesNotYetPrepared (preparedRate, preparedBlock, false);
    if (dnaEngine.dnaOn.load() && ! dnaEngine.hasResidualBuffers())
        dnaEngine.prepare (preparedRate, preparedBlock, true);
}

void OndavellProcessor::prepareEnginesNotYetPrepared (double sampleRate, int blockSize, bool all)
{
    for (size_t i = 0; i < 4; ++i)
        if (! samplerPrepared[i].load() && (all || (layerActive[i].load() && samplerLayers[i].isInUse())))
        {
            samplerLayers[i].prepare (sampleRate, blockSize);
            samplerPrepared[i] = true;
        }
    for (size_t i = 0; i < 4; ++i)
        if (! synthPrepared[i].load() && (all || (moogActive[i].load() && synthLayers[i].params.enabled.load())))
        {
            synthLayers[i].prepare (sampleRate, blockSize);
            synthPrepared[i] = true;
        }
    for (size_t m = 0; m < physiqueEngines.size(); ++m)
    {
        auto& engine = physiqueEngines[m];
        if (! engine.estPrepare() && (all || engine.params.get (PhysIdx::enabled) > 0.5f))
            engine.prepare (sampleRate, blockSize);
    }
    if (! fmPrepared.load() && (all || fmEngine.params.get (FmIdx::enabled) > 0.5f))
    {
        fmEngine.prepare (sampleRate, blockSize);
        fmPrepared = true;
    }
}
