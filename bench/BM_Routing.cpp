// The routing page's costs.
//   BM_CollectMpeKnobEntries: the catalogue walk with every effect chain full (eight Zav AV slots
//   each) and one depth on every record it visits, into a reused vector; the page runs it once
//   a second while it shows. Budget: under 1 ms.
//   BM_RoutingBrowserRebuild: a browser rebuild of 500 rows. Budget: under 50 ms.
//   BM_RoutingPaint: one paint of the page at 1040 x 720 with 16 routes. Budget: under 16 ms.
#include <benchmark/benchmark.h>
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "engines/physical/MoteursPhysiques.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "ui/routing/RoutingMatrixEditor.h"
#include "effects/FxSlotParams.h"

namespace
{
juce::ScopedJuceInitialiser_GUI& gui()
{
    static auto* g = new juce::ScopedJuceInitialiser_GUI();
    return *g;
}

/** Every chain full and one depth on every record the walk visits. */
void remplir (SoundEngines engines)
{
    auto chaine = [] (FxSlotChain& c)
    {
        for (auto& slot : c.slots)
            slot.type = 37;
    };
    for (auto& l : engines.samplerLayers) chaine (l.fxChain);
    for (auto& l : engines.synthLayers) chaine (l.chain);
    for (size_t m = 0; m < engines.physiqueEngines.size(); ++m) chaine (engines.physiqueEngines[m].fx);
    chaine (engines.masterFxChain);
    for (auto& l : engines.samplerLayers) l.gainMod.cc74 = 0.5f;
    for (auto& l : engines.synthLayers) l.params.cutoffMod.cc74 = 0.5f;
    // 3 layers x 8 slots x 24 bands + 8 layer records: 584 browser rows, above the budget's 500.
    for (size_t n = 0; n < 3; ++n)
        for (auto& slot : engines.synthLayers[n].chain.slots)
            for (auto& b : slot.proEq.bandes)
                b.modGain.pressure = 1.0f;
}

void BM_CollectMpeKnobEntries (benchmark::State& state)
{
    juce::ignoreUnused (gui());
    OwnedProcessor p (ProcessorMode::privateRender);
    remplir (*p);
    std::vector<MpeKnobEntry> out;
    out.reserve (4096);
    for (auto _ : state)
    {
        out.clear();
        collectMpeKnobEntries (*p, out);
        benchmark::DoNotOptimize (out.data());
    }
    state.counters["entries"] = (double) out.size();
}
BENCHMARK (BM_CollectMpeKnobEntries)->Unit (benchmark::kMicrosecond);

void BM_RoutingBrowserRebuild (benchmark::State& state)
{
    juce::ignoreUnused (gui());
    OwnedProcessor p (ProcessorMode::privateRender);
    remplir (*p);
    MpeKnobBrowser browser (*p);
    browser.setSize (1040, 600);
    for (auto _ : state)
        browser.refresh();
    state.counters["rows"] = (double) browser.getRows().size();
}
BENCHMARK (BM_RoutingBrowserRebuild)->Unit (benchmark::kMillisecond);

void BM_RoutingPaint (benchmark::State& state)
{
    juce::ignoreUnused (gui());
    OwnedProcessor p (ProcessorMode::privateRender);
    RoutingMatrixEditor page (*p);
    page.setSize (1040, 720);
    for (int i = 0; i < RoutingMatrix::numRoutes; ++i)
        page.addRoute();
    juce::Image image (juce::Image::ARGB, 1040, 720, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        page.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_RoutingPaint)->Unit (benchmark::kMillisecond);
} // namespace
