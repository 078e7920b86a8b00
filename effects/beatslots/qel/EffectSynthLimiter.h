#pragma once
#include "effects/beatslots/qel/EffectSynthCompressor.h"

namespace qel
{
/** Peak limiter (parameters 224..229) that drives the input into a ceiling of 0.8 behind a
    look-ahead of up to 5 ms; the envelope follows the largest input still in the look-ahead. LOOKAHEAD, ATTACK, LEVEL and STEREO act as they are shown, each
    transparent at its default. Thread: construction on the message thread; the rest on one
    thread at a time. */
class EffectSynthLimiter final : public StoredParametersEffect<224, 6>
{
public:

    EffectSynthLimiter();

    void getParameterDisplay (int number, char* text) override;
    void setSampleRate (float rate) override;
    void SetParameterEx (int number, float value) override;
    void processReplacing (float** in, float** out, int n, double bpm, double position, float, float) override;

    int lookAheadSamples() const noexcept { return lookAhead; }

private:
    enum { Threshold, LookAhead, Attack, Release, Level, Stereo };
    void update() noexcept;

    float sampleRate = 44100.0f;
    std::array<float, kLookAheadLength> lineL {}, lineR {};
    int pos = 0, lookAhead = 110;
    float inputGain = 10.0f, outputGain = 1.0f;
    float envL = 1.0f, envR = 1.0f;
    /** The largest of the last `span` values pushed (a queue of falling values, fixed storage). */
    struct WindowMax
    {
        std::array<float, kLookAheadLength> value {};
        std::array<uint32_t, kLookAheadLength> when {};
        int head = 0, count = 0;
        float push (float a, uint32_t now, uint32_t span) noexcept;
    };
    WindowMax windowL, windowR;
    uint32_t clock = 0;
    float attack = 0.5f, release = 0.99479234f;
};
} // namespace qel
