#pragma once
#include "engines/sampler/LegatoVoice.h"
#include "engines/sampler/PerVoiceFx.h"
#include "engines/synth/VoiceFilterChain.h"
#include "engines/synth/VoiceMod.h"
#include "engines/synth/VoiceSources.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

struct MoogParams;
struct PerVoiceFxParams;

/** One voice of a synth layer: one MPE note at a time, with its envelopes, modulation, pitch
    (tuning, glide, drift, FM), pressure response, sound sources, filter chain, per-voice filter
    and drive, output gain, pan and retrigger crossfade.
    Thread: audio (the layer's synthesiser calls it); construction on the message thread. */
class MoogVoice : public juce::MPESynthesiserVoice, public LegatoVoice
{
public:
    MoogVoice();
    ~MoogVoice() override = default;

    /** Set once by the layer at construction. Thread: message. */
    void setPointers (MoogParams* params, const PerVoiceFxParams* fxParams, const std::atomic<float>* modWheel) noexcept;

    /** 128 cents deviations of the tuning in use, or null for equal temperament. Thread: any
        (a plain pointer store; the table is read without a lock). */
    void setTuningCents (const float* cents) noexcept { tuningCents.store (cents, std::memory_order_release); }

    /** Per-block inputs from the layer (null / 0 when absent). Thread: audio. */
    void setBlockInputs (const float* fmSamples, int fmLength, const float* noiseLeft, const float* noiseRight, int noiseLength) noexcept;

    void noteStarted() override;
    void noteStopped (bool allowTailOff) override;
    void notePressureChanged() override {}
    void notePitchbendChanged() override {}
    void noteTimbreChanged() override {}
    void noteKeyStateChanged() override {}
    void renderNextBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) override;
    using juce::MPESynthesiserVoice::renderNextBlock;
    void setCurrentSampleRate (double sampleRate) override;

    void retargetLegato (juce::MPENote newNote) override;
    float getCurrentAmplitude() const override { return amplitude; }

    /** Frequency of the current note without bend (Hz). */
    float getNoteHz() const noexcept { return noteHz; }
    /** The glide ratio of the current block (1 when not gliding). */
    float getGlideRatio() const noexcept { return glideRatio; }
    /** The shaped pressure 0..1. */
    float getShapedPressure() const noexcept { return shapedPressure; }

private:
    struct ModSlew
    {
        float value = 0.0f;
        float riseMs = -1.0f, fallMs = -1.0f;
        int blockSize = -1;
        double sampleRate = -1.0;
        float riseCoef = 1.0f, fallCoef = 1.0f;
        float next (float v, float rise, float fall, int n, double sr) noexcept;
    };

    struct NoteSources
    {
        float timbre = 0.0f, pressure = 0.0f, bend = 0.0f, velocity = 1.0f, wheel = 0.0f, keyTrack = 0.0f;
        int note = 60;
    };

    NoteSources readNoteSources() const noexcept;
    void startGlide (float fromHz, int note) noexcept;
    void applyEnvelopeSettings() noexcept;
    void setupBlock (int startSample, int numSamples, NoteSources& src) noexcept;
    void updateDrift (int n, float d) noexcept;

    MoogParams* params = nullptr;
    const PerVoiceFxParams* fxParams = nullptr;
    const std::atomic<float>* modWheel = nullptr;
    std::atomic<const float*> tuningCents { nullptr };

    ModSlew slews[VoiceModBlock::numSlewed];
    VoiceModBlock mod;
    float pressCoef = 1.0f, pressMs = -1.0f;
    double pressRate = -1.0;

    const float* fmSourceSamples = nullptr;
    int fmSourceLength = 0;
    const float* sharedNoiseL = nullptr;
    const float* sharedNoiseR = nullptr;
    int sharedNoiseLength = 0;

    juce::ADSR ampEnv, filterEnv;
    VoiceFilterChain filters;
    VoiceSources sources;
    PerVoiceFx fxStages[2];

    bool firstNoteDone = false;
    float lastOutL = 0.0f, lastOutR = 0.0f;
    float declickFromL = 0.0f, declickFromR = 0.0f;
    int declickLeft = 0, declickLength = 1;
    float pressureFloor = 0.0f, timbreFloor = 0.0f;
    int floorTotal = 1, floorLeft = 0;
    float shapedPressure = 0.0f, pressureTarget = 0.0f;
    juce::Random voiceRandom;
    float amplitude = 0.0f;
    float driftSlow = 0.0f, driftTarget = 0.0f, driftNoteOffset = 0.0f, driftCents = 0.0f, driftCutoff = 1.0f;
    int driftCountdown = 0;
    juce::LinearSmoothedValue<float> gainSmooth;
    float gainTarget = 0.0f;
    float glideRatio = 1.0f, glideTarget = 1.0f, glideStep = 1.0f;
    int glideLeft = 0;
    float noteHz = 440.0f;
    float panL = 1.0f, panR = 1.0f;
    double baseStep = 0.0;
    double blockNoteHz = 0.0;
    float fmDepth = 0.0f;
    int fmMode = -1;   ///< -1 off, else the FM source of the block
};
