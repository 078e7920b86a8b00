#pragma once
#include "core/modulation/ModAmounts.h"

/** A sampler voice's own gain and pan, for a layer whose gain or pan moves per note: each block's
    target is the layer's value plus the note's modulation, slewed by the record's rise and fall
    times (taken at once in the note's first block), and the block ramps to it from the last
    block's value. Also the equal-power pan law the voice gives each zone. A plain value inside
    the voice. Thread: audio (one owner). */
struct NoteGainPan
{
    /** A block's starting values and steps per sample: gain, left and right pan. */
    struct Ramps
    {
        float g0 = 1.0f, gStep = 0.0f;
        float pl0 = 1.0f, pr0 = 1.0f, plStep = 0.0f, prStep = 0.0f;
        bool still() const noexcept { return gStep == 0.0f && plStep == 0.0f && prStep == 0.0f; }
    };

    float gainModSlewed = 0.0f;
    bool gainFirstBlock = true;
    float lastGain = -1.0f;
    float panModSlewed = 0.0f;
    bool panFirstBlock = true;
    float lastPanLeft = -1.0f, lastPanRight = -1.0f;

    /** A new note: no slew and no ramp yet. */
    void start() noexcept
    {
        gainFirstBlock = panFirstBlock = true;
        lastGain = -1.0f;
        lastPanLeft = lastPanRight = -1.0f;
    }
    /** The gain ramp of a block of `n` samples toward `base` plus `m` (the note's sum of `record`),
        slewed, limited to 0..1.5. */
    void gain (const ModAmounts& record, float base, float m, int n, double rate, Ramps& out) noexcept;
    /** The gain is the layer's this block. */
    void gainOff() noexcept { lastGain = -1.0f; }
    /** The pan ramp, as `gain`, toward a pan of -1..1. */
    void pan (const ModAmounts& record, float base, float m, int n, double rate, Ramps& out) noexcept;
    /** The pan is the layer's this block. */
    void panOff() noexcept
    {
        lastPanLeft = lastPanRight = -1.0f;
        panFirstBlock = true;
    }

    /** Equal-power gains of `pan` (-1..1; below -1 all left). */
    static void panGains (float pan, float& left, float& right) noexcept;
    /** `m` slewed from `state` over a block of `n` samples by the record's rise or fall time;
        the first block takes it at once. */
    static float slewOnce (const ModAmounts& r, float m, float& state, bool& first, int n, double rate) noexcept;
};
