#pragma once
#include "core/dsp/Biquad.h"
#include "effects/FxEffect.h"

/** Utility (type 22): gain (+-36 dB) and mute with a 5 ms glide, balance, phase inversion per
    side, channel routing ("CHANNEL": 0 "STEREO", 1 "LEFT", 2 "RIGHT", 3 "SWAP"), mono, width and
    bass-mono (the lows below `utBassHz`, from 45 Hz, summed to mono). It ignores the slot's mix.
    Thread: see FxEffect. */
class FxUtility final : public FxEffect
{
public:
    static constexpr const char* channelNames[4] = { "STEREO", "LEFT", "RIGHT", "SWAP" };

    void prepare (double sampleRate, int maxBlock) override;
    void reset() noexcept override;
    void process (FxBlockContext& block) noexcept override;

private:
    float gainL = 1.0f, gainR = 1.0f;
    Biquad bassL, bassR;
    float lastBassHz = -1.0f;
};
