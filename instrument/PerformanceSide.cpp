#include "instrument/PerformanceSide.h"
#include "instrument/PluginProcessor.h"

PerformanceSide::PerformanceSide (OndavellProcessor& p) noexcept
    : arpData (p.arpData),
      arpEngine (p.arpEngine),
      globalPerf (p.globalPerf),
      globalMod (p.globalMod),
      tuning (p.tuning),
      tuningInUse (p.tuningInUse),
      keyboardState (p.keyboardState),
      heldNotes (p.heldNotes),
      modWheelValue (p.modWheelValue),
      breathValue (p.breathValue),
      expressionValue (p.expressionValue),
      hostBpm (p.hostBpm),
      hostPpqPosition (p.hostPpqPosition),
      hostIsPlaying (p.hostIsPlaying),
      processor (p)
{
}

void PerformanceSide::propagateTuning() const { processor.propagateTuning(); }
