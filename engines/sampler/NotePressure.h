#pragma once
#include <algorithm>
#include <cmath>

/** The pressure level of a sampler voice: the note's pressure shaped by the layer's threshold
    and curve, smoothed sample by sample toward its target, and a peak that falls over 250 ms so
    that a release keeps the loudest recent level. A note that has seen no pressure plays at full
    level. A plain value inside the voice. Thread: audio (one owner). */
struct NotePressure
{
    float smoothCoef = 0.0f, smoothMs = -1.0f, smoothRate = -1.0f;
    float level = 0.0f;
    float peak = 0.0f;
    bool seen = false;

    /** Pressure `p` (0..1) over threshold `thr`, to the power `curve`; 0 at or below it. */
    static float shaped (float p, float thr, float curve) noexcept
    {
        return p <= thr ? 0.0f : std::pow (std::clamp ((p - thr) / std::max (1.0f - thr, 0.001f), 0.0f, 1.0f), curve);
    }
    /** A note starting with pressure `p`: the level and peak start at its shaped value. */
    void start (float p, float thr, float curve) noexcept
    {
        seen = p > 0.0f;
        const float g = p > 0.0f ? shaped (p, thr, curve) : 1.0f;
        level = peak = g;
    }
    /** The smoothing time in ms at `rate`; the coefficient is made again only when either changes. */
    void smoothOver (float ms, double rate) noexcept
    {
        if (ms != smoothMs || (float) rate != smoothRate)
        {
            smoothCoef = 1.0f - (float) std::exp (-1000.0 / ((double) ms * rate));
            smoothMs = ms;
            smoothRate = (float) rate;
        }
    }
    /** The peak falls over a block of `n` samples, no lower than the target `q`. */
    void fall (float q, int n, double rate) noexcept { peak = std::max (peak - (float) n / (0.25f * (float) rate), q); }
    /** One sample's level toward `target`. */
    float next (float target) noexcept
    {
        level += (target - level) * smoothCoef;
        return level;
    }
};
