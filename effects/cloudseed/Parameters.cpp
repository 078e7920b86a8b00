/*
 * Turns normalised control values into the units the reverb runs on, and holds the starting
 * program in normalised form. A program entry therefore goes through ScaleParam before it reaches
 * ReverbChannel::SetParameter, which works in scaled values. The mapping keeps no state and does
 * not clamp its input, so callers keep values within 0..1.
 */
#include "effects/cloudseed/Parameters.h"
#include <cmath>

namespace Cloudseed
{
// Matched to the enum by position alone, so a new parameter needs its entry at the same place in
// both. The header's extern declaration gives this const array external linkage.
const double kDefaultProgram[Count] = {
    1.0,   // LateInterpolation
    0.0,   // InputHighPassOn
    0.0,   // InputLowPassOn
    0.0,   // InputCrossMix
    0.0,   // InputHighPassHz
    1.0,   // InputLowPassHz
    0.0,   // DryDb
    1.0,   // EarlyDb
    1.0,   // LateDb
    0.0,   // TapsOn
    0.5,   // TapCount
    0.5,   // TapDecay
    0.0,   // PreDelayMs
    0.5,   // TapLengthMs
    1.0,   // EarlyDiffusionOn
    0.25,  // EarlyStages
    0.3,   // EarlyDelayMs
    0.2,   // EarlyModDepthMs
    0.6,   // EarlyFeedback
    0.2,   // EarlyModRateHz
    0.0,   // LateTapAfterFilters
    0.35,  // LineCount
    1.0,   // LateDiffusionOn
    0.25,  // LateStages
    0.5,   // LineDelayMs
    0.3,   // LineModDepthMs
    0.3,   // LateDelayMs
    0.15,  // LateModDepthMs
    0.4,   // LineDecaySeconds
    0.18,  // LineModRateHz
    0.6,   // LateFeedback
    0.15,  // LateModRateHz
    0.0,   // LowShelfOn
    1.0,   // HighShelfOn
    0.0,   // LineLowPassOn
    0.3,   // LowShelfHz
    0.5,   // HighShelfHz
    0.7,   // LineLowPassHz
    0.5,   // LowShelfDb
    0.4,   // HighShelfDb
    0.3,   // SeedMix
    0.1,   // TapSeed
    0.4,   // EarlySeed
    0.7,   // LineSeed
    0.9,   // LateSeed
};

namespace
{
// The exponential curves in single precision.
float resp2Oct (double v, float lo, float span, float octaves, float divisor) noexcept
{
    // The divisor has to be 2^octaves - 1, so that v = 1 lands on lo + span. HighShelfHz at 0.5
    // gives (4 - 1) / 15 = 0.2, then 0.2 * 19600 + 400 = 4320 Hz.
    return (std::pow (2.0f, octaves * (float) v) - 1.0f) / divisor * span + lo;
}
float resp2Dec (double v) noexcept { return (std::pow (10.0f, 2.0f * (float) v) - 1.0f) / 99.0f; }
double onOff (double v) noexcept { return v >= 0.5 ? 1.0 : 0.0; }
} // namespace

double ScaleParam (double v, int index) noexcept
{
    switch (index)
    {
        case LateInterpolation: case InputHighPassOn: case InputLowPassOn: case TapsOn:
        case EarlyDiffusionOn: case LateTapAfterFilters: case LateDiffusionOn:
        case LowShelfOn: case HighShelfOn: case LineLowPassOn:
            return onOff (v);
        case InputCrossMix: case TapDecay: case EarlyFeedback: case LateFeedback: case SeedMix:
            return v;
        case InputHighPassHz: return resp2Oct (v, 20.0f, 980.0f, 4.0f, 15.0f);
        case InputLowPassHz: case HighShelfHz: case LineLowPassHz:
            return resp2Oct (v, 400.0f, 19600.0f, 4.0f, 15.0f);
        case LowShelfHz: return resp2Oct (v, 20.0f, 980.0f, 3.0f, 7.0f);
        // The bottom of the range, -30 dB, is the level ReverbChannel turns into a gain of exactly
        // 0.
        case DryDb: case EarlyDb: case LateDb: return 30.0 * v - 30.0;
        case TapCount: return (double) (int) (255.0 * v + 1.0);
        case PreDelayMs: return (std::pow (10.0f, (float) v) - 1.0f) / 9.0f * 500.0f;
        case TapLengthMs: return 990.0 * v + 10.0;
        // A factor just under 12 keeps v = 1 at 12 after truncation (12.999); LineCount at 0.35
        // gives 5.19965, so 5 lines.
        case EarlyStages: case LineCount: return (double) (int) (11.999 * v + 1.0);
        case LateStages: return (double) (int) (7.999 * v + 1.0);
        case EarlyDelayMs: case LateDelayMs: return 90.0 * v + 10.0;
        case EarlyModDepthMs: case LineModDepthMs: case LateModDepthMs: return 2.5 * v;
        case EarlyModRateHz: case LineModRateHz: case LateModRateHz: return resp2Dec (v) * 5.0f;
        case LineDelayMs: return resp2Dec (v) * 980.0f + 20.0f;
        // Runs from 0.05 s to 60 s; the default 0.4 gives about 0.94 s.
        case LineDecaySeconds: return (std::pow (10.0f, 3.0f * (float) v) - 1.0f) / 999.0f * 59.95f + 0.05f;
        case LowShelfDb: case HighShelfDb: return 20.0 * v - 20.0;
        case TapSeed: case EarlySeed: case LineSeed: case LateSeed: return (double) (int) (999.999 * v);
        default: return 0.0;
    }
}
} // namespace Cloudseed
