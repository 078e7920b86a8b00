#pragma once
#include "effects/beatslots/qel/StoredParametersEffect.h"

namespace qel
{
/** Stereo feedback delay (parameters 176..187): a free time of 50 ms..2.5 s or a whole or
    fractional number of sixteenths of the host tempo, ping-pong, a band-limiting filter on the
    echoes, dry/wet, pan and level. Two lines of 2^20 samples, allocated when built.
    Thread: construction on the message thread; the rest on one thread at a time. */
class EffectSynthDelay final : public StoredParametersEffect<176, 12>
{
public:
    static constexpr int kLineLength = 1 << 20;

    EffectSynthDelay();

    void getParameterDisplay (int number, char* text) override;
    void setSampleRate (float rate) override;
    void SetParameterEx (int number, float value) override;
    void processReplacing (float** in, float** out, int n, double bpm, double position, float, float) override;
    void Vider() override;

    /** The delay time the effect glides toward, in samples (for tests). */
    float targetDelay() const noexcept { return delayTarget; }

private:
    enum { Time, Step, Sync, Feedback, Ping, Filter, LowCut, HiCut, DryWet, Pan, Mono, Level };
    void updateTarget() noexcept;
    void UpdateValues() noexcept;

    float sampleRate = 44100.0f;
    double tempo = 120.0;
    ZeroedFloats lines { 2 * (size_t) kLineLength };   // left line, then right line
    bool clearRequest = false;
    int writePos = 0;
    float delayTarget = 0.0f, delayCurrent = 0.0f;
    float fbTarget = 0.0001f, fbCurrent = 0.0001f;
    float hpTarget = 0.0f, hpCurrent = 0.0f, lpTarget = 0.0f, lpCurrent = 0.0f;   // pole g of each pair
    float lpL = 0.0f, lpR = 0.0f, hpL = 0.0f, hpR = 0.0f;
    MixPair mix;
    float outL = 1.0f, outR = 1.0f;
    float level = 1.0f;
    ControlTick control;
};
} // namespace qel
