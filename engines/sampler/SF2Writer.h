#pragma once
#include "engines/sampler/SF2Records.h"
#include "engines/sampler/SF2Zone.h"
#include <juce_core/juce_core.h>
#include <cstdint>
#include <string>
#include <vector>

/** A preset to write: its name, bank and program numbers and its zones. Thread: any (plain value). */
struct SF2WritePreset
{
    std::string name;
    int bank = 0;
    int program = 0;
    std::vector<SF2Zone> zones;
};

/** A sample to write; `data` (may be null: silence) holds `frames` values and must outlive the
    write. Loop points count frames from the sample's first frame. Thread: any (plain value). */
struct SF2WriteSample
{
    std::string name;
    int sampleRate = 44100;
    int rootKey = 60;
    int loopStart = 0;
    int loopEnd = 0;
    bool hasLoop = false;
    const float* data = nullptr;
    int frames = 0;
};

/** Turns presets (lists of SF2Zone) and samples into the nine sub-chunks of a SoundFont 2 `pdta`
    list: one preset zone and one instrument per preset, one instrument zone per zone whose sample
    exists; a bank too large for that is written with shared instruments (SF2WriteLayout).
    Thread: any (pure functions of their arguments). Allocates in the output stream. */
class SF2Writer
{
public:
    /** One generator record: operator and 16-bit amount (signed, or low/high bytes for ranges). */
    struct Gen
    {
        uint16_t op = 0;
        uint16_t amount = 0;
    };

    /** Largest count that the format's 16-bit indexes can address. */
    static constexpr size_t maxIndex = 65535;

    /** One 38-byte preset header; the name cut to 19 characters and zero-padded to 20. Thread: any. */
    static void writePhdr (juce::OutputStream& out, const std::string& name, uint16_t preset, uint16_t bank, uint16_t bagIndex);
    /** One 46-byte sample header (pitch correction 0, link 0, type 1). Thread: any. */
    static void writeShdr (juce::OutputStream& out, const std::string& name, uint32_t start, uint32_t end,
                           uint32_t loopStart, uint32_t loopEnd, uint32_t sampleRate, uint8_t rootKey);
    /** The generators written for one zone, in file order, `sampleID` last. Thread: any. */
    static std::vector<Gen> zoneGenerators (const SF2Zone& zone);
    /** SoundFont time cents of a time in seconds (-12000 at or below 0.1 ms, at most 8000). Thread: any. */
    static int timecents (float seconds);

    /** Empty when the presets and samples fit the format's 16-bit indexes (presets, instrument
        zones, generators, sample headers, sample numbers) in the layout that will be written;
        otherwise the reason with the count and the format's limit, for the caller to refuse the
        write instead of producing a corrupt bank. Thread: any. */
    static juce::String checkLimits (const std::vector<SF2WritePreset>& presets, const std::vector<SF2WriteSample>& samples,
                                     const std::vector<SF2Instrument>& sources = {});

    /** Writes phdr, pbag, pmod, pgen, inst, ibag, imod, igen and shdr into `out` (the caller adds
        the LIST header). Entry i of `sampleStarts` / `sampleEnds` is sample i's first frame and
        the frame after its last in the smpl data. `sources`: the instruments the bank was read
        with, if any, which a bank too large for one instrument per preset shares again.
        Call only after checkLimits gave no reason (with the same sources). Thread: any. */
    static void buildPDTAMulti (juce::MemoryOutputStream& out, const std::vector<SF2WritePreset>& presets,
                                const std::vector<SF2WriteSample>& samples, const std::vector<uint32_t>& sampleStarts,
                                const std::vector<uint32_t>& sampleEnds, const std::vector<SF2Instrument>& sources = {});
};
