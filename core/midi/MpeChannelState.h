#pragma once

/** The current MPE state of one MIDI channel, as the road's per-channel table keeps it.
    Plain values with one writer, the audio thread. */
struct MpeChannelState
{
    int note = -1;           ///< key of the channel's sounding note, -1 when it has ended
    float pitchbend = 0.0f;  ///< -1 .. just below +1
    float pressure = 0.0f;   ///< 0..1
    float cc74 = 0.0f;       ///< timbre 0..1
    float velocity = 0.0f;   ///< note-on velocity 0..1
};
