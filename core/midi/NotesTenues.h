#pragma once
#include "core/midi/MpeChannelState.h"
#include <juce_core/juce_core.h>
#include <array>

/** What the played notes show on a display, read from the per-channel MPE table: the sounding
    pitch of every held note (note number + bend x 48 semitones) and the strongest held note's
    pressure, bend in semitones and slide. The strongest note has the largest
    max(pressure, velocity x 0.5); the first of equals wins, in channel order (2 to 16).
    Each field is one relaxed read: a reading may mix two blocks, never a torn value.
    Thread: any reader (allocation-free once `hauteurs` has room for 15 entries). */
struct NotesTenues
{
    juce::Array<float> hauteurs;
    bool noteTenue = false;
    float pression = 0.0f, bend = 0.0f, slide = 0.0f;

    /** Reads the member channels 2 to 16 (indices 1 to 15). */
    void lire (const std::array<MpeChannelState, 16>& canaux);
};
