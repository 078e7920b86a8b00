#pragma once
#include "engines/synth/SynthLimits.h"
#include "engines/synth/VoiceMod.h"
#include "engines/synth/VoiceNoise.h"
#include <juce_core/juce_core.h>

struct MoogParams;
class Wavetable;

/** The sound sources of one synth voice: oscillators 1 and 2 (shapes or wavetables) with up to
    seven unison copies, the sub oscillator and the noise (VoiceNoise: shared block, recording or
    generated, with its own filter), and the level ramps of them all. Thread: audio (owned by one
    voice). */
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

    /** The block's frequency modulation: -1 none, 0 the sampler layer's samples (read at the
        voice's position in the layer's block), 1 oscillator 2 of unison voice 0, 2 noise; the
        depth in octaves per unit. */
    struct FmInput
    {
        int mode = -1;
        const float* samples = nullptr;
        int length = 0;
        float depthOct = 0.0f;
    };

    /** n samples of the sources from the layer's block position `index` on: per sample the ramps
        move, the step is `baseStep` (times the FM ratio), then the mix (times the mix normaliser)
        goes to mixL/R and the noise held back for the direct output to directL/R.
        Thread: audio. */
    void renderBlock (int index, int n, double baseStep, const FmInput& fm, juce::Random& rng,
                      float* mixL, float* mixR, float* directL, float* directR) noexcept;

    /** End of block: ramps that had time to finish are snapped to their targets. Thread: audio. */
    void endBlock (int numSamples, double sampleRate) noexcept;

    bool osc2Active = false;
    int mip1 = 0, mip2 = 0;
    double osc2Ratio = 1.0, subRatio = 0.5;
    /** Current mix normaliser and unison count. Thread: audio. */
    float mixNorm() const noexcept { return ramps[rMixNorm].current; }
    int unisonCount() const noexcept { return numUnison; }

    double osc1Phase[synthlimits::maxUnison] {};
    double osc2Phase[synthlimits::maxUnison] {};
    double subPhase = 0.0;

    /** Mip level for a step s (cycles per sample) and a warp factor w. Thread: any. */
    static int mipLevelFor (double step, double warpFactor) noexcept;

private:
    friend struct VoiceReference;
    struct Ramp { float current = 0.0f, step = 0.0f, target = 0.0f; };
    enum { rOsc1L, rOsc1R, rOsc2L, rOsc2R, rSub, rNoise, rMixNorm, rWarp1, rWarp2, numRamps };

    inline void advanceRamps() noexcept;
    inline float osc2Voice0 (juce::Random& rng) const noexcept;
    inline void renderSample (int index, double s, juce::Random& rng, float& mixL, float& mixR,
                              float& directL, float& directR) noexcept;
    bool drawsPerOscillatorSample() const noexcept;
    void renderSteady (int index, int n, double step, juce::Random& rng, float* mixL, float* mixR,
                       float* directL, float* directR) noexcept;
    float oscValue (int waveform, double phase, juce::Random& rng) const noexcept;
    static float subValue (int waveform, double phase) noexcept;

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
    bool rampsMoving = false;   ///< a ramp of the block has a step

    bool subOn = false;
    int subWave = 0;

    VoiceNoise noise;
};
