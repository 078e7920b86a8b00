#pragma once
#include "effects/beatslots/qel/StoredParametersEffect.h"

namespace qel
{
/** Tempo-synced auto-panner (parameters 192..196): an LFO whose period is a note value of the
    host tempo moves the mono sum across the field with a constant-power law.
    Thread: construction on the message thread; the rest on one thread at a time. */
class EffectSynthAutoPan final : public StoredParametersEffect<192, 5>
{
public:

    EffectSynthAutoPan();

    void getParameterDisplay (int number, char* text) override;
    void setSampleRate (float rate) override;
    void SetParameterEx (int number, float value) override;
    void processReplacing (float** in, float** out, int n, double bpm, double position, float, float rate) override;

    /** The LFO period in samples (for tests). */
    int period() const noexcept { return periodSamples; }

private:
    enum { Rate, Shape, Depth, Mix, Level };
    void UpdateRate (double bpm) noexcept;

    float sampleRate = 44100.0f;
    double tempo = 120.0;
    float phase = 0.0f;
    int periodSamples = 11025;
    float gainL = 0.7071068f, gainR = 0.7071068f, smoothing = 0.0f;
    MixPair mixTarget { 0.0f, 1.0f }, mix { 0.0f, 1.0f };
    float levelTarget = 0.99999994f, levelCurrent = 0.99999994f;
    ControlTick control;
};
} // namespace qel
