/*
 * Binds the four physical layers to engines, then renders each bound engine once into a shared
 * work buffer that the road mixes. The binding is the state all methods share: bind() has to run
 * before plays() and render() in a block, since both read the engine pointers it leaves.
 */
#include "instrument/PhysicalRoad.h"
#include "effects/FxSlotChain.h"
#include "instrument/AudioRoad.h"
#include "instrument/PluginProcessor.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/physical/ModeleCouche.h"

void PhysicalRoad::bind() noexcept
{
    // All four choices are read before any is compared, so the search below sees the whole new
    // selection, not a half-updated one.
    std::array<int, 4> chosen {};
    for (size_t i = 0; i < 4; ++i)
        chosen[i] = modeleJoue (processor.layerPhysModel[i].load());
    auto& physiqueEngines = processor.physiqueEngines;
    for (size_t i = 0; i < 4; ++i)
    {
        const int m = chosen[i];
        const int old = boundPhysModel[i];
        if (m != old)
        {
            // A model that moved to another layer keeps sounding. From 0,1,2,3 to 1,0,2,3 silences
            // nothing; to 0,0,2,3 silences engine 1.
            if (old >= 0 && std::find (chosen.begin(), chosen.end(), old) == chosen.end())
                physiqueEngines[(size_t) old].silencer();
            boundPhysModel[i] = m;
        }
        bool shared = m < 0;
        // Entries below i already hold this block's models, so with 0,0,2,3 layer 1 finds layer
        // 0's model and gets no engine.
        for (size_t j = 0; j < i && ! shared; ++j)
            shared = boundPhysModel[j] == m;
        engines[i] = shared ? nullptr : &physiqueEngines[(size_t) m];
    }
}

bool PhysicalRoad::plays (size_t layer) const noexcept
{
    const auto* e = engines[layer];
    return e != nullptr && e->params.get (PhysIdx::enabled) > 0.5f && e->estPrepare();
}

void PhysicalRoad::render (AudioRoad& road, juce::AudioBuffer<float>& out, juce::MidiBuffer& midi, int n,
                           bool anySolo, int alignmentTarget) noexcept
{
    auto& p = processor;
    auto& scratch = road.scratch (AudioRoad::physScratch);
    for (size_t k = 0; k < 4; ++k)
    {
        PhysiqueEngine* engine = engines[k];
        if (engine == nullptr)
        {
            p.physRenderMs[k] = 0.0f;
            continue;
        }
        if (! plays (k))
        {
            // Still called: the engine silences the buffer and, on its first block off, its voices.
            engine->processBlock (scratch, midi);
            p.physRenderMs[k] = 0.0f;
            continue;
        }
        road.clearedScratch (AudioRoad::physScratch, out.getNumChannels(), n);
        const double start = juce::Time::getMillisecondCounterHiRes();
        engine->processBlock (scratch, midi);
        // Smoothed timing: a 2 ms block after a value of 1 ms gives 1.1 ms.
        p.physRenderMs[k] = 0.1f * (float) (juce::Time::getMillisecondCounterHiRes() - start) + 0.9f * p.physRenderMs[k];

        AudioRoad::PartFrame part;
        part.scratch = &scratch;
        part.delayLine = 8 + (int) k;
        part.ownLatency = engine->fx.latence();
        part.gain = road.mixerBlockValue (p.physVolume[k].load(), p.physVolumeMod[k], 0.0f, 1.0f);
        part.pan = MixFrame::balance (road.mixerBlockValue (p.physPan[k].load(), p.physPanMod[k], -1.0f, 1.0f));
        part.silent = p.physMuted[k].load() || p.physPartMuted.load();
        part.soloed = p.physSolo[k].load() || p.physPartSolo.load();
        part.meter = 9 + (int) k;
        part.spreadMono = true;
        road.finishPart (out, n, part, anySolo, alignmentTarget);
    }
}
