#pragma once
#include "effects/beatslots/qel/StoredParametersEffect.h"
#include <memory>

namespace qel
{
/** Tempo-synced slow-down (parameters 176..181): records the input into a loop of 1/4 to 4 bars
    and plays the last complete loop at a half, two thirds or a quarter of the speed, switching to
    the newest recording with a crossfade each time the play head wraps; a 300 Hz split can keep
    the slow-down to the lows or the highs.

    The four buffers (24 s each) are sized by setSampleRate on the message thread, as one block of
    zeroed pages that the system hands out untouched (building costs no 17 MB of writes); the audio path
    never reallocates (a different rate seen while processing only recomputes the loop, held to
    the capacity) and exchanges the record and play buffers at a loop switch instead of copying.
    Thread: construction and setSampleRate on the message thread; the rest on one thread at a time. */
class EffectSynthHalfTime final : public StoredParametersEffect<176, 6>
{
public:

    EffectSynthHalfTime();

    void getParameterDisplay (int number, char* text) override;
    void setSampleRate (float rate) override;
    void SetParameterEx (int number, float value) override;
    void processReplacing (float** in, float** out, int n, double bpm, double position, float, float rate) override;

    int loopLength() const noexcept { return length; }
    int capacity() const noexcept { return capacitySamples; }

private:
    enum { Speed, Loop, Smooth, Split, Mix, Level };
    void UpdateLoopLength (double bpm) noexcept;
    void setRateWithoutResize (float rate) noexcept;

    float sampleRate = 0.0f;
    double tempo = 120.0;
    std::unique_ptr<ZeroedFloats> memory;   // the four buffers in one block
    float *recL = nullptr, *recR = nullptr, *playL = nullptr, *playR = nullptr;
    int capacitySamples = 0, length = 1, recPos = 0;
    double playPos = 0.0;
    float playRate = 0.5f;
    float splitCoef = 0.0f, lowL = 0.0f, lowR = 0.0f;
    float savedL = 0.0f, savedR = 0.0f;
    int fadeLength = 1, fadeCount = 0;
    MixPair mixTarget, mix;
    float levelTarget = 1.0f, levelCurrent = 1.0f;
    ControlTick control;
};
} // namespace qel
