// Paint time of the ARP tab's step grid and the BS EQ response graph, at their default sizes.
//   BM_ArpGridPaint/<steps>: the grid of a 1200 x 880 editor's ARP tab (1152 x 338) with a busy
//   sequence (every pitch, accent and tie set) and the playhead shown; it repaints at most every
//   33 ms while the arpeggiator plays. Budget: 1 ms.
//   BM_BsEqGraphPaint: the graph of the BS EQ panel (456 x 160) with three boosted or cut bands:
//   one response value per pixel column through BeatSlotsFx::eqResponse. Budget: 2 ms.
#include <benchmark/benchmark.h>
#include "effects/FxSlotParams.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "sequencing/ArpeggiatorEngine.h"
#include "ui/arp/ArpNotesSeqEditor.h"
#include "ui/effects/beatslots/BsEqGraph.h"

namespace
{
juce::ScopedJuceInitialiser_GUI& gui()
{
    static auto* g = new juce::ScopedJuceInitialiser_GUI();
    return *g;
}

void BM_ArpGridPaint (benchmark::State& state)
{
    gui();
    ArpData data;
    data.enabled = true;
    data.modSeqSteps = (int) state.range (0);
    for (int i = 0; i < ArpData::numSteps; ++i)
    {
        data.stepPitch[(size_t) i] = (i * 7) % 49 - 24;
        data.stepOn[(size_t) i] = i % 5 != 0;
        data.stepAccent[(size_t) i] = i % 3 == 0;
        data.stepGlide[(size_t) i] = i % 4 == 1;
    }
    ArpLiveState::numHeld = 3;
    ArpLiveState::seqCell = 5;
    ArpNotesSeqEditor grid (data);
    grid.setSize (1152, 338);
    juce::Image image (juce::Image::ARGB, 1152, 338, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        grid.paintEntireComponent (g, false);
    }
    ArpLiveState::numHeld = 0;
}
BENCHMARK (BM_ArpGridPaint)->Arg (16)->Arg (32)->Unit (benchmark::kMicrosecond);

void BM_BsEqGraphPaint (benchmark::State& state)
{
    gui();
    FxSlotParams slot;
    slot.type.store (22 + BeatSlotsFx::Eq);
    BeatSlotsFx::applyDefaults (slot);
    slot.bs[2].store (0.8f);
    slot.bs[5].store (0.2f);
    slot.bs[8].store (0.9f);
    BsEqGraph graph (slot, {});
    graph.setSize (456, 160);
    juce::Image image (juce::Image::ARGB, 456, 160, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        graph.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_BsEqGraphPaint)->Unit (benchmark::kMicrosecond);
} // namespace
