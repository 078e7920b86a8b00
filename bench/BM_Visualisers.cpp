// The live views' costs per frame (needs a display: run under xvfb-run).
//   BM_FractalScene/<n>: one 33 ms frame of the FRACTAL tab's scene n at 1200 x 880 (a 400 x 300
//   render image), tick plus paint, while four member-channel notes play with bend, pressure and
//   timbre. Budget: 16 ms.
//   BM_FractalTick/<n>: the tick alone of the per-pixel scenes (0 Julia Set, 5 Plasma Wave, 10 Zoom Dive).
//   BM_FractalHidden: a frame asked of a view that does not show. Budget: no work (well under 1 us).
//   BM_MetersAndMonitor: the top row's level and CPU meters and the MPE monitor ticking over a
//   processor where nothing changes (no repaint). Budget: 1 ms per 33 ms tick.
//   BM_PerfPanelRefresh: one refresh and paint of the CPU profile at 1200 x 700. Budget: 2 ms.
#include <benchmark/benchmark.h>
#include "instrument/LiveReadings.h"
#include "instrument/OwnedProcessor.h"
#include "ui/fractal/FractalView.h"
#include "ui/mixer/CpuLoadMeter.h"
#include "ui/mixer/MPEVisualiser.h"
#include "ui/mixer/MasterVuMeter.h"
#include "ui/mixer/PerfPanel.h"

namespace
{
bool displayed (benchmark::State& state)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty())
        return true;
    state.SkipWithError ("no display");
    return false;
}

struct VisualRig
{
    juce::ScopedJuceInitialiser_GUI gui;
    OwnedProcessor processor;

    static VisualRig& get()
    {
        static auto* rig = new VisualRig();   // kept for the run: no component outlives the framework
        return *rig;
    }
    void play()
    {
        const int notes[] = { 48, 60, 67, 79 };
        const LiveReadings readings (*processor);
        for (int v = 0; v < 4; ++v)
        {
            auto& c = readings.mpeChannels[(size_t) (v + 1)];
            c.note = notes[v];
            c.velocity = 0.8f;
            c.pitchbend = 0.2f * (float) v - 0.3f;
            c.pressure = 0.9f;
            c.cc74 = 0.2f * (float) v + 0.1f;
        }
    }
};

void BM_FractalScene (benchmark::State& state)
{
    if (! displayed (state))
        return;
    auto& rig = VisualRig::get();
    rig.play();
    FractalView::setSeed (7);
    FractalView view (*rig.processor);
    view.setSize (1200, 880);
    view.selectScene ((int) state.range (0));
    juce::Image image (juce::Image::ARGB, 1200, 880, true);
    for (int k = 0; k < 40; ++k)   // the energy settles at its full depth
        view.tick();
    for (auto _ : state)
    {
        view.tick();
        juce::Graphics g (image);
        view.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_FractalScene)->DenseRange (0, 11)->Unit (benchmark::kMillisecond);

void BM_FractalTick (benchmark::State& state)
{
    if (! displayed (state))
        return;
    auto& rig = VisualRig::get();
    rig.play();
    FractalView view (*rig.processor);
    view.setSize (1200, 880);
    view.selectScene ((int) state.range (0));
    for (int k = 0; k < 40; ++k)
        view.tick();
    for (auto _ : state)
        view.tick();
}
BENCHMARK (BM_FractalTick)->Arg (0)->Arg (5)->Arg (10)->Unit (benchmark::kMillisecond);

void BM_FractalHidden (benchmark::State& state)
{
    if (! displayed (state))
        return;
    auto& rig = VisualRig::get();
    FractalView view (*rig.processor);
    view.setSize (1200, 880);
    for (auto _ : state)
        benchmark::DoNotOptimize (view.runFrames (1));
}
BENCHMARK (BM_FractalHidden)->Unit (benchmark::kNanosecond);

void BM_MetersAndMonitor (benchmark::State& state)
{
    if (! displayed (state))
        return;
    auto& rig = VisualRig::get();
    rig.play();
    MasterVuMeter vu (*rig.processor);
    CpuLoadMeter cpu (*rig.processor);
    MPEVisualiser monitor (*rig.processor);
    vu.setSize (120, 20);
    cpu.setSize (64, 20);
    monitor.setSize (1200, 88);
    vu.tick();
    cpu.tick();
    monitor.tick();
    for (auto _ : state)
        benchmark::DoNotOptimize (vu.tick() | cpu.tick() | monitor.tick());
}
BENCHMARK (BM_MetersAndMonitor)->Unit (benchmark::kMicrosecond);

void BM_PerfPanelRefresh (benchmark::State& state)
{
    if (! displayed (state))
        return;
    auto& rig = VisualRig::get();
    PerfPanel panel (*rig.processor);
    panel.setSize (1200, 700);
    juce::Image image (juce::Image::ARGB, 1200, 700, true);
    for (auto _ : state)
    {
        panel.refresh();
        juce::Graphics g (image);
        panel.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_PerfPanelRefresh)->Unit (benchmark::kMillisecond);
} // namespace
