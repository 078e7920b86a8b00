#pragma once
#include "engines/sampler/SF2Records.h"
#include "engines/sampler/SF2Writer.h"
#include <string>
#include <vector>

/** How presets become the SoundFont's preset zones, instruments and instrument zones.
    The plain layout gives every preset one preset zone and one instrument holding all its zones.
    A bank too large for that (a big General MIDI set, flattened when it was read, can need more
    than the 65,535 generators a 16-bit bag index reaches) is written the way such banks store
    themselves: the zones a preset took from one of its instruments (a group: consecutive zones
    of one layer) are written as that instrument (the one the bank was read with, when known)
    cut to a key and velocity range by the preset zone, or as an instrument of their own, each
    instrument written once and shared by every preset that uses it; the
    generators all of an instrument's zones have in common are written once in a global zone, and
    full key and velocity ranges are left to their default.
    Thread: any (a plain value; building allocates). */
struct SF2WriteLayout
{
    struct Instrument
    {
        std::string name;
        std::vector<SF2Writer::Gen> global;               ///< empty: no global zone
        std::vector<std::vector<SF2Writer::Gen>> zones;   ///< each ends with sampleID
    };

    /** One preset zone: its instrument and the ranges it cuts that instrument to. */
    struct PresetZone
    {
        size_t instrument = 0;
        uint16_t keyRange = 127 << 8;   ///< 0..127: no cut, not written
        uint16_t velRange = 127 << 8;
    };

    std::vector<Instrument> instruments;
    std::vector<std::vector<PresetZone>> presetZones;   ///< per preset

    /** One preset zone and one instrument per preset. */
    static SF2WriteLayout plain (const std::vector<SF2WritePreset>& presets, size_t numSamples);
    /** Shared instruments with global zones. `sources`, the instruments the bank was read with
        (when it was), are the first candidates a group is cut from. */
    static SF2WriteLayout shared (const std::vector<SF2WritePreset>& presets, size_t numSamples,
                                  const std::vector<SF2Instrument>& sources = {});
    /** The plain layout when it fits the 16-bit indexes, else the shared one. */
    static SF2WriteLayout choose (const std::vector<SF2WritePreset>& presets, size_t numSamples,
                                  const std::vector<SF2Instrument>& sources = {});

    /** The generators of a preset zone, in file order, the instrument last. */
    static std::vector<SF2Writer::Gen> presetGenerators (const PresetZone& zone);

    size_t numPresetZones() const;
    size_t numPresetGenerators() const;
    size_t numInstrumentZones() const;   ///< global zones included
    size_t numGenerators() const;        ///< instrument generators
    /** True when every table's terminal record still has a 16-bit index. */
    bool fits() const;
};
