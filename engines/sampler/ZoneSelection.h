#pragma once
#include "engines/sampler/SF2Zone.h"
#include <juce_core/juce_core.h>
#include <string>
#include <vector>

/** What the sampler page shows of a zone, worked out from the zone list alone. Thread: any. */
namespace ZoneSelection
{
/** The zones stacked at the centre of zone `zone` (its key and velocity midpoints): `count` of
    them in the whole list, and `rank` the 1-based place of `zone` among them (0 when the zone
    does not hold its own centre). */
struct Stack
{
    int rank = 0, count = 0;
};
Stack stackAt (const std::vector<SF2Zone>& zones, int zone);

/** The zone a played note (key, velocity) sounds: among the zones that hold it (only those of
    layer `soloLayer` when it is 0 or more) the one with the smallest key span plus velocity span,
    the earliest on equal spans; -1 when none holds it. */
int narrowestZoneFor (const std::vector<SF2Zone>& zones, int key, int velocity, int soloLayer);

/** A sample name from a file or a bank: UTF-8 when it is valid UTF-8, else one character per byte. */
juce::String displayName (const std::string& name);

/** The page's caption of a zone showing sample `sampleName`: the name and the velocity range, and
    the zone's place in its stack when others share its centre. */
juce::String caption (const juce::String& sampleName, const SF2Zone& zone, Stack stack);
} // namespace ZoneSelection
