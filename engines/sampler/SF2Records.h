#pragma once
#include "engines/sampler/SF2Zone.h"
#include <cstdint>
#include <string>
#include <vector>

/** One sample header of a SoundFont bank; positions are frames in the bank's sample data and
    `end` is the frame after the last. Thread: any (plain value). */
struct SF2Sample
{
    std::string name;
    uint32_t start = 0, end = 0, loopStart = 0, loopEnd = 0;
    uint32_t sampleRate = 44100;
    uint8_t originalPitch = 60;
    int8_t pitchCorrection = 0;
    uint16_t sampleType = 0;       ///< 1 mono, 2 right, 4 left, 8 linked; 0 terminal
};

/** One instrument of a bank with its playable zones. Thread: any (plain value). */
struct SF2Instrument
{
    std::string name;
    std::vector<SF2Zone> zones;
};

/** One preset as a layer uses it: the instrument zones already cut to the preset zones' ranges.
    Thread: any (plain value). */
struct SF2Preset
{
    std::string name;
    int bank = 0;
    int program = 0;
    std::vector<SF2Zone> zones;

    /** Bank:program order: the lower bank first, then the lower program. Thread: any. */
    static bool comesBefore (const SF2Preset& a, const SF2Preset& b) noexcept
    {
        return a.bank != b.bank ? a.bank < b.bank : a.program < b.program;
    }
};
