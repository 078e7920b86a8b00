/*
 * Binds references to one processor's engines and master chain, so changes through the view act on
 * them directly.
 */
#include "instrument/SoundEngines.h"
#include "instrument/PluginProcessor.h"

SoundEngines::SoundEngines (OndavellProcessor& p) noexcept
    : samplerLayers (p.samplerLayers),
      synthLayers (p.synthLayers),
      physiqueEngines (p.physiqueEngines),
      fmEngine (p.fmEngine),
      dnaEngine (p.dnaEngine),
      masterFxChain (p.masterFxChain)
{
}
