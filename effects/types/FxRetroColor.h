#pragma once
#include "core/dsp/Biquad.h"
#include "effects/FxEffect.h"
#include "effects/FxSharedState.h"
#include <cstdint>

/** Retro Color (type 21, "lo-fi"): worn tape and vinyl. Drive, bit and sample-rate reduction,
    wow, flutter, drift and random level dropouts through a short modulated delay on the slot's
    shared rings (so a slot switched from Chorus or Flanger carries on from them), vinyl noise that
    can follow the notes, low and high cuts at 12 or 24 dB per octave, a tilt or mid-peak tone,
    stereo width and an output gain that applies to the dry path too. A type change clears nothing.
    Thread: see FxEffect. */
class FxRetroColor final : public FxEffect
{
public:
    /** Works on the slot's shared rings. Thread: message. */
    explicit FxRetroColor (FxSharedState& s) : shared (s) {}
    void prepare (double sampleRate, int maxBlock) override;
    /** Clears the filters and the caches; the rings are the shared state's. The LFOs, random state,
        held samples, noise positions, follower and dropout keep their values. */
    void reset() noexcept override;
    void process (FxBlockContext& block) noexcept override;

private:
    struct Stage2
    {
        Biquad a, b;
        void clear() noexcept { a.clearState(); b.clearState(); }
        bool finite() const noexcept { return std::isfinite (a.y1 + a.y2 + b.y1 + b.y2); }
    };
    float draw() noexcept;
    void designFilters (float lowHz, bool low24, float highHz, bool high24, float tone, int toneMode, double rate) noexcept;
    void clearCaches() noexcept;

    FxSharedState& shared;
    float wowPhase = 0.0f, flutterPhase = 0.25f, drift = 0.0f;
    uint32_t random = 0x12345678u;
    float heldL = 0.0f, heldR = 0.0f, holdCounter = 0.0f;
    float follower = 1.0f;
    float noisePos[3] {};
    float dropLevel = 1.0f, dropTarget = 1.0f;
    int countdown = 0;
    Stage2 lowCut[2], highCut[2], tone[2];
    float lastLowHz = -1.0f, lastHighHz = -1.0f, lastTone = -999.0f;
    int lastLowMode = -1, lastHighMode = -1, lastToneMode = -1;
};
