/*
 * Binds the view's references to the processor's own members, so writes through it reach the
 * processor.
 */
#include "instrument/SamplerSide.h"
#include "instrument/PluginProcessor.h"

SamplerSide::SamplerSide (OndavellProcessor& p) noexcept
    : LiveReadings (p),
      samplerLayers (p.samplerLayers),
      editLayer (p.editLayer),
      layerName (p.layerName),
      keyboardState (p.keyboardState)
{
}
