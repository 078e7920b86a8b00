#pragma once
#include "core/midi/MpeChannelState.h"
#include <array>

/** A copy of one member channel's note as the visualisers show it. */
struct MPENoteState
{
    int note = -1;
    int channel = 0;          ///< MIDI channel 2..16
    float pitchBend = 0.0f;   ///< -1..+1
    float pressure = 0.0f;    ///< 0..1
    float timbre = 0.0f;      ///< 0..1
    float velocity = 0.0f;    ///< 0..1
};

/** The sounding notes of the member channels 2..16 of a lower MPE zone, in channel order, copied
    from the per-channel table (index = MIDI channel - 1) field by field; channel 1 is never
    listed. Allocates nothing. Thread: any (a copy may mix values of two audio blocks). */
struct MemberNotes
{
    std::array<MPENoteState, 15> notes {};
    int count = 0;

    void read (const std::array<MpeChannelState, 16>& table) noexcept
    {
        count = 0;
        for (int ch = 2; ch <= 16; ++ch)
        {
            const auto& c = table[(size_t) (ch - 1)];
            const int note = c.note;
            if (note < 0)
                continue;
            notes[(size_t) count++] = { note, ch, c.pitchbend, c.pressure, c.cc74, c.velocity };
        }
    }
};
