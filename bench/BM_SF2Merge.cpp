// Merging a SoundFont into a sampler layer's bank.
//   BM_MergePrepare: the worker's part, sf_GMbank's audio gathered into one block.
//   BM_MergeInstall: the message thread's part, sf_GMbank's prepared merge put into a layer holding
//   TimGM6mb under its lock with one publication (bound 20 ms).
#include <benchmark/benchmark.h>
#include "engines/sampler/SF2Merge.h"
#include "engines/sampler/SamplerEngine.h"

namespace
{
const juce::File timBank ("/usr/share/sounds/sf2/TimGM6mb.sf2");
const juce::File gmBank ("/usr/share/sounds/sf2/sf_GMbank.sf2");

bool banksPresent (benchmark::State& state)
{
    if (timBank.existsAsFile() && gmBank.existsAsFile())
        return true;
    state.SkipWithError ("timgm6mb-soundfont or csound-soundfont missing");
    return false;
}
} // namespace

static void BM_MergePrepare (benchmark::State& state)
{
    if (! banksPresent (state))
        return;
    SF2Parser source;
    source.load (gmBank);
    for (auto _ : state)
    {
        SF2Merge::Plan plan;
        juce::String error;
        benchmark::DoNotOptimize (SF2Merge::prepare (source, plan, error));
    }
}
BENCHMARK (BM_MergePrepare)->Unit (benchmark::kMillisecond);

static void BM_MergeInstall (benchmark::State& state)
{
    if (! banksPresent (state))
        return;
    SF2Parser source;
    source.load (gmBank);
    SamplerEngine layer;
    juce::String error;
    layer.loadSF2 (timBank, error);
    const SF2Parser original = layer.parser;
    for (auto _ : state)
    {
        state.PauseTiming();
        layer.parser = original;
        SF2Merge::Plan plan;
        SF2Merge::prepare (source, plan, error);
        state.ResumeTiming();
        benchmark::DoNotOptimize (layer.installMerge (std::move (plan), 1, 0));
    }
}
BENCHMARK (BM_MergeInstall)->Unit (benchmark::kMillisecond);
