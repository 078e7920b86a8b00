// The host state blob of the full state (every block set, without banks or tables): the
// processor's getStateInformation, and setStateInformation on a second prepared processor.
// Targets: save at most 10 ms, restore at most 30 ms. Counter: blob bytes.
#include "bench/StateBenchRig.h"
#include "instrument/FrontPanelSide.h"
#include <benchmark/benchmark.h>

namespace
{
void BM_HostStateSave (benchmark::State& state)
{
    statebench::Rig rig;
    FrontPanelSide (*rig.source).presetFacade = "/home/player/Documents/Tactivane/Presets/Bench.ondapreset";
    auto& source = audioProcessor (*rig.source);
    juce::MemoryBlock blob;
    for (auto _ : state)
    {
        source.getStateInformation (blob);
        benchmark::DoNotOptimize (blob.getData());
    }
    state.counters["bytes"] = (double) blob.getSize();
}

void BM_HostStateRestore (benchmark::State& state)
{
    statebench::Rig rig;
    FrontPanelSide (*rig.source).presetFacade = "/home/player/Documents/Tactivane/Presets/Bench.ondapreset";
    auto& target = audioProcessor (*rig.target);
    juce::MemoryBlock blob;
    audioProcessor (*rig.source).getStateInformation (blob);
    for (auto _ : state)
        target.setStateInformation (blob.getData(), (int) blob.getSize());
    state.counters["bytes"] = (double) blob.getSize();
}
} // namespace

BENCHMARK (BM_HostStateSave)->Unit (benchmark::kMillisecond)->Iterations (20);
BENCHMARK (BM_HostStateRestore)->Unit (benchmark::kMillisecond)->Iterations (20);
