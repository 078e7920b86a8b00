// The beat-slot effects: ns per stereo sample of every built kind at blocks of 32, 128 and 512; the
// block that holds a Half Time loop switch against an ordinary one; eight beat slots in one chain
// (512-sample stereo blocks at 48 kHz); and the cost of building each kind.
#include "effects/FxSlotChain.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include "effects/FxSlotParams.h"

namespace
{
juce::AudioBuffer<float> noise (int length)
{
    juce::AudioBuffer<float> b (2, length);
    std::mt19937 rng (3);
    std::uniform_real_distribution<float> u (-0.4f, 0.4f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i) b.setSample (c, i, u (rng));
    return b;
}

std::unique_ptr<BeatSlotsFx::Effect> ready (int kind)
{
    auto e = BeatSlotsFx::make (kind);
    if (e == nullptr) return e;
    e->setSampleRate (48000.0);
    const auto& in = BeatSlotsFx::info (kind);
    for (int j = 0; j < in.paramCount; ++j) e->setParam (j, in.params[j].defaultValue);
    return e;
}

void BM_BeatSlot (benchmark::State& state)
{
    const int kind = (int) state.range (0), block = (int) state.range (1);
    auto e = ready (kind);
    if (e == nullptr)
    {
        state.SkipWithError ("kind not built");
        return;
    }
    auto b = noise (block);
    for (auto _ : state)
    {
        e->process (b.getWritePointer (0), b.getWritePointer (1), block, 120.0, 0.0);
        benchmark::DoNotOptimize (b.getReadPointer (0)[0]);
        b.applyGain (0.5f);   // keeps feedback paths from growing
    }
    state.counters["ns_per_sample"] = benchmark::Counter ((double) block * (double) state.iterations(),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel (BeatSlotsFx::info (kind).name);
}
BENCHMARK (BM_BeatSlot)->ArgsProduct ({ { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14 }, { 32, 128, 512 } });

/** 4 bars at 40 BPM (576,000 samples at 48 kHz) at half speed: the switch comes every 1,152,000
    samples. Times the block holding a switch and an ordinary block. */
void BM_HalfTimeSwitch (benchmark::State& state)
{
    const bool switching = state.range (0) != 0;
    auto e = ready (BeatSlotsFx::HalfTime);
    e->setParam (1, 1.0f);
    auto b = noise (512);
    constexpr int blocksPerSwitch = 1152000 / 512;   // exactly 2,250
    int count = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Run on to the block before the next switch (or an ordinary block).
        const int target = switching ? blocksPerSwitch - 1 : 100;
        while (count % blocksPerSwitch != target)
        {
            e->process (b.getWritePointer (0), b.getWritePointer (1), 512, 40.0, 0.0);
            ++count;
        }
        state.ResumeTiming();
        e->process (b.getWritePointer (0), b.getWritePointer (1), 512, 40.0, 0.0);
        ++count;
    }
}
BENCHMARK (BM_HalfTimeSwitch)->Arg (0)->Arg (1)->Iterations (6)->Unit (benchmark::kMicrosecond);

/** Eight slots: Delay ping-pong with its filter, Reverb, Chorus, Flanger, Compressor at mix 0.5,
    Half Time, Overdrive and Slots Retro with every stage on. */
void BM_BeatSlotChain (benchmark::State& state)
{
    FxSlotChain chain;
    chain.prepare (48000.0, 512);
    const int types[8] = { 23, 24, 26, 29, 27, 30, 32, 33 };
    for (int j = 0; j < 8; ++j)
    {
        auto& s = chain.slots[(size_t) j];
        s.type = types[j];
        s.enabled = true;
        BeatSlotsFx::applyDefaults (s);
    }
    chain.slots[0].bs[4] = 1.0f;   // ping-pong (the filter is on by default)
    chain.slots[4].mix = 0.5f;
    auto& od = chain.slots[6];
    od.bs[3] = 1.0f; od.bs[4] = 0.3f; od.bs[5] = 0.05f; od.bs[8] = 1.0f; od.bs[14] = 0.5f;
    auto& rc = chain.slots[7];
    rc.bs[4] = 0.4f; rc.bs[7] = 0.2f; rc.bs[8] = 1.0f; rc.bs[9] = 0.8f; rc.bs[10] = 1.0f; rc.bs[11] = 0.8f;
    rc.bs[13] = 0.8f; rc.bs[15] = 0.5f;
    chain.syncBuiltEffects();
    auto b = noise (512);
    const auto source = b;
    for (auto _ : state)
    {
        b.makeCopyOf (source, true);
        chain.processBlock (b);
        benchmark::DoNotOptimize (b.getReadPointer (0)[0]);
    }
}
BENCHMARK (BM_BeatSlotChain)->Unit (benchmark::kMillisecond);

void BM_BeatSlotBuild (benchmark::State& state)
{
    const int kind = (int) state.range (0);
    for (auto _ : state)
    {
        auto e = BeatSlotsFx::make (kind);
        if (e != nullptr) e->setSampleRate (48000.0);
        benchmark::DoNotOptimize (e.get());
    }
    state.SetLabel (BeatSlotsFx::info (kind).name);
}
BENCHMARK (BM_BeatSlotBuild)->DenseRange (1, 14)->Unit (benchmark::kMillisecond);
} // namespace
