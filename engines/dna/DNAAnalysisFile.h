#pragma once
#include "engines/dna/DNAProfile.h"
#include <juce_core/juce_core.h>

/** The analysis file of a zone ("DNAB", version 3: the profile without its sympathetic resonances,
    second vibrations and residual samples, little-endian, no padding) and the zone's attack-residual
    WAV (mono, 24-bit). Writers go through a temporary file moved into place; the reader bounds every
    count by its limit and by the bytes left before it allocates.
    Thread: any but audio; reads and writes the disk. */
class DNAAnalysisFile
{
public:
    DNAAnalysisFile() = delete;

    static constexpr int version = 3;

    /** The whole file as bytes. */
    static juce::MemoryBlock encoder (const DNAProfile& profile);

    /** Writes target + ".tmp", then renames it to target; false when a step fails. */
    static bool ecrire (const DNAProfile& profile, const juce::File& target);

    /** Reads a file into `out` (stored fields filled, the rest at their defaults); returns the error
        message, empty on success. */
    static juce::String lire (const juce::File& file, DNAProfile& out);

    /** The same from a stream (its length bounds every count). */
    static juce::String lire (juce::InputStream& in, DNAProfile& out);

    /** Writes the profile's attack-residual samples as a mono 24-bit WAV at its rate, through a
        temporary file beside the target; false when a step fails. */
    static bool writeResidual (const DNAProfile& profile, const juce::File& target);
};
