#pragma once
#include "core/dsp/Biquad.h"
#include "effects/FxEffect.h"
#include <array>
#include <vector>

/** Bass Width (type 43, "lows only"): the mid signal's band between 70 Hz and `filtCutoff`
    (90..400 Hz, modulated in octaves) is decorrelated by four Schroeder allpasses and added to the
    left side and taken from the right, so the lows widen while the lowest bass stays centred. The
    dry signal is never reduced; a mono block is left unchanged. Thread: see FxEffect. */
class FxBassWidth final : public FxEffect
{
public:
    void prepare (double sampleRate, int maxBlock) override;
    void reset() noexcept override;
    void process (FxBlockContext& block) noexcept override;

private:
    Biquad highPass, lowPass;
    float lastFreq = -1.0f;
    std::array<std::vector<float>, 4> allpass;
    std::array<int, 4> writeIndex {};
};
