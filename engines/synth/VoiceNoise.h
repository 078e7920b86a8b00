#pragma once
#include "engines/synth/ColouredNoise.h"
#include "engines/synth/NoiseSample.h"
#include "engines/synth/VoiceMod.h"
#include <juce_core/juce_core.h>
#include <algorithm>
#include <cmath>

struct MoogParams;

/** The noise source of one synth voice: the layer's shared block, the recording (looped from a
    random point, or once from its start) or generated coloured noise, then its own state-variable
    filter. The level ramp stays with the voice's other sources, which hand its value in.
    Thread: audio (owned by one voice's sources). */
class VoiceNoise
{
public:
    /** A uniform value in [0, 1), as every draw of the voice's sources takes it. */
    static float uniform (juce::Random& r) noexcept { return std::min (r.nextFloat(), 0.99999988f); }

    /** The layer's shared noise block of this block, or null. */
    struct SharedBlock
    {
        const float* left = nullptr;
        const float* right = nullptr;
        int length = 0;
        int offset = 0;   ///< block position of the block's first sample
    };

    /** Note start: the next block starts the recording again. Thread: audio. */
    void startNote() noexcept { noteFresh = true; }

    /** Block set-up: the flags, the filter, the shared block, the tuning, the layer's current
        recording and, on a note's first block, the recording's start. Thread: audio. */
    void setupBlock (const MoogParams& p, const VoiceModBlock& mod, const SharedBlock& shared, double sampleRate,
                     int note, juce::Random& rng) noexcept;

    /** The next noise sample pair for the layer's block position `index`, times `level`, through
        the filter when it is on. Thread: audio. */
    inline void at (int index, juce::Random& rng, float level, float& nL, float& nR) noexcept;

    bool on = false;
    /** Whether the noise goes to the direct output instead of the mix. */
    bool direct = false;

private:
    friend struct VoiceReference;

    inline float sample (int index, juce::Random& rng, float& right) noexcept;

    bool noiseShared = false, noiseKeytrack = false, noiseOneShot = false;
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

inline float VoiceNoise::sample (int index, juce::Random& rng, float& right) noexcept
{
    const int k = index - sharedOffset;
    if (noiseShared && k >= 0 && k < sharedLen)
    {
        right = sharedR[k];
        return sharedL[k];
    }
    const int L = recording != nullptr ? recording->length() : 0;
    if (L > 0)
    {
        if (noiseOneShot && (noiseFinished || noisePos >= L))
        {
            noiseFinished = true;
            right = 0.0f;
            return 0.0f;
        }
        const int j = juce::jlimit (0, L - 1, (int) noisePos);
        const float f = (float) (noisePos - j);
        const int k = j + 1 < L ? j + 1 : (noiseOneShot ? j : 0);
        const float* c0 = recording->buffer.getReadPointer (0);
        const float* c1 = recording->buffer.getReadPointer (recording->buffer.getNumChannels() > 1 ? 1 : 0);
        const float left = c0[j] + f * (c0[k] - c0[j]);
        right = c1[j] + f * (c1[k] - c1[j]);
        noisePos += noiseStep;
        // A step longer than the recording still wraps into [0, L).
        if (! noiseOneShot && noisePos >= L)
            noisePos = std::fmod (noisePos, (double) L);
        return left;
    }
    const float out = colour.next (2.0f * uniform (rng) - 1.0f, noiseColour);
    right = out;
    return out;
}

inline void VoiceNoise::at (int index, juce::Random& rng, float level, float& nL, float& nR) noexcept
{
    nR = 0.0f;
    nL = sample (index, rng, nR);
    nL *= level;
    nR *= level;
    if (noiseFilterOn)
    {
        float* ch[2] = { &nL, &nR };
        for (int c = 0; c < 2; ++c)
        {
            const float x = *ch[c];
            const float e = x - nfIc2[c];
            const float band = nfA1 * nfIc1[c] + nfA2 * e;
            const float low = nfIc2[c] + nfA2 * nfIc1[c] + nfA3 * e;
            nfIc1[c] = 2.0f * band - nfIc1[c];
            nfIc2[c] = 2.0f * low - nfIc2[c];
            *ch[c] = noiseFilterType == 2 ? band : (noiseFilterType == 1 ? x - nfK * band - low : low);
        }
        if (! std::isfinite (nfIc1[0] + nfIc2[0] + nfIc1[1] + nfIc2[1]))
            nfIc1[0] = nfIc2[0] = nfIc1[1] = nfIc2[1] = 0.0f;
    }
}
