#pragma once
#include "effects/FxEffect.h"
#include "effects/cloudseed/ReverbController.h"
#include <juce_audio_basics/juce_audio_basics.h>

/** Cloud Seed (type 12): drives a built reverb from the slot's SIZE, DECAY, MOD and DIFFUSE
    (knobs 0-2 and `csDiffuse`, with their modulation), runs the mode's colour and mixes.

    Built by the chain's hand-over on the message thread for one mode and rate
    (`buildReverb`); a `csMode` change builds a new one on the next tick
    (`matches` compares the mode), while the colour follows the mode at once. The dry copies are
    sized for the prepared block size when the object is built.
    Thread: construction and destruction on the message thread; the rest on the audio thread. */
class FxCloudSeed final : public FxEffect
{
public:
    /** A reverb for the rate with the default program and the mode's overrides (a mode outside
        0..9 is CLOUD); the slot's knobs are sent on its first block. Null when the memory is not
        available. Thread: message (allocates the whole reverb). */
    static Cloudseed::ReverbController::Ptr buildReverb (double sampleRate, int mode);

    FxCloudSeed (Cloudseed::ReverbController::Ptr reverb, int mode, int maxBlock);

    void reset() noexcept override;
    void process (FxBlockContext& block) noexcept override;
    bool matches (const FxSlotParams& params) const override;

    int mode() const noexcept { return builtMode; }
    const Cloudseed::ReverbController& controller() const noexcept { return *reverb; }

private:
    void send (FxBlockContext& b) noexcept;
    void processPiece (FxBlockContext& b, float* left, float* right, int n) noexcept;

    Cloudseed::ReverbController::Ptr reverb;
    int builtMode;
    juce::AudioBuffer<float> dry;
    float lastSent[4] { -1.0f, -1.0f, -1.0f, -1.0f };
};
