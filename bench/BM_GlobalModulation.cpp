#include "core/modulation/GlobalModulation.h"
#include "core/midi/MicrotonalTuning.h"
#include "core/metering/PitchAnalyzer.h"
#include <benchmark/benchmark.h>
#include <cmath>

// The per-block global modulation step with ten held notes, every route in use, and every LFO
// and envelope setting modulated.
static void BM_GlobalModulationBlock (benchmark::State& state)
{
    GlobalModulation mod;
    mod.prepare (48000.0);
    for (int r = 0; r < RoutingMatrix::numRoutes; ++r)
    {
        auto& route = mod.routeSlots[r];
        route.active = true;
        route.source = 1 + r % 13;
        route.dest = 1 + r % 16;
        route.slewRise = 20.0f;
    }
    for (auto& l : mod.modLfos) { l.rateMod.pressure = 1.0f; l.depthMod.keyFollow = 0.5f; l.smoothMs = 5.0f; }
    for (auto& e : mod.modEnvs) { e.attackMod.velocity = 0.1f; e.releaseMod.env[0] = 0.2f; }
    std::array<MpeChannelState, 16> channels {};
    for (int c = 1; c <= 10; ++c) channels[(size_t) c] = { 40 + 3 * c, 0.1f, 0.5f, 0.3f, 0.8f };
    juce::MidiBuffer midi;
    GlobalModInput in;
    in.midi = &midi;
    in.channels = channels.data();
    in.numSamples = (int) state.range (0);
    in.sampleRate = 48000.0;
    for (auto _ : state)
    {
        mod.processBlock (in);
        benchmark::DoNotOptimize (mod.globalModBlock.data());
    }
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_GlobalModulationBlock)->Arg (64)->Arg (512);

// One tuner analysis at its widest search range (a low note with lags up to 1,024).
static void BM_PitchAnalysis (benchmark::State& state)
{
    PitchAnalyzer a;
    a.prepareToPlay (44100.0);
    std::vector<float> tone (2048);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * (float) std::sin (2.0 * 3.14159265358979 * 55.0 * (double) i / 44100.0);
    for (auto _ : state)
    {
        a.pushBlock (tone.data(), tone.data(), 2048);
        a.runAnalysis ((int) state.range (0));
        benchmark::DoNotOptimize (a.cents.load());
    }
}
BENCHMARK (BM_PitchAnalysis)->Arg (33)->Arg (69);

// Parsing a 1,024-degree Scala text and rebuilding the key table.
static void BM_ScalaParse (benchmark::State& state)
{
    const auto text = MicrotonalTuning::scaleTET (1024);
    MicrotonalTuning t;
    for (auto _ : state)
        benchmark::DoNotOptimize (t.setSclText (text));
}
BENCHMARK (BM_ScalaParse);
