#pragma once
#include "core/midi/MicrotonalTuning.h"
#include "engines/common/LegatoVoice.h"
#include "engines/common/PerVoiceFx.h"
#include "engines/synth/VoiceDrift.h"
#include "engines/synth/VoiceFilterChain.h"
#include "engines/synth/VoiceGlide.h"
#include "engines/synth/VoiceMod.h"
#include "engines/synth/VoiceSources.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

struct MoogParams;
struct PerVoiceFxParams;

/** A synth layer's per-block inputs, shared by all its voices (null / 0 when absent): the layer
    refills one record each block instead of telling every voice. */
struct MoogBlockInputs
{
    const float* fmSamples = nullptr;
    int fmLength = 0;
    const float* noiseLeft = nullptr;
    const float* noiseRight = nullptr;
    int noiseLength = 0;
    int noiseOffset = 0;   ///< position in the layer's block of the noise block's first sample
};

/** One voice of a synth layer: one MPE note at a time, with its envelopes, modulation, pitch
    (tuning, glide (VoiceGlide), drift (VoiceDrift), FM), pressure response, sound sources, filter chain, per-voice filter
    and drive, output gain, pan and retrigger crossfade.
    Thread: audio (the layer's synthesiser calls it); construction on the message thread. */
class MoogVoice : public juce::MPESynthesiserVoice, public LegatoVoice
{
public:
    MoogVoice();
    ~MoogVoice() override = default;

    /** Set once by the layer at construction. Thread: message. */
    void setPointers (MoogParams* params, const PerVoiceFxParams* fxParams, const std::atomic<float>* modWheel) noexcept;
    /** Seeds the voice's random generator (drift, noise), so a render from the same start repeats
        sample for sample. Thread: message, while the audio thread does not use the voice. */
    void seedRandom (juce::int64 seed) noexcept { voiceRandom.setSeed (seed); }

    /** The tuning in use, or null for equal temperament. Thread: any (a pointer store; the
        tuning's deviations are read one relaxed entry at a time). */
    void setMicrotonalTuning (const MicrotonalTuning* t) noexcept { tuning.store (t, std::memory_order_release); }

    /** The layer's per-block input record, read by the voice at each block (null: none). Set
        once by the layer at construction. Thread: message. */
    void setBlockInputs (const MoogBlockInputs* inputs) noexcept;

    /** A new note was stored in the voice: crossfade, envelopes, filters, phases, glide,
        pressure and gain start. Thread: audio. */
    void noteStarted() override;
    /** Release (with tail-off) or stop at once. Thread: audio. */
    void noteStopped (bool allowTailOff) override;
    /** Expression changes are read again each block, so these do nothing. Thread: audio. */
    void notePressureChanged() override {}
    void notePitchbendChanged() override {}
    void noteTimbreChanged() override {}
    void noteKeyStateChanged() override {}
    /** Adds numSamples of the voice to channels 0 and 1 from startSample on. Thread: audio. */
    void renderNextBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) override;
    using juce::MPESynthesiserVoice::renderNextBlock;
    /** Rate of the envelopes, filters and smoothers (ignored when not above 0). Thread: message
        while stopped, or audio. */
    void setCurrentSampleRate (double sampleRate) override;

    /** Legato change: the note is replaced, pressure and timbre keep decaying floors, pitch
        glides; envelopes, phases and filters continue. Thread: audio. */
    void retargetLegato (juce::MPENote newNote) override;
    /** VCA gain of the last rendered sample. Thread: audio. */
    float getCurrentAmplitude() const override { return amplitude; }

    /** Frequency of the current note without bend (Hz). Thread: audio (tests read it between blocks). */
    float getNoteHz() const noexcept { return noteHz; }
    /** The glide ratio of the current block (1 when not gliding). Thread: audio. */
    float getGlideRatio() const noexcept { return glide.ratio; }
    /** The shaped pressure 0..1. Thread: audio. */
    float getShapedPressure() const noexcept { return shapedPressure; }

private:
    friend struct VoiceReference;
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
    void applyEnvelopeSettings() noexcept;
    void setupBlock (int startSample, int numSamples, NoteSources& src) noexcept;

    MoogParams* params = nullptr;
    const PerVoiceFxParams* fxParams = nullptr;
    const std::atomic<float>* modWheel = nullptr;
    std::atomic<const MicrotonalTuning*> tuning { nullptr };

    ModSlew slews[VoiceModBlock::numSlewed];
    VoiceModBlock mod;
    float pressCoef = 1.0f, pressMs = -1.0f;
    double pressRate = -1.0;

    const MoogBlockInputs* blockInputs = nullptr;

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
    VoiceDrift drift;
    juce::LinearSmoothedValue<float> gainSmooth;
    float gainTarget = 0.0f;
    VoiceGlide glide;
    float noteHz = 440.0f;
    float panL = 1.0f, panR = 1.0f;
    double baseStep = 0.0;
    double blockNoteHz = 0.0;
    float fmDepth = 0.0f;
    int fmMode = -1;   ///< -1 off, else the FM source of the block
};
