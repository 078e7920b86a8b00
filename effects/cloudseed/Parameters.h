#pragma once

namespace Cloudseed
{
/** The 45 parameters of a reverb, by index. */
enum Parameter
{
    LateInterpolation = 0, InputHighPassOn, InputLowPassOn, InputCrossMix, InputHighPassHz,
    InputLowPassHz, DryDb, EarlyDb, LateDb, TapsOn, TapCount, TapDecay, PreDelayMs, TapLengthMs,
    EarlyDiffusionOn, EarlyStages, EarlyDelayMs, EarlyModDepthMs, EarlyFeedback, EarlyModRateHz,
    LateTapAfterFilters, LineCount, LateDiffusionOn, LateStages, LineDelayMs, LineModDepthMs,
    LateDelayMs, LateModDepthMs, LineDecaySeconds, LineModRateHz, LateFeedback, LateModRateHz,
    LowShelfOn, HighShelfOn, LineLowPassOn, LowShelfHz, HighShelfHz, LineLowPassHz, LowShelfDb,
    HighShelfDb, SeedMix, TapSeed, EarlySeed, LineSeed, LateSeed,
    Count
};

/** A normalised value (0..1) in the unit the channels use (Hz, ms, dB, seconds, counts, seeds,
    switches as 0 or 1). An index outside 0..44 scales to 0. Thread: any. */
double ScaleParam (double value, int index) noexcept;

/** The default program: the normalised value every reverb starts from, by index. */
extern const double kDefaultProgram[Count];
} // namespace Cloudseed
