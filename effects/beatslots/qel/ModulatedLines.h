#pragma once
#include "effects/beatslots/qel/EzmarPluginClass.h"

namespace qel
{
/** The design shared by the chorus and the flanger: a stereo pair of delay lines read by one
    triangle LFO, the left tap stretched and the right tap shrunk by 2^(lfo x depth), with
    Catmull-Rom interpolation, dry/wet and level. The flanger adds feedback and clamps its taps.
    Thread: construction on the message thread; the rest on one thread at a time. */
class ModulatedLines : public EzmarPluginClass
{
public:
    float getParameter (int number) override;
    void getParameterDisplay (int number, char* text) override;
    void setSampleRate (float rate) override;
    juce::MemoryBlock getChunk() override;
    int setChunk (const void* data, int size) override;
    void SetParameterEx (int number, float value) override;
    void processReplacing (float** in, float** out, int n, double bpm, double position, float, float) override;

protected:
    /** lineLength a power of two; timeBase 600 (chorus) or 40 (flanger); feedback only in the flanger. */
    ModulatedLines (int firstNumber, int lineLength, double timeBase, bool withFeedback);

private:
    enum { Time, Rate, Depth, Feedback, DirEff, Level, NumSlots };
    int slotOf (int number) const noexcept;
    void UpdateValues() noexcept;
    float baseDelayFor (float v) const noexcept;

    const int first, length;
    const double timeBase;
    const bool feedback;
    float p[NumSlots] { 0.5f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f };
    float sampleRate = 44100.0f;
    ZeroedFloats lines;   // left line, then right line
    float* const lineL;
    float* const lineR;
    int writePos = 0;
    float baseTarget = 0.0f, baseCurrent = 0.0f;
    float lfo = 0.0f, step = 0.0f, stepSize = 0.0f;
    float depthTarget = 0.5f, depthCurrent = 0.5f;
    float fbTarget = 0.0f, fbCurrent = 0.0f;
    MixPair mix;
    float levelTarget = 1.0f, levelCurrent = 1.0f;
    ControlTick control;
};

/** The chorus (parameters 144..148): 0.5..300 ms, lines of 131,072 samples, no feedback. */
class EffectSynthChorus final : public ModulatedLines
{
public:
    static constexpr int kFirst = 144, kCount = 5;
    EffectSynthChorus() : ModulatedLines (kFirst, 131072, 600.0, false) {}
};

/** The flanger (parameters 160..165): 0.5..20 ms, lines of 8,192 samples, feedback. */
class EffectSynthFlanger final : public ModulatedLines
{
public:
    static constexpr int kFirst = 160, kCount = 6;
    EffectSynthFlanger() : ModulatedLines (kFirst, 8192, 40.0, true) {}
};
} // namespace qel
