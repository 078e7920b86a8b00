#pragma once
#include <juce_core/juce_core.h>

/** The analog drift of one synth voice: a slow random walk towards targets drawn every 0.4 to
    1.6 s, a little fast jitter and a fixed offset per note, as cents of pitch and a cutoff factor,
    both scaled by the drift amount. Draws from the voice's own random generator, so a seeded
    voice repeats. Thread: audio (owned by one voice). */
class VoiceDrift
{
public:
    /** Note start: the note's own offset (up to +-2). Thread: audio. */
    void startNote (juce::Random& rng) noexcept;
    /** The drift of a block of n samples at amount d (0..1); none at all at 0.001 or less.
        Thread: audio. */
    void update (int n, float d, double sampleRate, juce::Random& rng) noexcept;

    /** The block's pitch offset in cents and cutoff factor. */
    float cents = 0.0f, cutoff = 1.0f;

private:
    float slow = 0.0f, target = 0.0f, noteOffset = 0.0f;
    int countdown = 0;
};
