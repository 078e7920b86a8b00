#pragma once
#include "engines/dna/DNAInstrument.h"

/** A zone's playable record (DNAParams) built from its analysed DNA: the partials with their
    measured decays (the missing ones on the line of log T60 over log partial number), the body
    modes, the sympathetic resonances, the attack residual, the zone's calibrated settings and the
    instrument's expression settings, and the reference velocity of its layer.
    Thread: any (allocates; reads nothing from the disk). */
namespace DNAZoneRecords
{
/** Builds zone `zoneIndex`'s record into `out`; returns its status text (empty when playable:
    "not analysed", "no partials in its DNA", "no T60 measured in its DNA", "no level in its
    DNA: analyse it again"). */
juce::String buildRecord (const DNAInstrument& instrument, size_t zoneIndex, DNAParams& out);
} // namespace DNAZoneRecords
