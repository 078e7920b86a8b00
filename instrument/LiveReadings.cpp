/*
 * Binds the view's references to the processor's members once, at construction, so nothing is
 * copied and later values show through.
 */
#include "instrument/LiveReadings.h"
#include "instrument/PluginProcessor.h"

// Array length is part of the std::array type, so the ring reference needs both sizes equal.
static_assert (LiveReadings::scopeSize == OndavellProcessor::scopeSize);
static_assert (LiveReadings::masterMeter == OndavellProcessor::masterMeter);

LiveReadings::LiveReadings (OndavellProcessor& p) noexcept
    : mpeChannels (p.mpeChannels),
      masterPeakL (p.masterPeakL),
      masterPeakR (p.masterPeakR),
      noteOnCounter (p.noteOnCounter),
      lastPlayedNote (p.lastPlayedNote),
      lastPlayedVelocity (p.lastPlayedVelocity),
      meters (p.meters),
      pitchAnalyzer (p.pitchAnalyzer),
      scopeRing (p.scopeRing),
      scopeWriteIndex (p.scopeWriteIndex),
      loadMeasurer (p.loadMeasurer),
      blockDurationMs (p.blockDurationMs)
{
}
