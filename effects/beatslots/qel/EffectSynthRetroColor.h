#pragma once
#include "core/dsp/Biquad.h"
#include "effects/beatslots/qel/StoredParametersEffect.h"
#include <cstdint>
#include <vector>

namespace qel
{
/** Lo-fi colouring (parameters 176..191): saturation, bit and sample-rate crushing, a short tape
    delay whose time wobbles, random level dips, vinyl noise from the three `VinylNoise`
    recordings, 12 or 24 dB low and high cuts, a tilt or mid-peak tone, dry/wet, width and output.
    Everything that follows the parameters is derived at the start of each block.
    Thread: construction on the message thread; the rest on one thread at a time. */
class EffectSynthRetroColor final : public StoredParametersEffect<176, 16>
{
public:

    EffectSynthRetroColor();

    void getParameterDisplay (int number, char* text) override;
    void setSampleRate (float rate) override { sampleRate = rate; }
    int setChunk (const void* data, int size) override;
    void SetParameterEx (int number, float value) override;
    void processReplacing (float** in, float** out, int n, double bpm, double position, float, float rate) override;

private:
    enum { Drive, Wobble, Rate, Noise, Crush, Mix, Level, LowCut, Low24, HighCut, High24, Tone, ToneMode,
           Width, Out, Follow };
    float draw() noexcept;
    void designFilters (double rate) noexcept;

    float sampleRate = 44100.0f;
    MixPair mixTarget, mix;
    float levelTarget = 1.0f, levelCurrent = 1.0f;
    ControlTick control;
    std::vector<float> tapeL, tapeR;
    int writePos = 0;
    float wowPhase = 0.0f, flutterPhase = 0.25f, drift = 0.0f;
    uint32_t randomState = 0x12345678u;
    float holdCounter = 0.0f, heldL = 0.0f, heldR = 0.0f;
    float dipGain = 1.0f, dipTarget = 1.0f;
    int dipCountdown = 0;
    float noisePos[3] {};
    float envelope = 0.0f;
    Biquad lowCut[2][2], highCut[2][2], tone[2][2];   // [channel][stage]
    float lowKey = -1.0f, highKey = -1.0f, toneKey = -99.0f;
    int lowSlopeKey = -1, highSlopeKey = -1, toneModeKey = -1;
};
} // namespace qel
