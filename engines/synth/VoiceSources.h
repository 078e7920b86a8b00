#pragma once
#include "engines/synth/ColouredNoise.h"
#include "engines/synth/SynthLimits.h"
#include "engines/synth/VoiceMod.h"
#include <juce_core/juce_core.h>

struct MoogParams;
struct NoiseSample;
class Wavetable;

/** The sound sources of one synth voice: oscillators 1 and 2 (shapes or wavetables) with up to
    seven unison copies, the sub oscillator and the noise (shared block, recording or generated)
    with its own filter. Thread: audio (owned by one voice). */
class VoiceSources
{
public:
    /** Per-render-call inputs from the voice. */
    struct BlockInputs
    {
        const MoogParams* params = nullptr;
        const VoiceModBlock* mod = nullptr;
        double baseStep = 0.0;          ///< cycles per sample of oscillator 1 (no FM)
        double sampleRate = 44100.0;
        int numSamples = 0;
        int note = 60;
        const float* sharedLeft = nullptr;   ///< the layer's shared noise block, or null
        const float* sharedRight = nullptr;
        int sharedLength = 0;
        int sharedOffset = 0;           ///< block position of the shared block's first sample
    };

    /** Note start: random phases for both oscillators, sub phase 0, first-block flags set. Thread: audio. */
    void startNote (juce::Random& rng) noexcept;

    /** Block set-up (mip levels, ratios, ramp targets and steps, noise recording). Thread: audio. */
    void setupBlock (const BlockInputs& in, juce::Random& rng) noexcept;

    /** Oscillator 2 of unison voice 0 at its current phase (FM source 1). Thread: audio. */
    float osc2Voice0 (juce::Random& rng) const noexcept;

    /** Advances the position and level ramps by one sample. Thread: audio. */
    void advanceRamps() noexcept;

    /** One sample of the sources at step `s`: the mix (times the mix normaliser) and the noise
        held back for the direct output. `index` is the sample's position in the layer's block
        (the voice's start sample plus its offset), which is where the shared block is read.
        Thread: audio. */
    void renderSample (int index, double s, juce::Random& rng, float& mixL, float& mixR,
                       float& directL, float& directR) noexcept;

    /** End of block: ramps that had time to finish are snapped to their targets. Thread: audio. */
    void endBlock (int numSamples, double sampleRate) noexcept;

    bool osc2Active = false;
    int mip1 = 0, mip2 = 0;
    double osc2Ratio = 1.0, subRatio = 0.5, noiseRatio = 1.0;
    /** Current mix normaliser and unison count. Thread: audio. */
    float mixNorm() const noexcept { return ramps[rMixNorm].current; }
    int unisonCount() const noexcept { return numUnison; }

    double osc1Phase[synthlimits::maxUnison] {};
    double osc2Phase[synthlimits::maxUnison] {};
    double subPhase = 0.0;

    /** Mip level for a step s (cycles per sample) and a warp factor w. Thread: any. */
    static int mipLevelFor (double step, double warpFactor) noexcept;

private:
    struct Ramp { float current = 0.0f, step = 0.0f, target = 0.0f; };
    enum { rOsc1L, rOsc1R, rOsc2L, rOsc2R, rSub, rNoise, rMixNorm, rWarp1, rWarp2, numRamps };

    float oscValue (int waveform, double phase, juce::Random& rng) const noexcept;
    static float subValue (int waveform, double phase) noexcept;
    float noiseSample (int index, juce::Random& rng, float& right) noexcept;

    int numUnison = 1;
    double unisonRatio[synthlimits::maxUnison] {};
    float unisonL[synthlimits::maxUnison] {}, unisonR[synthlimits::maxUnison] {};
    float unisonScale = 1.0f;

    const Wavetable* table1 = nullptr;
    const Wavetable* table2 = nullptr;
    int waveform1 = 0, waveform2 = 5, warpMode1 = 0, warpMode2 = 0;
    bool spectral = true, osc2On = false;
    Ramp pos1, pos2;
    Ramp ramps[numRamps];
    bool firstBlock = true;

    bool subOn = false;
    int subWave = 0;

    bool noiseOn = false, noiseShared = false, noiseDirect = false, noiseKeytrack = false, noiseOneShot = false;
    int noiseColour = 0;
    bool noiseFilterOn = false;
    int noiseFilterType = 0;
    float nfA1 = 0.0f, nfA2 = 0.0f, nfA3 = 0.0f, nfK = 2.0f;
    float nfIc1[2] {}, nfIc2[2] {};
    ColouredNoise colour;
    const NoiseSample* recording = nullptr;
    double noisePos = 0.0, noiseStep = 1.0;
    bool noteFresh = true, noiseFinished = false;
    const float* sharedL = nullptr;
    const float* sharedR = nullptr;
    int sharedLen = 0;
    int sharedOffset = 0;
};
