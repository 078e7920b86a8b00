// Preparing the engines on demand: a driver that sets the sound up after prepareToPlay (the
// offline renderer) leaves the physical engines and the DNA residual buffers it does not play
// unbuilt, and prepares what its settings switched on before the first block.
#include "app/processor/PluginProcessor.h"

void OndavellProcessor::preparePhysicalEngines (double sampleRate, int blockSize)
{
    for (size_t m = 0; m < physiqueEngines.size(); ++m)
    {
        auto& engine = physiqueEngines[m];
        if (! enginesOnDemand || engine.estPrepare() || engine.params.get (PhysIdx::enabled) > 0.5f)
            engine.prepare (sampleRate, blockSize);
    }
}

void OndavellProcessor::prepareEnginesInUse()
{
    if (! (preparedRate > 0.0))
        return;
    for (size_t m = 0; m < physiqueEngines.size(); ++m)
    {
        auto& engine = physiqueEngines[m];
        if (! engine.estPrepare() && engine.params.get (PhysIdx::enabled) > 0.5f)
            engine.prepare (preparedRate, preparedBlock);
    }
    if (dnaEngine.dnaOn.load() && ! dnaEngine.hasResidualBuffers())
        dnaEngine.prepare (preparedRate, preparedBlock, true);
}
