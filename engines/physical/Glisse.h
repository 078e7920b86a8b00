#pragma once
#include <cmath>

namespace Physique
{
/** The glide of a mono note from the previous pitch fp to f: with both above 1 Hz and a glide
    time above `seuilMs`, the ratio starts at fp / f and its step (octaves per 32 samples) makes
    it arrive after `glideMs`; otherwise the ratio is 1 (the pitch jumps). */
inline void reglerGlisse (float fp, float f, float glideMs, float seuilMs, float sampleRate, float& rapport, float& pas) noexcept
{
    if (f > 1.0f && fp > 1.0f && glideMs > seuilMs)
    {
        rapport = fp / f;
        pas = std::abs (std::log2 (rapport)) * 32.0f / (glideMs * 0.001f * sampleRate);
    }
    else
        rapport = 1.0f;
}

/** One control step of a glide: log2 of the ratio moves towards 0 by `pas` octaves and stops there
    (a ratio that is not a number ends the glide). Returns the new log2 of the ratio. */
inline float avancerGlisse (float& rapport, float pas) noexcept
{
    if (rapport == 1.0f)
        return 0.0f;
    float g = std::log2 (rapport);
    const float avant = g;
    g = g > 0.0f ? g - pas : g + pas;
    if (g == 0.0f || (avant > 0.0f) != (g > 0.0f) || ! std::isfinite (g))
        g = 0.0f;
    rapport = std::exp2 (g);
    return g;
}
} // namespace Physique
