#pragma once
#include "core/dsp/Biquad.h"
#include "effects/FxEffect.h"
#include <array>

/** Multiband (type 14, "3 bands"): splits at 232 Hz and 2540 Hz into bands that sum back to the
    input, and pushes each band's level toward -20 dBFS by (5/6) x depth of its distance (up and
    down, 6:1 at full depth). Below a floor of -60 dBFS the upward gain fades out over 20 dB, so
    silence and low noise are not raised by tens of decibels, and an upward gain never lifts a
    band sample above the pivot, so the detector's lag at an onset cannot make a burst. Thread: see FxEffect. */
class FxMultiband final : public FxEffect
{
public:
    static constexpr float floorDbfs = -60.0f;
    static constexpr float fadeDb = 20.0f;

    /** Crossovers pass-through until the first block designs them. Thread: message. */
    FxMultiband();
    void reset() noexcept override;
    void process (FxBlockContext& block) noexcept override;

    /** Gain in dB applied to a band whose detector sits at envelope e, at depth 0..1. Thread: any. */
    static float bandGainDb (float envelope, float depth) noexcept;

    /** The linear gain for a band sample of level |x|: the gain of gainDb, except that an upward
        gain never lifts the sample above the pivot. Thread: any. */
    static float boundedGain (float gainDb, float sampleLevel) noexcept;

    static constexpr float pivot = 0.1f;   ///< -20 dBFS

private:
    struct Channel
    {
        Biquad low, mid;
        std::array<float, 3> env {};
    };
    std::array<Channel, 2> channels;
    double crossoverRate = -1.0;
};
