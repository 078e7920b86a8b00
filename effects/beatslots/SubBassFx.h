#pragma once
#include "core/metering/LUFSMeter.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include <array>

namespace BeatSlotsFx
{
/** Sub Bass (kind 14): reinforces or synthesises the low end around 30..200 Hz in one of four
    modes ("Punchy", "Warm", "Deep", "Phased") and adds it to the input. A fixed record: no
    buffers, coefficients recomputed only after a parameter or rate change.
    Thread: see Effect. */
class SubBassFx final : public Effect
{
public:
    Kind kind() const override { return SubBass; }
    void setSampleRate (double rate) override;
    void setParam (int index, float value) override;
    void process (float* left, float* right, int numSamples, double bpm, double position) override;
    juce::String displayFor (int index, float value) override;

    /** Sections of "Phased" in use (2..8) after the last coefficient update. */
    int allpassSections() const noexcept { return allpassCount; }

private:
    using Biquad = LUFSMeter::Biquad;   // transposed direct form II, identity until designed
    struct Follower
    {
        float level = 0, sign = 1, polarity = -1, attackCoef = 0, releaseCoef = 0;
        void update (float s) noexcept;
    };
    void updateCoefficients() noexcept;

    double sampleRate = 44100.0;
    float values[7] { 0.6666667f, 0.5f, 0.4466f, 0.5f, 0.5f, 0.0f, 1.0f };
    bool dirty = true;
    int allpassCount = 4;
    std::array<Biquad, 18> sections {};
    std::array<Follower, 2> followers {};
};
} // namespace BeatSlotsFx
