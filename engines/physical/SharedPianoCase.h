#pragma once
#include "engines/physical/PianoCaseResonances.h"
#include <juce_audio_basics/juce_audio_basics.h>

struct ContexteVoix;

namespace Physique
{
/** The acoustic piano's case resonances, one set for all the engine's voices: dry left, dry
    right, send left and send right. The voices add their case excitations into the set's four
    lanes over a block; the set then sounds them into the engine's output and send.
    Thread: prepare on the message thread (allocates); the rest on the audio thread. */
class SharedPianoCase
{
public:
    /** Sizes the excitation lanes for blocks up to `longueur` samples and the resonances for the
        rate. Thread: message. */
    void prepare (float sampleRate, int longueur);
    /** Stops every resonance at once. */
    void rest() noexcept;
    /** Offers the voices the case for a block of n samples through the record's `caisse` lanes
        (cleared first) when every voice's output goes straight to the engine's (no per-voice
        filter or level); else leaves them null. */
    void open (ContexteVoix& contexte, int n, bool stereo) noexcept;
    /** Sounds the resonances over the voices' excitations: adds them to g and d and to the send
        (a null output lets its resonance rest). */
    void sound (float* g, float* d, float* envoiG, float* envoiD, int n) noexcept;

private:
    PianoCaseResonances resonances[4];
    juce::AudioBuffer<float> excitations;
};
} // namespace Physique
