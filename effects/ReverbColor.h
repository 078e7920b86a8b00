#pragma once

/** The lo-fi colour of a Cloud Seed mode: bit depth (0 or less: off), sample-and-hold length
    (below 2: off), low-pass frequency in Hz (0 or less: off), and whether the quantiser's range
    follows the block's peak level. */
struct ReverbColorParams
{
    float bitDepth = 0.0f;
    int decimation = 1;
    float lowPassHz = 0.0f;
    bool adaptive = false;
};

/** The colour stage the Cloud Seed slot runs after its reverb: a two-pole low-pass, a
    sample-and-hold decimator and a bit-depth quantiser whose range can follow the level.
    Lives with the slot's runtime state, so it follows the slot's mode at once, before a reverb
    for the new mode is built. Thread: prepare on the message thread (or before the state is
    published); setParams and process on the audio thread (no allocation). */
class ReverbColor
{
public:
    /** Sets the rate (44100 when not above 0), clears every state and recomputes from the stored
        settings. */
    void prepare (double sampleRate) noexcept;
    /** Copies the settings and derives the coefficient, levels and hold length; the filter and
        hold states are kept. */
    void setParams (const ReverbColorParams& p) noexcept;
    /** In place; `right` may be null. Returns at once when everything is off. */
    void process (float* left, float* right, int n) noexcept;

    double rate() const noexcept { return sampleRate; }
    float coefficient() const noexcept { return coeff; }
    float levelCount() const noexcept { return levels; }
    int holdLength() const noexcept { return hold; }
    float adaptiveRange() const noexcept { return range; }

private:
    double sampleRate = 44100.0;
    ReverbColorParams settings;
    float coeff = 1.0f;
    float levels = 0.0f;
    int hold = 1;
    float lp[4] {};
    float held[2] {};
    int counter = 0;
    float range = 0.0f;
};
