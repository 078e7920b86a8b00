#pragma once
#include <algorithm>
#include <cmath>

/** The falling bar and peak-hold mark of one meter read at a steady tick: a reading at or above
    the bar sets bar and hold to it (silence is no reading: a bar resting at the floor does not
    pull the hold down with it); otherwise the bar falls 1.5 dB a tick and, 60 ticks after the
    last peak, the hold falls 0.3 dB a tick. Both rest at -70 dB. Thread: the one reader's. */
struct MeterBallistics
{
    static constexpr float floorDb = -70.0f;

    float level = floorDb;
    float hold = floorDb;
    int holdTicks = 0;

    /** A linear peak as dB: -70 at or below 1e-7. */
    static float toDb (float peak) noexcept { return peak > 1.0e-7f ? 20.0f * std::log10 (peak) : floorDb; }

    /** One tick with the peak taken since the last. */
    void tick (float peak) noexcept
    {
        const float db = toDb (peak);
        if (db > floorDb && db >= level)
        {
            level = db;
            hold = db;
            holdTicks = 1;
            return;
        }
        level = std::max (floorDb, level - 1.5f);
        const int n = holdTicks++;
        if (n >= 60)
            hold = std::max (floorDb, hold - 0.3f);
    }
};
