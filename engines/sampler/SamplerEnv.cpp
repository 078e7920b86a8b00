/*
 * Measures every zone's envelope against the first zone's; on a mismatch only the switch is
 * cleared and the stored stage values stay as they were.
 */
#include "engines/sampler/SamplerEnv.h"
#include <algorithm>
#include <cmath>

void SamplerEnv::adoptZones (const std::vector<SF2Zone>& zones)
{
    if (zones.empty()) return;
    auto level = [] (const SF2Zone& z) {
        if (z.sustain >= 144.0f) return 0.0f;
        // `sustain` is an attenuation in dB: 20 gives 0.1, and a negative value is capped at 1.
        if (z.sustain < 100.0f) return std::min (1.0f, std::pow (10.0f, -z.sustain / 20.0f));
        return 0.0f;
    };
    const auto& ref = zones.front();
    const float refLevel = level (ref);
    auto near = [] (float v, float r) { return std::abs (v - r) <= std::abs (r) * 0.01f + 0.001f; };
    bool same = true;
    for (const auto& z : zones)
        same = same && near (z.attack, ref.attack) && near (z.hold, ref.hold) && near (z.decay, ref.decay)
               && near (z.release, ref.release) && std::abs (level (z) - refLevel) <= 0.01f;
    if (same)
    {
        hold = ref.hold;
        attack = std::max (ref.attack, 0.001f);
        decay = std::max (ref.decay, 0.001f);
        sustain = refLevel;
        release = std::max (ref.release, 0.001f);
        // Stored last, so a thread that sees the switch turn on finds the new stages.
        enabled = true;
    }
    else
        enabled = false;
}
