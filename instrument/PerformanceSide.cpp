/*
 * Binds every reference to a member of the one processor, so reads and writes here act on its live
 * state, and forwards the tuning call.
 */
#include "instrument/PerformanceSide.h"
#include "instrument/PluginProcessor.h"

PerformanceSide::PerformanceSide (OndavellProcessor& p) noexcept
    : arpData (p.arpData),
      globalPerf (p.globalPerf),
      globalMod (p.globalMod),
      tuning (p.tuning),
      tuningInUse (p.tuningInUse),
      keyboardState (p.keyboardState),
      heldNotes (p.heldNotes),
      modWheelValue (p.modWheelValue),
      processor (p)
{
}

void PerformanceSide::propagateTuning() const { processor.propagateTuning(); }
