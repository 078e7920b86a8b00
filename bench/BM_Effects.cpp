// Cost of each effect type and of a full eight-slot chain at 48 kHz, in blocks of 256.
// "per_sample" is the time per stereo sample (shown with an SI prefix, e.g. 25n = 25 ns).
#include "effects/FxEffectRegistry.h"
#include "effects/FxSlotChain.h"
#include <juce_events/juce_events.h>
#include <benchmark/benchmark.h>
#include <random>

namespace
{
constexpr int kBlock = 256;

juce::AudioBuffer<float> benchNoise()
{
    juce::AudioBuffer<float> b (2, kBlock);
    std::mt19937 rng (5);
    std::uniform_real_distribution<float> u (-0.5f, 0.5f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kBlock; ++i) b.setSample (c, i, u (rng));
    return b;
}

void runChain (benchmark::State& state, FxSlotChain& chain)
{
    const auto source = benchNoise();
    juce::AudioBuffer<float> buf (2, kBlock);
    for (auto _ : state)
    {
        buf.copyFrom (0, 0, source, 0, 0, kBlock);
        buf.copyFrom (1, 0, source, 1, 0, kBlock);
        chain.processBlock (buf);
        benchmark::DoNotOptimize (buf.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * kBlock);
    state.counters["per_sample"] = benchmark::Counter ((double) state.iterations() * kBlock,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

static void BM_EffectType (benchmark::State& state)
{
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
BENCHMARK (BM_EffectType)->Apply ([] (benchmark::internal::Benchmark* b) {
    for (int t = 1; t < kFxSlotTypeCount; ++t)
        if (FxEffectRegistry::isAvailable (t)) b->Arg (t);
});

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
