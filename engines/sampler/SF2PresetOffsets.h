#pragma once
#include "engines/sampler/SF2Parser.h"

/** What a preset zone adds to each zone of its instrument: the generators a preset may carry that
    change a zone's level, pan, tuning, envelopes or low-pass, summed with the instrument's (times
    in timecents, levels in centibels, tuning and cutoff in cents, pan in 0.1 %). The preset's
    global zone gives the values its own zones leave unset. */
struct SF2PresetOffsets
{
    static constexpr uint16_t ops[] = { 5, 6, 7, 8, 9, 10, 11, 13, 17, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 33, 34, 35, 36, 37,
                                        38, 39, 40, 48, 51, 52, 56 };
    int32_t value[61] {};
    bool set[61] {};

    /** Takes a preset generator when it is one of `ops` (the last of each kind wins). */
    void take (const SF2Parser::GenRecord& g) noexcept;
    /** Adds the offsets taken to an instrument zone, levels in the bank's units. */
    void addTo (SF2Zone& z, SF2Parser::Units units) const noexcept;
};
