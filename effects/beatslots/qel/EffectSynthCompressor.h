#pragma once
#include "effects/beatslots/qel/StoredParametersEffect.h"
#include <array>

namespace qel
{
/** Look-ahead lines of the compressor and the limiter: 5 ms at 384 kHz fit. */
constexpr int kLookAheadLength = 2048;

/** Stereo-linked RMS compressor (parameters 232..238): soft knee, look-ahead and automatic
    make-up gain. Thread: construction on the message thread; the rest on one thread at a time. */
class EffectSynthCompressor final : public StoredParametersEffect<232, 7>
{
public:

    EffectSynthCompressor();

    void getParameterDisplay (int number, char* text) override;
    void setSampleRate (float rate) override;
    juce::MemoryBlock getChunk() override;
    int setChunk (const void* data, int size) override;
    void SetParameterEx (int number, float value) override;
    void processReplacing (float** in, float** out, int n, double bpm, double position, float, float) override;
    void Vider() override;

    int lookAheadSamples() const noexcept { return lookAhead; }
    float envelopeLevel() const noexcept { return envelope; }

private:
    enum { Threshold, LookAhead, Attack, Release, Level, Knee, Ratio };
    void UpdateValues() noexcept;
    void updateCoefficients() noexcept;
    void updateShape() noexcept;
    void updateMakeup() noexcept;

    // THRESHOLD starts at LEVEL's -3.4 dB: a make-up gain of 1 (see the slot table's defaults).
    float sampleRate = 44100.0f;
    std::array<float, kLookAheadLength> lineL {}, lineR {};
    int pos = 0, lookAhead = 0;
    float envelope = 0.0f;
    double sumSquares = 0.0;
    float attack = 0.0f, release = 0.0f;
    float threshTarget = 0.0f, thresh = 0.0f, ratioTarget = 1.0f, ratio = 1.0f;
    float kneeTarget = 0.0f, knee = 0.0f, kcTarget = 0.0f, kc = 0.0f, makeupTarget = 1.0f, makeup = 1.0f;
    ControlTick control;
};
} // namespace qel
