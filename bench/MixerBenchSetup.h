#pragma once
#include "instrument/LiveReadings.h"
#include <array>

namespace mixerbench
{
/** Feeds every meter of the processor one short block at the given level (left a little louder
    than right), as the audio road does between two meter ticks. */
inline void raiseMeters (LiveReadings readings, float level)
{
    std::array<float, 64> left {}, right {};
    left.fill (level);
    right.fill (level * 0.8f);
    for (auto& m : readings.meters)
        m.processBlock (left.data(), right.data(), (int) left.size(), 1.0f);
}
} // namespace mixerbench
