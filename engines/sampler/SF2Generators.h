#pragma once
#include "engines/sampler/SF2Parser.h"

/** What a SoundFont instrument's generators mean for a zone: the zone a bank's instrument starts
    from, and one generator record read into a zone's fields (times from timecents, levels from
    centibels, tuning and cutoff in cents, ranges, loop offsets, the sample and
    its modes). Thread: any (no state). */
namespace SF2Generators
{
/** The zone every instrument zone starts from before its generators: the format's defaults
    where the zone's own differ. */
SF2Zone builtInDefaults();
/** Reads generator `g` into `z`; generators the sampler does not play are ignored. */
void apply (SF2Zone& z, const SF2Parser::GenRecord& g);
} // namespace SF2Generators
