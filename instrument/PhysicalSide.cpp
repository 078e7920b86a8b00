/*
 * Refers to the processor's own physical members, so a change made here reaches them directly.
 */
#include "instrument/PhysicalSide.h"
#include "instrument/PluginProcessor.h"

PhysicalSide::PhysicalSide (OndavellProcessor& p) noexcept
    : physiqueEngines (p.physiqueEngines),
      layerPhysModel (p.layerPhysModel),
      physEditLayer (p.physEditLayer),
      modelShown (p.modelShown)
{
}
