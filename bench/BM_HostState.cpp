// The host state blob of the full state (every block set, without banks or tables): the
// processor's getStateInformation, and setStateInformation on a second prepared processor.
// Targets: save at most 10 ms, restore at most 30 ms. Counter: blob bytes.
#include "bench/StateBenchRig.h"
#include <benchmark/benchmark.h>

namespace
{
void BM_HostStateSave (benchmark::State& state)
{
    statebench::Rig rig;
    rig.source->presetFacade = "/home/player/Documents/Tactivane/Presets/Bench.ondapreset";
    juce::MemoryBlock blob;
    for (auto _ : state)
    {
        rig.source->getStateInformation (blob);
        benchmark::DoNotOptimize (blob.getData());
    }
    state.counters["bytes"] = (double) blob.getSize();
}

void BM_HostStateRestore (benchmark::State& state)
{
    statebench::Rig rig;
    rig.source->presetFacade = "/home/player/Documents/Tactivane/Presets/Bench.ondapreset";
    juce::MemoryBlock blob;
    rig.source->getStateInformation (blob);
    for (auto _ : state)
        rig.target->setStateInformation (blob.getData(), (int) blob.getSize());
    state.counters["bytes"] = (double) blob.getSize();
}
} // namespace

BENCHMARK (BM_HostStateSave)->Unit (benchmark::kMillisecond)->Iterations (20);
BENCHMARK (BM_HostStateRestore)->Unit (benchmark::kMillisecond)->Iterations (20);
