// The slot side of the beat-slot types with a recording stub effect: values sent once per change,
// knob and record modulation, note-ons, positions, transport, the chain's own mixing for kinds
// without a mix parameter, the slot's `bsEffect`, and the slot staying dry until its effect is built.
#include "BeatSlotTestRig.h"
#include "effects/FxSlotChain.h"
#include "effects/types/FxBeatSlot.h"
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include "effects/FxSlotParams.h"

namespace
{
struct Log
{
    std::vector<std::pair<int, float>> params;
    std::vector<int> sizes;
    std::vector<double> positions;
    std::vector<bool> transports, rightGiven;
    int noteOns = 0;
    void clear() { *this = Log(); }
};

/** Records every call; its processing scales the audio by `gain`. */
class Recorder final : public BeatSlotsFx::Effect
{
public:
    Recorder (BeatSlotsFx::Kind k, Log& l, float g) : k_ (k), log (l), gain (g) {}
    BeatSlotsFx::Kind kind() const override { return k_; }
    void setSampleRate (double) override {}
    void setParam (int index, float value) override { log.params.push_back ({ index, value }); }
    void process (float* left, float* right, int n, double, double position) override
    {
        log.sizes.push_back (n);
        log.positions.push_back (position);
        log.rightGiven.push_back (right != nullptr);
        for (int i = 0; i < n; ++i)
        {
            left[i] *= gain;
            if (right != nullptr) right[i] *= gain;
        }
    }
    void noteOn() override { ++log.noteOns; }
    void transport (bool playing) override { log.transports.push_back (playing); }
    juce::String displayFor (int, float) override { return {}; }

private:
    BeatSlotsFx::Kind k_;
    Log& log;
    float gain;
};

struct Frame
{
    Frame (int type, float mix, int block = 512, float gain = 1.0f)
    {
        chain.setEffectBuilder ([this, gain] (int t, const FxSlotParams&, double, int) -> std::unique_ptr<FxEffect> {
            const int kind = BeatSlotsFx::kindOfType (t);
            if (kind == 0) return nullptr;
            return std::make_unique<FxBeatSlot> (std::make_unique<Recorder> ((BeatSlotsFx::Kind) kind, log, gain), kind, 0);
        });
        chain.prepare (48000.0, block);
        auto& s = slot();
        s.type = type;
        s.enabled = true;
        BeatSlotsFx::applyDefaults (s);
        s.mix = mix;
        chain.syncBuiltEffects();
    }
    FxSlotParams& slot() { return chain.slots[0]; }
    juce::AudioBuffer<float> run (int n, float value = 0.5f, int channels = 2)
    {
        juce::AudioBuffer<float> b (channels, n);
        for (int c = 0; c < channels; ++c) juce::FloatVectorOperations::fill (b.getWritePointer (c), value, n);
        chain.processBlock (b);
        return b;
    }
    Log log;
    FxSlotChain chain;
};
} // namespace

TEST (BeatSlotFrame, SendsEachValueOnceAndTheMixToTheMixParameter)
{
    Frame f (23, 0.5f);
    f.run (512);
    ASSERT_EQ (f.log.params.size(), 12u);
    for (int j = 0; j < 12; ++j) EXPECT_EQ (f.log.params[(size_t) j].first, j);
    EXPECT_FLOAT_EQ (f.log.params[8].second, 0.5f);   // DRY/WET carries the slot's mix
    f.log.clear();
    f.run (512);
    EXPECT_TRUE (f.log.params.empty());
    f.slot().bs[3] = 0.7f;
    f.run (512);
    f.run (512);
    ASSERT_EQ (f.log.params.size(), 1u);
    EXPECT_EQ (f.log.params[0].first, 3);
    EXPECT_FLOAT_EQ (f.log.params[0].second, 0.7f);
    // Out-of-range and NaN values reach the effect clamped.
    f.log.clear();
    f.slot().bs[6] = 7.0f;
    f.slot().bs[7] = std::numeric_limits<float>::quiet_NaN();
    f.run (512);
    ASSERT_EQ (f.log.params.size(), 2u);
    EXPECT_EQ (f.log.params[0], (std::pair<int, float> { 6, 1.0f }));
    EXPECT_EQ (f.log.params[1], (std::pair<int, float> { 7, 0.0f }));
    // A reset sends every value again.
    f.chain.reset();
    f.log.clear();
    f.run (512);
    EXPECT_EQ (f.log.params.size(), 12u);
}

TEST (BeatSlotFrame, KnobsAndRecordsModulateContinuousParametersOnly)
{
    Frame f (23, 1.0f);
    f.slot().knobMod0.lfo[0] = 0.25f;       // knob 0: STEP while SYNC is on
    f.slot().bsMod[3].lfo[1] = 0.5f;        // FEEDBACK through its record
    f.slot().knobMod1.lfo[1] = 0.1f;        // knob 1 is FEEDBACK too: they add up
    f.slot().bsMod[2].lfo[0] = 1.0f;        // SYNC is a switch: never modulated
    f.slot().bsMod[8].lfo[0] = 1.0f;        // the mix parameter takes the slot's mix only
    f.chain.context.lfo[0] = 1.0f;
    f.chain.context.lfo[1] = 0.5f;
    f.run (512);
    std::map<int, float> sent (f.log.params.begin(), f.log.params.end());
    EXPECT_FLOAT_EQ (sent[0], 0.0f);                    // TIME stays as stored
    EXPECT_NEAR (sent[1], 0.25f, 1e-6f);                // STEP moved
    EXPECT_NEAR (sent[3], 0.35f + 0.25f + 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ (sent[2], 1.0f);
    EXPECT_FLOAT_EQ (sent[8], 1.0f);

    // A stepped knob parameter (Auto Pan RATE) passes its stored value.
    Frame g (25, 1.0f);
    g.slot().knobMod0.lfo[0] = 0.5f;
    g.chain.context.lfo[0] = 1.0f;
    g.run (512);
    EXPECT_FLOAT_EQ (g.log.params[0].second, 0.571f);
}

TEST (BeatSlotFrame, OneNoteOnWhenMoreNotesAreHeld)
{
    Frame f (24, 0.5f);
    struct Step { int notes; int noteOns; };
    const Step steps[] = { { 0, 0 }, { 2, 1 }, { 2, 1 }, { 1, 1 }, { 1, 1 }, { 0, 1 }, { 1, 2 }, { 3, 3 } };
    for (const auto& s : steps)
    {
        f.chain.context.noteCount = s.notes;
        f.run (256);
        EXPECT_EQ (f.log.noteOns, s.noteOns) << s.notes;
    }
}

TEST (BeatSlotFrame, PositionsTransportAndMonoBlocks)
{
    Frame f (24, 0.5f);
    for (int k = 0; k < 3; ++k) f.run (512);
    EXPECT_EQ (f.log.positions, (std::vector<double> { 0.0, 512.0, 1024.0 }));
    EXPECT_EQ (f.log.transports, (std::vector<bool> { false, false, false }));
    f.chain.context.isPlaying = true;
    f.chain.context.ppqPosition = 2.0;
    f.chain.context.bpm = 120.0;
    f.run (512);
    EXPECT_DOUBLE_EQ (f.log.positions.back(), 48000.0);
    EXPECT_TRUE (f.log.transports.back());
    f.chain.context.ppqPosition = -1.0;     // playing without a position: the running count
    f.run (512);
    EXPECT_DOUBLE_EQ (f.log.positions.back(), 2048.0);
    // A mono buffer gives the effect no right channel.
    f.run (64, 0.5f, 1);
    EXPECT_FALSE (f.log.rightGiven.back());
    EXPECT_TRUE (f.log.rightGiven.front());
}

TEST (BeatSlotFrame, KindsWithoutMixParameterAreMixedHereInPieces)
{
    // Compressor kind at mix 0.5: the effect sees pieces of 4,096 and the chain blends.
    Frame f (27, 0.5f, 10000, 0.0f);
    const auto b = f.run (10000, 0.8f);
    EXPECT_EQ (f.log.sizes, (std::vector<int> { 4096, 4096, 1808 }));
    EXPECT_EQ (f.log.positions, (std::vector<double> { 0.0, 4096.0, 8192.0 }));
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 10000; i += 97) ASSERT_NEAR (b.getSample (c, i), 0.4f, 1e-6f);
    // At full mix one call takes the whole block.
    Frame g (27, 1.0f, 10000, 0.0f);
    const auto full = g.run (10000, 0.8f);
    EXPECT_EQ (g.log.sizes, (std::vector<int> { 10000 }));
    EXPECT_EQ (full.getSample (0, 5000), 0.0f);
    // A kind with its own mix parameter is never mixed by the chain.
    Frame h (24, 0.5f, 10000, 0.0f);
    const auto own = h.run (10000, 0.8f);
    EXPECT_EQ (h.log.sizes, (std::vector<int> { 10000 }));
    EXPECT_EQ (own.getSample (1, 77), 0.0f);
}

TEST (BeatSlotFrame, DryUntilBuiltThenPublishedInTheSlot)
{
    FxSlotChain chain;
    chain.prepare (48000.0, 256);
    auto& s = chain.slots[0];
    s.type = 34;   // Slots EQ
    s.enabled = true;
    BeatSlotsFx::applyDefaults (s);
    s.bs[2] = 1.0f;   // +20 dB low shelf
    juce::AudioBuffer<float> b (2, 256);
    for (int i = 0; i < 256; ++i) b.setSample (0, i, 0.1f), b.setSample (1, i, -0.1f);
    const auto before = b;
    chain.processBlock (b);
    for (int i = 0; i < 256; ++i) ASSERT_EQ (b.getSample (0, i), before.getSample (0, i));
    EXPECT_EQ (s.bsEffect.load(), nullptr);
    chain.syncBuiltEffects();
    ASSERT_NE (s.bsEffect.load(), nullptr);
    EXPECT_EQ (s.bsEffect.load()->kind(), BeatSlotsFx::Eq);
    auto* first = s.bsEffect.load();
    // The same kind keeps its object; another kind replaces it; another type clears it.
    chain.syncBuiltEffects();
    EXPECT_EQ (s.bsEffect.load(), first);
    s.type = 31;
    chain.syncBuiltEffects();
    EXPECT_EQ (s.bsEffect.load()->kind(), BeatSlotsFx::Limiter);
    s.type = 1;
    chain.syncBuiltEffects();
    EXPECT_EQ (s.bsEffect.load(), nullptr);
    // The Shaper at its defaults passes audio at unity.
    s.type = 35;
    BeatSlotsFx::applyDefaults (s);
    chain.syncBuiltEffects();
    ASSERT_NE (s.bsEffect.load(), nullptr);
    EXPECT_EQ (s.bsEffect.load()->kind(), BeatSlotsFx::Shaper);
    b = before;
    chain.processBlock (b);
    EXPECT_EQ (b.getSample (1, 100), before.getSample (1, 100));
    juce::String reason;
    EXPECT_TRUE (chain.builtEffectsInUse (reason)) << reason;
}
