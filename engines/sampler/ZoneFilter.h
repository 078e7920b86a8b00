#pragma once
#include "engines/sampler/SF2Zone.h"
#include "engines/sampler/SamplerKernels.h"

/** A zone's resonant low-pass, as SoundFont banks voice it: the zone's cutoff, moved by its
    modulation envelope, with the zone's resonance; the level is lowered by half the resonance
    peak's height in dB, so a resonant zone keeps its loudness. The modulation LFO moves the
    cutoff while the note plays. It takes the place of the voice's fixed
    anti-alias low-pass and never opens above it. Coefficients are made again when the cutoff
    moves by a cent or more. Thread: audio (no allocation). */
class ZoneFilter
{
public:
    /** Ready for a note at `rate`, with `highestHz` the cutoff never passed. */
    void start (const SF2Zone& z, double rate, float highestHz) noexcept;
    /** The zone's low-pass does something (else the voice keeps its anti-alias filter). */
    bool isOn() const noexcept { return on; }
    /** The zone's level under its resonance (1 without). */
    float gain() const noexcept { return level; }
    /** Filters count frames of x into y (apart), `seconds` after the note started; `released` is
        the release's time after the start, negative while the key is held; `lfoCents` what the
        modulation LFO adds to the cutoff now. */
    void run (const SF2Zone& z, double seconds, double released, float lfoCents, const float* x, float* y, int count,
              float* state) noexcept
    {
        prepare (z, seconds, released, lfoCents);
        filter (x, y, count, state);
    }
    /** run in two halves: the coefficients for that moment (made again when the cutoff moved by a
        cent or more), then the frames. A voice makes the coefficients before it reads the zone's
        frames, so that the processor works on both at once. */
    void prepare (const SF2Zone& z, double seconds, double released, float lfoCents) noexcept;
    void filter (const float* x, float* y, int count, float* state) const noexcept
    {
        SamplerKernels::antiAlias (block, x, y, count, state);
    }
    /** The modulation envelope's value 0..1 at `seconds` after the start (`released` as in run). */
    static float modEnvelope (const SF2Zone& z, double seconds, double released) noexcept;
    /** The cutoff in cents at that time (without the LFO). */
    static float cutoffCents (const SF2Zone& z, double seconds, double released) noexcept;
    /** A triangle LFO's value -1..1 at `seconds` after the note started: 0 until `delay` has
        passed, then rising first, `hz` cycles a second. */
    static float triangle (double seconds, float delay, float hz) noexcept;

private:
    SamplerKernels::AntiAliasBlock block;
    bool on = false;
    float k = 1.4142135f, level = 1.0f, madeFor = -1.0e9f, highest = 20000.0f, sampleRate = 48000.0f;
};
