#pragma once

/** The glide of one synth voice: a pitch ratio that moves from the last note's frequency to the
    new note's in equal steps per sample over the glide time, and advances by whole blocks.
    Thread: audio (owned by one voice). */
class VoiceGlide
{
public:
    /** Starts a glide from `fromHz` to MIDI note `note` over `glideMs` (none at 0.5 ms or less,
        without a previous note or without a rate). Thread: audio. */
    void start (float fromHz, int note, float glideMs, double sampleRate) noexcept;
    /** Moves the ratio over a block of n samples; at the end it is the target. Thread: audio. */
    void advance (int n) noexcept;

    /** The ratio of the current block (1 when not gliding). */
    float ratio = 1.0f;

private:
    float target = 1.0f, step = 1.0f;
    int left = 0;
};
