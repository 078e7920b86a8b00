/*
 * Binds each reference to the processor member of the same name and forwards three calls to it, so
 * a write through this view changes the processor itself and nothing is kept in sync by hand. The
 * exception is privateMode, a bool copied at construction, which does not follow a later change.
 */
#include "instrument/DriverSide.h"
#include "instrument/PluginProcessor.h"

DriverSide::DriverSide (OndavellProcessor& p) noexcept
    : engineDemand (p.engineDemand),
      feedMeters (p.feedMeters),
      noteSourcesTap (p.noteSourcesTap),
      takePlayer (p.takePlayer),
      demoPlayer (p.demoPlayer),
      masterGainTarget (p.masterGainTarget),
      masterGainCurrent (p.masterGainCurrent),
      smoothSwitch (p.smoothSwitch),
      startupStep (p.startupStep),
      writesSettings (p.writesSettings),
      soundbankChecked (p.soundbankChecked),
      privateMode (p.privateMode),
      midiStageMs (p.midiStageMs),
      masterFxRenderMs (p.masterFxRenderMs),
      blockDurationMs (p.blockDurationMs),
      layerRenderMs (p.layerRenderMs),
      moogRenderMs (p.moogRenderMs),
      physRenderMs (p.physRenderMs),
      pendingLatency (p.pendingLatency),
      processor (p)
{
}

bool DriverSide::jouerDemo (const juce::File& file) const { return processor.jouerDemo (file); }

void DriverSide::runStartupStep() const { processor.runStartupStep(); }

const PhysicalRoad& DriverSide::physicalRoad() const noexcept { return processor.physicalRoad(); }
