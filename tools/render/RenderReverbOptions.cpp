/*
 * Hands one impulse file to the convolution slots of an effect chain, and holds the render back
 * until the effects of the processor's chains are built. The path is stored in the slots first and
 * the chain is then told to build, so slot types must be set before the file option runs. The wait
 * comes afterwards and walks the chains one by one under a shared time limit.
 */
#include "tools/render/RenderReverbOptions.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "tools/render/RenderOptions.h"
#include "effects/FxOfflineSettle.h"
#include "effects/FxSlotParams.h"

juce::String RenderReverbOptions::usage()
{
    return "  --ir FILE              the impulse file of every Conv Reverb slot (type 7) of the master chain\n";
}

bool RenderReverbOptions::apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    const SoundEngines engines (processor);
    return applyToChain (options, engines.masterFxChain, error);
}

bool RenderReverbOptions::applyToChain (const RenderOptions& options, FxSlotChain& chain, juce::String& error)
{
    if (! options.engine.containsKey ("ir"))
        return true;
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.engine["ir"]);
    int used = 0;
    for (auto& slot : chain.slots)
        if (slot.type.load() == (int) FxSlotType::ConvReverb)
        {
            slot.irFile = file.getFullPathName();
            ++used;
        }
    // With no matching slot the path would be stored nowhere, so the option is refused.
    if (used == 0)
    {
        error = "--ir needs a Conv Reverb slot (type 7) in the master chain, e.g. --master-fx 7";
        return false;
    }
    // Comes after the loop because the build has to find the new paths in the slots.
    chain.syncBuiltEffects();
    return true;
}

bool RenderReverbOptions::waitForBuiltEffects (OndavellProcessor& processor, juce::String& error)
{
    const SoundEngines engines (processor);
    std::vector<std::pair<juce::String, FxSlotChain*>> chains { { "master chain", &engines.masterFxChain } };
    for (size_t i = 0; i < engines.samplerLayers.size(); ++i)
        chains.push_back ({ "sampler layer " + juce::String ((int) i + 1), &engines.samplerLayers[i].fxChain });
    for (size_t i = 0; i < engines.synthLayers.size(); ++i)
        chains.push_back ({ "synth layer " + juce::String ((int) i + 1), &engines.synthLayers[i].chain });
    for (size_t m = 0; m < engines.physiqueEngines.size(); ++m)
        chains.push_back ({ "physical engine " + juce::String ((int) m), &engines.physiqueEngines[m].fx });
    chains.push_back ({ "FM engine", &engines.fmEngine.fx });

    constexpr int limitMs = 10000;
    const auto start = juce::Time::getMillisecondCounter();
    for (auto& [name, chain] : chains)
    {
        // The chains share one budget: if the first takes 4000 ms, the next may take 6000. Once
        // the budget is spent the difference goes negative and jmax turns it into 0. The unsigned
        // subtraction stays right when the millisecond counter wraps.
        const int left = limitMs - (int) (juce::Time::getMillisecondCounter() - start);
        juce::String reason;
        if (! FxOfflineSettle::waitUntilInUse (*chain, juce::jmax (0, left), reason))
        {
            error = name + ", " + reason;
            return false;
        }
    }
    return true;
}
