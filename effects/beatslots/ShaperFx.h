#pragma once
#include "effects/beatslots/BeatSlotsFx.h"
#include "effects/beatslots/qel/EffectSynthShaper.h"

namespace BeatSlotsFx
{
/** Kind 13, "BS Shaper": DEPTH, MIX and LEVEL are the shaper's parameters 10..12; note-ons restart
    curves in note mode and end the RPT freeze; the state is the shaper's record, read from the
    message thread's settings (never from the running engine).
    Thread: as BeatSlotsFx::Effect. */
class ShaperFx final : public Effect
{
public:
    ShaperFx();

    Kind kind() const override { return Shaper; }
    void setSampleRate (double rate) override;
    void setParam (int index, float value) override;
    void process (float* left, float* right, int numSamples, double bpm, double position) override;
    void noteOn() override { shaper->noteOn(); }
    void transport (bool) override { shaper->transport(); }
    bool hasState() const override { return true; }
    void setState (const juce::MemoryBlock& state) override;
    juce::MemoryBlock getState() override;
    juce::String displayFor (int index, float value) override;
    void messageTick() override { shaper->edit()->collectGarbage(); }

    qel::EffectSynthShaper& engine() noexcept { return *shaper; }
    /** The shared editing side (editors keep it beyond this object's life). Thread: message. */
    std::shared_ptr<qel::ShaperEdit> edit() const { return shaper->edit(); }

private:
    std::unique_ptr<qel::EffectSynthShaper> shaper;
    float sampleRate = 44100.0f;
};
} // namespace BeatSlotsFx
