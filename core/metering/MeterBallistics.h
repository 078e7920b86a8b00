#pragma once
#include <algorithm>
#include <cmath>

/** The falling bar and peak-hold mark of one meter read at a steady tick, in dB. A reading at or
    above the bar sets the bar to it (silence is no reading: a bar resting at the floor does not
    pull the hold down with it); otherwise the bar falls `fallDb` a tick. The hold follows the
    bar's rises (or, with `holdKeepsHighest`, any reading at or above the hold, so a lower peak
    never pulls it down); `holdLength` ticks after the last such reading it falls `holdFallDb` a
    tick. Both rest at -70 dB. The defaults are the mixer strips' motion. Thread: the one reader's. */
struct MeterBallistics
{
    static constexpr float floorDb = -70.0f;

    /** How the bar and the hold move. */
    struct Motion
    {
        float fallDb = 1.5f;
        int holdLength = 60;
        float holdFallDb = 0.3f;
        bool holdKeepsHighest = false;
    };

    Motion motion;
    float level = floorDb;
    float hold = floorDb;
    int holdTicks = 0;

    /** A linear peak as dB: -70 at or below 1e-7. */
    static float toDb (float peak) noexcept { return peak > 1.0e-7f ? 20.0f * std::log10 (peak) : floorDb; }

    /** One tick with the peak taken since the last. */
    void tick (float peak) noexcept
    {
        const float db = toDb (peak);
        const bool reading = db > floorDb;
        const bool rises = reading && db >= level;
        const bool holds = motion.holdKeepsHighest ? reading && db >= hold : rises;
        level = rises ? db : std::max (floorDb, level - motion.fallDb);
        if (holds)
        {
            hold = db;
            holdTicks = 1;
        }
        else if (holdTicks++ >= motion.holdLength)
        {
            hold = std::max (floorDb, hold - motion.holdFallDb);
        }
    }
};
