#pragma once
#include <juce_core/juce_core.h>
#include <vector>

class SamplerEngine;

/** Imports a hardware sampler program (RIFF form "APRG") into a sampler layer: each keygroup's
    zones are matched with WAV files beside the program, each matched file is imported as a sample
    and one zone is made per matched keygroup zone. The sound is built aside and handed to the
    layer only when at least one zone results: an unreadable or foreign file, or a program whose
    zones find no sample, leaves the layer as it was. Every chunk length is bounded by the bytes
    present. Thread: message. Allocates, reads files. */
class AkpImporter
{
public:
    /** Largest program file read, bytes. */
    static constexpr juce::int64 maxFileBytes = 16 * 1024 * 1024;

    /** One keygroup zone as the program states it. */
    struct ProgramZone
    {
        juce::String sampleName;
        int keyLo = 0, keyHi = 127;
        int velLo = 0, velHi = 127;
    };

    /** The zones of a program held in memory; false when it is not an "APRG" RIFF file.
        Thread: any. */
    static bool parseProgram (const void* data, size_t size, std::vector<ProgramZone>& zones);

    /** The root key that a sample name gives (a note name such as C4, A#3 or Db5 at the start or
        after a non-letter), or (keyLo + keyHi) / 2. Thread: any. */
    static int rootKeyFromName (const juce::String& name, int keyLo, int keyHi);

    /** Replaces the layer's sound by the program's; true when at least one zone was added.
        Thread: message. */
    static bool importAKP (SamplerEngine& layer, const juce::File& file, juce::String* error = nullptr);
};
