#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <cstdint>

struct SamplerPlaySet;

/** The triggers of a sampler layer's release zones: a copy of a block's MIDI in which each
    note-off of a key under a release zone is followed by a note-on of that key, the key marked in
    the layer's `releasePending` for the zone choice. The copy's buffer is sized when made and in
    prepare, never on the audio thread; a block whose events would not fit plays as it came.
    Thread: audio (prepare: message, audio stopped). */
class ReleaseTriggers
{
public:
    ReleaseTriggers();

    /** Sizes the copy's buffer again. Thread: message, audio stopped. Allocates. */
    void prepare();

    /** The MIDI the voices play: `midi` itself when `set` has no release zone or the block's
        events would not fit, else the copy with the triggers (`pending` cleared, then marked). */
    const juce::MidiBuffer& add (const juce::MidiBuffer& midi, const SamplerPlaySet& set, std::array<uint8_t, 128>& pending);

private:
    juce::MidiBuffer copy;
    int capacity = 0;
};
