/*
 * Adds live modulation to block values for the stages that work on the voice sum.
 */
#include "engines/physical/EngineLevelValues.h"
#include "engines/physical/ContexteVoix.h"
#include "core/realtime/LiveSources.h"
#include <algorithm>
#include <cmath>

float EngineLevelValues::mod (const ContexteVoix& c, int i) noexcept
{
    const float s = c.params->mods[(size_t) i].offsetWithoutKeyCurve (liveBlockSources());
    // std::clamp would let a NaN through, so value relies on this test.
    return std::isfinite (s) ? s : 0.0f;
}

float EngineLevelValues::value (const ContexteVoix& c, int i, float lo, float hi) noexcept
{
    return std::clamp (c.base[i] + mod (c, i), lo, hi);
}
