// The effect-chain editor's build cost (needs a display: run under xvfb-run).
//   BM_ChainEditorBuild/0: a chain editor built on a busy chain and laid out at 1000 x 606;
//   /1: an existing editor re-pointed at the other of two busy chains (as a layer switch does).
//   Both must stay under 20 ms; only the first build of the run may walk the impulse folder.
#include <benchmark/benchmark.h>
#include "bench/FxChainBenchSetup.h"
#include "ui/effects/FxSlotChainEditor.h"

namespace
{
bool hasDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}

struct ChainRig
{
    juce::ScopedJuceInitialiser_GUI gui;
    FxSlotChain a, b;
    ChainRig()
    {
        fxchainbench::remplirChaineMixte (a);
        fxchainbench::remplirChaineMixte (b);
    }
    static ChainRig& get()
    {
        static ChainRig* rig = new ChainRig();
        return *rig;
    }
};

void BM_ChainEditorBuild (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = ChainRig::get();
    const bool repoint = state.range (0) != 0;
    auto editor = std::make_unique<FxSlotChainEditor> (rig.a);
    editor->setSize (1000, 606);
    bool onA = true;
    for (auto _ : state)
    {
        if (repoint)
        {
            onA = ! onA;
            editor->repoint (onA ? rig.a : rig.b);
        }
        else
        {
            editor = std::make_unique<FxSlotChainEditor> (rig.a);
            editor->setSize (1000, 606);
        }
    }
}
BENCHMARK (BM_ChainEditorBuild)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
} // namespace
