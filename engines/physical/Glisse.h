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
} // namespace Physique
