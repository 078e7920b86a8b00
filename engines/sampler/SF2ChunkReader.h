#pragma once
#include <juce_core/juce_core.h>
#include <cstddef>
#include <cstdint>
#include <string>

class SF2Parser;

/** Walks the RIFF form of a SoundFont 2 bank held in memory: the INFO, sdta and pdta lists and
    their chunks, each header and size checked against the list and form around it, and fills a
    bank's raw tables (preset and instrument headers, bags, generators, sample
    headers) with as many records as the bytes present hold. It also notes what the bank's INFO
    list says (its chunk ids with the isng text, and whether the version is a compressed one) and
    where the sample chunk lies. Thread: any (one reader a thread). */
class SF2ChunkReader
{
public:
    /** Reads the form of `size` bytes at `data` into `bank`'s tables. False with `error` set
        (SF2Parser's texts) when the bytes are no RIFF file, no sfbk form, a chunk runs past its
        list or form, or a list the bank needs is absent. */
    bool read (const uint8_t* data, size_t size, SF2Parser& bank);

    /** The refusal of a RIFF file that is no whole bank: the common text, then what is wrong. */
    static juce::String refusal (const juce::String& why);

    juce::String error;
    /** The INFO list gives a version of 3 or more (compressed samples). */
    bool compressedVersion = false;
    /** Where the smpl chunk's data begins in the file and how many bytes it holds (0: none). */
    int64_t sampleDataOffset = 0;
    size_t sampleDataBytes = 0;

};
