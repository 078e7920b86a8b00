#pragma once
#include "effects/beatslots/qel/StoredParametersEffect.h"
#include <array>

namespace qel
{
/** Algorithmic stereo reverb (parameters 192..199): a pre-delay, a one-pole low cut on the
    reverb input, eight damped feedback combs and four all-passes per channel at fixed lengths, an
    early term taken from the comb sum, dry/wet and level.
    Thread: construction on the message thread; the rest on one thread at a time. */
class EffectSynthReverb final : public StoredParametersEffect<192, 8>
{
public:
    static constexpr int kCombs = 8, kAllpasses = 4, kPreDelayLength = 65536;

    EffectSynthReverb();

    void getParameterDisplay (int number, char* text) override;
    void setSampleRate (float rate) override;
    void SetParameterEx (int number, float value) override;
    void processReplacing (float** in, float** out, int n, double bpm, double position, float, float) override;
    void Vider() override;

private:
    enum { PreDelay, Size, HiDamp, LowCut, Early, DirEff, Level, Mono };

    static constexpr int kCombRoom = 8192, kAllpassRoom = 4096;
    static constexpr size_t kChannelFloats = (size_t) (kCombs * kCombRoom + kAllpasses * kAllpassRoom + kPreDelayLength);

    struct Comb
    {
        float* line = nullptr;
        int length = 0, pos = 0;
        float store = 0.0f;
    };
    struct Allpass
    {
        float* line = nullptr;
        int length = 0, pos = 0;
    };
    struct Channel
    {
        std::array<Comb, kCombs> combs;
        std::array<Allpass, kAllpasses> allpasses;
        float* pre = nullptr;
        float hp = 0.0f;
    };

    float sampleRate = 44100.0f;
    ZeroedFloats memory { 2 * kChannelFloats };   // every line of both channels
    std::array<Channel, 2> ch;
    int prePos = 0;
    float preTarget = 0.0f, preCurrent = 0.0f;
    float fbTarget = 0.68f, fbCurrent = 0.68f;
    float dampTarget = 0.0f, dampCurrent = 0.0f;
    float earlyTarget = 0.0f, earlyCurrent = 0.0f;
    float hpTarget = 0.0f, hpCurrent = 0.0f;
    MixPair mix;
    float levelTarget = 1.0f, levelCurrent = 1.0f;
    ControlTick control;
};
} // namespace qel
