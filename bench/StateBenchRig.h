#pragma once
// The processor rig of the whole-state benchmarks: two prepared processors, the first with every
// block of the document away from its construction values (without banks, samples or tables, so
// that only the document's own work is timed).
#include "instrument/EditingSide.h"
#include "instrument/MixerValues.h"
#include "instrument/ModulationRecords.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PerformanceSide.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "core/midi/MicrotonalTuning.h"
#include "core/modulation/GlobalPerformanceParams.h"
#include "core/modulation/Macros808.h"
#include "effects/FxSlotChain.h"
#include "engines/dna/DNAEngine.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "sequencing/ArpData.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

namespace statebench
{
inline void fill (ModAmounts& m, float v)
{
    m.cc74 = v;
    m.pressure = -v;
    m.lfo[1] = 0.5f * v;
    m.slewRise = 3.0f;
}

/** Every block away from its construction values. */
void setBlocks (OndavellProcessor& processor);

/** Two prepared processors, on the heap (a processor is too large for a stack). */
struct Rig
{
    juce::ScopedJuceInitialiser_GUI init;
    OwnedProcessor source, target;
    Rig()
    {
        for (auto* p : { source.get(), target.get() })
            audioProcessor (*p).prepareToPlay (48000.0, 512);
        setBlocks (*source);
    }
};
} // namespace statebench
