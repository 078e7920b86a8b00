// The physical layers of the audio road: binding each layer to the engine of its model, and the
// frame (render, latency, level, meter, pan, sum) of every bound engine.
#include "instrument/PluginProcessor.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/physical/ModeleCouche.h"

void OndavellProcessor::bindPhysicalLayers (std::array<PhysiqueEngine*, 4>& engines) noexcept
{
    std::array<int, 4> chosen {};
    for (size_t i = 0; i < 4; ++i)
        chosen[i] = modeleJoue (layerPhysModel[i].load());
    for (size_t i = 0; i < 4; ++i)
    {
        const int m = chosen[i];
        const int old = boundPhysModel[i];
        if (m != old)
        {
            if (old >= 0 && std::find (chosen.begin(), chosen.end(), old) == chosen.end())
                physiqueEngines[(size_t) old].silencer();
            boundPhysModel[i] = m;
        }
        bool shared = m < 0;
        for (size_t j = 0; j < i && ! shared; ++j)
            shared = boundPhysModel[j] == m;
        engines[i] = shared ? nullptr : &physiqueEngines[(size_t) m];
    }
}

void OndavellProcessor::renderPhysicalLayers (const std::array<PhysiqueEngine*, 4>& engines, juce::AudioBuffer<float>& out,
                                              juce::MidiBuffer& midi, int n, bool anySolo, int alignmentTarget) noexcept
{
    auto& scratch = partScratch[physScratch];
    for (size_t k = 0; k < 4; ++k)
    {
        PhysiqueEngine* engine = engines[k];
        if (engine == nullptr)
        {
            physRenderMs[k] = 0.0f;
            continue;
        }
        if (! (engine->params.get (PhysIdx::enabled) > 0.5f) || ! engine->estPrepare())
        {
            // Still called: the engine silences the buffer and, on its first block off, its voices.
            engine->processBlock (scratch, midi);
            physRenderMs[k] = 0.0f;
            continue;
        }
        clearedScratch (physScratch, out.getNumChannels(), n);
        const double start = juce::Time::getMillisecondCounterHiRes();
        engine->processBlock (scratch, midi);
        physRenderMs[k] = 0.1f * (float) (juce::Time::getMillisecondCounterHiRes() - start) + 0.9f * physRenderMs[k];

        PartFrame part;
        part.scratch = &scratch;
        part.delayLine = 8 + (int) k;
        part.ownLatency = engine->fx.latence();
        part.gain = mixerBlockValue (physVolume[k].load(), physVolumeMod[k], 0.0f, 1.0f);
        part.pan = MixFrame::balance (mixerBlockValue (physPan[k].load(), physPanMod[k], -1.0f, 1.0f));
        part.silent = physMuted[k].load() || physPartMuted.load();
        part.soloed = physSolo[k].load() || physPartSolo.load();
        part.meter = 9 + (int) k;
        part.spreadMono = true;
        finishPart (out, n, part, anySolo, alignmentTarget);
    }
}
