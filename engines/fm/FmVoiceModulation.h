#pragma once
#include "engines/fm/FmContexte.h"
#include <juce_audio_basics/juce_audio_basics.h>

/** One FM voice's parameter values: the engine's block values plus the voice's own modulation
    (its note's timbre, pressure, velocity, bend and key, the mod wheel, the LFOs and envelopes),
    each sum slewed by its rise and fall times from the voice's last one, then bounded to the
    parameter's range. Thread: audio (inside its voice). */
class FmVoiceModulation
{
public:
    /** Starts at the record's block values (all zero without a record). */
    explicit FmVoiceModulation (const ContexteFm* ctx) noexcept;
    /** Evaluates every value for the next n samples of `note` at rate tauxEch (no slew when
        `initial` or n <= 0). */
    void evaluate (const ContexteFm& ctx, const juce::MPENote& note, int n, bool initial, float tauxEch) noexcept;
    /** The evaluated values, FmParams::nombre of them. */
    const float* valeurs() const noexcept { return valeursCourantes; }

private:
    float valeursCourantes[FmParams::nombre] {};
    float modPrecedente[FmParams::nombre] {};
};
