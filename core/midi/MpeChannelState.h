#pragma once
#include "core/realtime/RelaxedValue.h"

/** The current MPE state of one MIDI channel, as the road's per-channel table keeps it. One
    writer, the audio thread; the editor's views read each field as one whole value without a
    lock (relaxed atomics: fields are not ordered against each other). */
struct MpeChannelState
{
    RelaxedValue<int> note { -1 };             ///< key of the channel's sounding note, -1 when it has ended
    RelaxedValue<float> pitchbend { 0.0f };    ///< -1 .. just below +1
    RelaxedValue<float> pressure { 0.0f };     ///< 0..1
    RelaxedValue<float> cc74 { 0.0f };         ///< timbre 0..1
    RelaxedValue<float> velocity { 0.0f };     ///< note-on velocity 0..1
};
