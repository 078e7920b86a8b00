#pragma once
#include "core/dsp/Biquad.h"
#include "effects/FxEffect.h"

/** EQ (type 16, "3 bands"): a low shelf at 250 Hz, a peak (Q 0.9, 200..5000 Hz) and a high shelf
    at 5 kHz in series, each +-15 dB; the mid frequency's modulation adds hertz. A band is
    redesigned only when its values change; prepare forgets them so a new rate redesigns all three.
    Thread: see FxEffect. */
class FxEq3 final : public FxEffect
{
public:
    void prepare (double sampleRate, int maxBlock) override;
    void reset() noexcept override;
    void process (FxBlockContext& block) noexcept override;

private:
    struct Channel
    {
        Biquad low, mid, high;
        float run (float x) noexcept { return high.process (mid.process (low.process (x))); }
        void clear() noexcept { low.clearState(); mid.clearState(); high.clearState(); }
        bool finite() const noexcept;
    };
    Channel ch[2];
    float lastLow = -999.0f, lastMid = -999.0f, lastFreq = -999.0f, lastHigh = -999.0f;
};
