#pragma once
#include "effects/beatslots/qel/EzmarPluginClass.h"
#include <array>

namespace qel
{
/** Distortion (parameters 128..142) in three switchable stages: a drive with three curves, a bit
    and sample-rate reducer with a DC blocker, and a resonant band-pass whose centre a tempo-synced
    LFO can sweep; then dry/wet scaled by the output level.
    Thread: construction on the message thread; the rest on one thread at a time. */
class EffectSynthOverdrive final : public EzmarPluginClass
{
public:
    static constexpr int kFirst = 128, kCount = 15;
    static constexpr int kQueueCapacity = 100;

    EffectSynthOverdrive();

    float getParameter (int number) override;
    void getParameterDisplay (int number, char* text) override;
    void setSampleRate (float rate) override;
    juce::MemoryBlock getChunk() override;
    int setChunk (const void* data, int size) override;
    void SetParameterEx (int number, float value) override;
    void processReplacing (float** in, float** out, int n, double bpm, double position, float, float) override;
    void Vider() override { phase = 0.0f; }

    /** Coefficient sets waiting for the next block (for tests). */
    int queued() const noexcept { return queueCount; }

    /** One value through the reducer's 16-bit step with `mask` (for tests). */
    static float reduce (float v, int mask) noexcept;

private:
    enum { Drive, Type, On, BitOn, Bits, Sampling, DryWet, Level, Filter, Freq, Q, Gain, SweepRate, SweepShape, SweepDepth };
    struct Coefs { float a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0; };
    Coefs design (float freq) const noexcept;
    void UpdateEQValue() noexcept;
    void UpdateLfoRate() noexcept;

    float p[kCount] { 0.5f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.0f, 0.4815352f, 0.707f, 0.0f,
                      0.33333334f, 0.0f, 0.0f };
    float sampleRate = 44100.0f;
    double tempo = 120.0;
    float drive = 31.622776f, level = 1.0f;
    float phase = 0.0f;
    int period = 1;
    float prevQ[2] {}, dc[2] {}, held[2] {};
    int holdCount = 0;
    Coefs live;
    float mem[2][4] {};   // x1, x2, y1, y2 per channel
    std::array<Coefs, kQueueCapacity> queue {};
    int queueCount = 0;
    MixPair mix;
    ControlTick control;
};
} // namespace qel
