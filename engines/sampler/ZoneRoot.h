#pragma once
#include "engines/sampler/SF2Zone.h"

/** The key a zone plays its sample at its own pitch: the one rule the voice, the zone table, the
    key map, the audition and the layer files follow. Thread: any. */
namespace ZoneRoot
{
/** The zone's root key, else `sampleRoot` (its sample's root, negative when none is known),
    else 60. */
constexpr int of (const SF2Zone& zone, int sampleRoot) noexcept
{
    return zone.rootKey >= 0 ? zone.rootKey : sampleRoot >= 0 ? sampleRoot : 60;
}
} // namespace ZoneRoot
