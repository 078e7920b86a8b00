// Cost of each effect type and of a full eight-slot chain at 48 kHz, in blocks of 256.
// "per_sample" is the time per stereo sample (shown with an SI prefix, e.g. 25n = 25 ns).
#include "effects/FxEffectRegistry.h"
#include "effects/FxSlotChain.h"
#include <juce_events/juce_events.h>
#include <benchmark/benchmark.h>
#include <random>
#include "effects/FxSlotParams.h"

namespace
{
// Times FxSlotChain on fixed stereo noise, first one effect type at a time, then with no slot set,
// then with eight slots in use. Each benchmark prepares a chain at 48 kHz and sets its slots
// before the timed loop, so setup stays out of the figures. The first three share runChain, which
// refills a work buffer and processes it in place on every iteration. The last has its own loop,
// because its block is 512 samples and not kBlock.
constexpr int kBlock = 256;

// The fixed seed gives the same samples on every run, so timings can be compared. Both channels
// draw from one generator in turn, so left and right differ.
juce::AudioBuffer<float> benchNoise()
{
    juce::AudioBuffer<float> b (2, kBlock);
    std::mt19937 rng (5);
    std::uniform_real_distribution<float> u (-0.5f, 0.5f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kBlock; ++i) b.setSample (c, i, u (rng));
    return b;
}

// Expects a chain already prepared for at least kBlock samples and with its slots set.
void runChain (benchmark::State& state, FxSlotChain& chain)
{
    const auto source = benchNoise();
    juce::AudioBuffer<float> buf (2, kBlock);
    for (auto _ : state)
    {
        // processBlock overwrites buf, so without this refill each pass would process the previous
        // output and the signal would drift with the iteration count. The two copies are part of
        // the measured time.
        buf.copyFrom (0, 0, source, 0, 0, kBlock);
        buf.copyFrom (1, 0, source, 1, 0, kBlock);
        chain.processBlock (buf);
        benchmark::DoNotOptimize (buf.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * kBlock);
    // kIsRate divides the count by the elapsed seconds and kInvert flips the result into seconds
    // per sample: 1000 iterations are 256,000 samples, so 6.4 ms gives 25 ns.
    state.counters["per_sample"] = benchmark::Counter ((double) state.iterations() * kBlock,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

static void BM_EffectType (benchmark::State& state)
{
    // Declared before the chain, so JUCE is shut down only after the chain is destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    const int type = (int) state.range (0);
    FxSlotChain chain;
    chain.prepare (48000.0, kBlock);
    chain.slots[0].type = type;
    chain.slots[0].enabled = true;
    chain.slots[0].mix = 0.5f;
    chain.syncBuiltEffects();
    state.SetLabel (fxSlotTypeInfo (type).name);
    runChain (state, chain);
}
// This lambda runs during static initialisation, before main, so isAvailable has to work that
// early. Type 0 is left out, and each argument becomes state.range (0) above.
BENCHMARK (BM_EffectType)->Apply ([] (benchmark::internal::Benchmark* b) {
    for (int t = 1; t < kFxSlotTypeCount; ++t)
        if (FxEffectRegistry::isAvailable (t)) b->Arg (t);
});

// The baseline to subtract from the other runChain figures: the two buffer copies plus the chain's
// own overhead.
static void BM_EmptyChain (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    FxSlotChain chain;
    chain.prepare (48000.0, kBlock);
    runChain (state, chain);
}
BENCHMARK (BM_EmptyChain);

static void BM_FullChain (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    FxSlotChain chain;
    chain.prepare (48000.0, kBlock);
    const FxSlotType types[8] = { FxSlotType::Filter, FxSlotType::Distortion, FxSlotType::Chorus, FxSlotType::PitchShift,
                                  FxSlotType::Delay, FxSlotType::Compressor, FxSlotType::Multiband, FxSlotType::Reverb };
    for (int j = 0; j < 8; ++j)
    {
        chain.slots[(size_t) j].type = (int) types[j];
        chain.slots[(size_t) j].enabled = true;
        chain.slots[(size_t) j].mix = 0.5f;
    }
    runChain (state, chain);
}
BENCHMARK (BM_FullChain);

// The classic types at their most expensive settings, eight slots, 512-sample stereo blocks at
// 48 kHz: must stay under 0.5 ms per block (5 % of the block's 10.7 ms).
static void BM_ClassicChainWorst (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    constexpr int block = 512;
    FxSlotChain chain;
    chain.prepare (48000.0, block);
    chain.context.noteCount = 1;
    // Returns a reference, so the lines below add their type's extreme settings on top of the
    // common ones.
    auto slot = [&chain] (int j, FxSlotType type) -> FxSlotParams& {
        auto& s = chain.slots[(size_t) j];
        s.type = (int) type;
        s.enabled = true;
        s.mix = 0.5f;
        return s;
    };
    auto& amp = slot (0, FxSlotType::GuitarAmp);
    amp.junoMode = 2; amp.revRoom = 1.0f; amp.filtMode = 2; amp.distDrive = 10.0f;
    auto& sk = slot (1, FxSlotType::SKFilter);
    sk.filtMode = 0; sk.filtCutoff = 0.5f; sk.filtReso = 1.0f; sk.distDrive = 40.0f;
    auto& rc = slot (2, FxSlotType::RetroColor);
    rc.modDepth = 1.0f; rc.modRate = 1.0f; rc.distTone = 1.0f; rc.distDrive = 12.0f;
    rc.rcLowHz = 200.0f; rc.rcLowMode = 1; rc.rcHighHz = 5000.0f; rc.rcHighMode = 1;
    rc.rcTone = 0.5f; rc.rcToneMode = 0; rc.rcWidth = 1.5f; rc.rcFollowMs = 100.0f;
    auto& ph = slot (3, FxSlotType::Phaser);
    ph.modFb = 0.9f; ph.modDepth = 1.0f;
    slot (4, FxSlotType::AutoWah).modDepth = 1.0f;
    slot (5, FxSlotType::JunoChorus).junoMode = 2;
    auto& qd = slot (6, FxSlotType::QuickDelay);
    qd.modRate = 1.0f; qd.modFb = 0.5f;
    auto& eq = slot (7, FxSlotType::EQ);
    eq.eqLowGain = 12.0f; eq.eqMidGain = -12.0f; eq.eqHighGain = 12.0f;

    juce::AudioBuffer<float> source (2, block);
    std::mt19937 rng (5);
    std::uniform_real_distribution<float> u (-0.5f, 0.5f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < block; ++i) source.setSample (c, i, u (rng));
    juce::AudioBuffer<float> buf (2, block);
    // No per_sample counter here: one iteration is one block, so the reported microseconds compare
    // directly with the 500 of the budget.
    for (auto _ : state)
    {
        buf.makeCopyOf (source, true);
        chain.processBlock (buf);
        benchmark::DoNotOptimize (buf.getReadPointer (0));
    }
}
BENCHMARK (BM_ClassicChainWorst)->Unit (benchmark::kMicrosecond);
