/*
 * Binds the panel's references to the processor, lets the LiveReadings base bind its own from the
 * same processor first, and forwards the tuning and demo calls.
 */
#include "instrument/FrontPanelSide.h"
#include "instrument/PluginProcessor.h"

FrontPanelSide::FrontPanelSide (OndavellProcessor& p) noexcept
    : LiveReadings (p),
      presetFacade (p.presetFacade),
      facadeStarted (p.facadeStarted),
      startupStep (p.startupStep),
      auditionPlayer (p.auditionPlayer),
      demoPlayer (p.demoPlayer),
      tuning (p.tuning),
      processor (p)
{
}

void FrontPanelSide::propagateTuning() const { processor.propagateTuning(); }

bool FrontPanelSide::jouerDemo (const juce::File& file) const { return processor.jouerDemo (file); }
