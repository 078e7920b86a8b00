#pragma once
#include "effects/beatslots/qel/EzmarPluginClass.h"

namespace qel
{
/** Three-band equaliser: a low shelf, a peak and a high shelf per channel (Audio EQ Cookbook).
    It has no numbered parameters: its owner writes the band fields and calls UpdateValues().
    Each section fades in after InitEQ(). Thread: one thread at a time. */
class EffectSynthEqualizer final : public EzmarPluginClass
{
public:
    struct Section
    {
        float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, a0 = 1;
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0, t = 0;
        /** |H| at angle w (radians per sample). */
        double magnitudeAt (double w) const noexcept;
    };

    EffectSynthEqualizer() { InitEQ(); }

    void setSampleRate (float rate) override;
    juce::MemoryBlock getChunk() override;
    int setChunk (const void* data, int size) override;
    void processReplacing (float** in, float** out, int n, double bpm, double position, float, float) override;

    /** Default bands (100 Hz, 500 Hz, about 2 kHz; Q 0.707; 0 dB), flat sections, memories and
        fades cleared. */
    void InitEQ() noexcept;
    /** Recomputes the six sections from the band fields and the rate (memories kept). */
    void UpdateValues() noexcept;

    float bandFreq[3] {}, bandQ[3] {}, bandGain[3] {};
    Section sections[2][3];
    float sampleRate = 44100.0f;
};
} // namespace qel
