// The reverbs built on the message thread: the cost of building a Cloud Seed reverb (with the
// memory it reserves and the reverbs a mode change holds), the worst eight-slot reverb chain for
// one 512-sample block, and 60 s of stereo noise through a convolution and through Cloud Seed
// (the in-process part of the comparisons with fconvolver and calf's reverb,
// bench/compare-reverbs.sh).
#include "effects/FxOfflineSettle.h"
#include "effects/FxSlotChain.h"
#include "effects/FxSlotDsp.h"
#include "effects/types/FxCloudSeed.h"
#include <juce_events/juce_events.h>
#include <benchmark/benchmark.h>
#include <random>
#include "effects/FxSlotParams.h"

namespace
{
const char* const greatHall = "/usr/share/gx_head/sounds/greathall.wav";

juce::AudioBuffer<float> stereoNoise (int length)
{
    juce::AudioBuffer<float> b (2, length);
    std::mt19937 rng (11);
    std::uniform_real_distribution<float> u (-0.5f, 0.5f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i) b.setSample (c, i, u (rng));
    return b;
}

void settle (benchmark::State& state, FxSlotChain& chain)
{
    juce::String reason;
    if (! FxOfflineSettle::waitUntilInUse (chain, 10000, reason))
        state.SkipWithError (reason.toRawUTF8());
}

/** Runs `seconds` of stereo noise through the chain in blocks of `block`. */
void runSeconds (FxSlotChain& chain, double seconds, int block)
{
    static const auto source = stereoNoise (48000);
    juce::AudioBuffer<float> buf (2, block);
    const auto total = (juce::int64) (seconds * 48000.0);
    for (juce::int64 pos = 0; pos < total; pos += block)
    {
        const int n = (int) std::min ((juce::int64) block, total - pos);
        const int from = (int) (pos % (48000 - block));
        buf.setSize (2, n, false, false, true);
        for (int c = 0; c < 2; ++c) buf.copyFrom (c, 0, source, c, from, n);
        chain.processBlock (buf);
        benchmark::DoNotOptimize (buf.getReadPointer (0));
    }
}
} // namespace

static void BM_CloudSeedBuild (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int mode = (int) state.range (0);
    for (auto _ : state)
    {
        auto r = FxCloudSeed::buildReverb (48000.0, mode);
        benchmark::DoNotOptimize (r.get());
    }
    state.counters["reserved_MB"] = (double) sizeof (Cloudseed::ReverbController) / (1024.0 * 1024.0);

    // A mode change keeps the old reverb only until the audio thread has let go of it.
    FxSlotChain chain;
    chain.prepare (48000.0, 512);
    chain.slots[0].type = (int) FxSlotType::CloudSeed;
    chain.slots[0].enabled = true;
    juce::AudioBuffer<float> b (2, 512);
    b.clear();
    size_t most = 0;
    for (int k = 0; k < 12; ++k)
    {
        chain.slots[0].csMode = k % 10;
        chain.syncBuiltEffects();
        most = std::max (most, chain.dsp[0].heldObjects() - 1);   // minus the slot's runtime state
        chain.processBlock (b);
        chain.syncBuiltEffects();
        most = std::max (most, chain.dsp[0].heldObjects() - 1);
    }
    state.counters["most_reverbs_held"] = (double) most;
}
BENCHMARK (BM_CloudSeedBuild)->Arg (0)->Arg (3)->Arg (9)->Unit (benchmark::kMillisecond);

static void BM_ReverbChainWorst (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    FxSlotChain chain;
    chain.prepare (48000.0, 512);
    const int modes[4] = { 3, 9, 6, 0 };
    for (int j = 0; j < 8; ++j)
    {
        auto& s = chain.slots[(size_t) j];
        s.enabled = true;
        s.mix = 0.5f;
        if (j < 4)
        {
            s.type = (int) FxSlotType::CloudSeed;
            s.csMode = modes[j];
            s.csMod = 1.0f;
        }
        else
        {
            s.type = (int) FxSlotType::ConvReverb;
            s.irFile = greatHall;
        }
    }
    settle (state, chain);
    runSeconds (chain, 0.5, 512);
    auto block = stereoNoise (512);
    for (auto _ : state)
    {
        chain.processBlock (block);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }
}
BENCHMARK (BM_ReverbChainWorst)->Iterations (1)->Repetitions (5)->ReportAggregatesOnly (true)->Unit (benchmark::kMicrosecond);

/** 60 s of stereo noise at 48 kHz: Conv Reverb on greathall.wav (arg 0) or Cloud Seed in CLOUD
    (arg 1) or HALL (arg 2), at mix 1, in blocks of range(1). */
static void BM_ReverbSixtySeconds (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int which = (int) state.range (0), block = (int) state.range (1);
    FxSlotChain chain;
    chain.prepare (48000.0, block);
    auto& s = chain.slots[0];
    s.enabled = true;
    s.mix = 1.0f;
    if (which == 0)
    {
        s.type = (int) FxSlotType::ConvReverb;
        s.irFile = greatHall;
        state.SetLabel ("Conv Reverb greathall.wav");
    }
    else
    {
        s.type = (int) FxSlotType::CloudSeed;
        s.csMode = which == 1 ? 0 : 3;
        state.SetLabel (which == 1 ? "Cloud Seed CLOUD" : "Cloud Seed HALL");
    }
    settle (state, chain);
    for (auto _ : state)
        runSeconds (chain, 60.0, block);
}
BENCHMARK (BM_ReverbSixtySeconds)->Args ({ 0, 512 })->Args ({ 0, 4096 })->Args ({ 1, 512 })->Args ({ 2, 512 })
    ->Iterations (1)->Unit (benchmark::kMillisecond);
