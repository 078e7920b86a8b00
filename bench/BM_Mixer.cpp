// The mixer page's frame costs (needs a display: run under xvfb-run).
//   BM_MixerFrame: one timer frame of the MIXER tab at 1200 x 700 with every meter moving: the
//   sixteen strips tick, then the page repaints into an image (bound 6 ms).
//   BM_MixerStrip: one strip's paint with its meters moving (bound 2 ms).
//   BM_MixerHiddenTicks: the page hidden; the counter "repaints" must stay 0.
#include <benchmark/benchmark.h>
#include "bench/MixerBenchSetup.h"
#include "instrument/OwnedProcessor.h"
#include "ui/mixer/MixerEditor.h"
#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
bool hasDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}

struct MixerRig
{
    juce::ScopedJuceInitialiser_GUI gui;
    OwnedProcessor processor;
    std::unique_ptr<MixerEditor> page;

    MixerRig()
    {
        audioProcessor (*processor).setRateAndBufferSizeDetails (48000.0, 512);
        audioProcessor (*processor).prepareToPlay (48000.0, 512);
        page = std::make_unique<MixerEditor> (*processor);
        page->setSize (1200, 700);
    }
    static MixerRig& get()
    {
        static MixerRig* rig = new MixerRig();
        return *rig;
    }
};

void BM_MixerFrame (benchmark::State& state)
{
    if (! hasDisplay())
        return state.SkipWithError ("no display");
    auto& rig = MixerRig::get();
    juce::Image image (juce::Image::ARGB, 1200, 700, true);
    float level = 0.1f;
    for (auto _ : state)
    {
        level = level > 0.9f ? 0.1f : level + 0.05f;
        mixerbench::raiseMeters (*rig.processor, level);
        for (auto& strip : rig.page->strips)
            strip.tick();
        juce::Graphics g (image);
        rig.page->paintEntireComponent (g, true);
    }
}
BENCHMARK (BM_MixerFrame)->Unit (benchmark::kMillisecond);

void BM_MixerStrip (benchmark::State& state)
{
    if (! hasDisplay())
        return state.SkipWithError ("no display");
    auto& rig = MixerRig::get();
    auto& strip = rig.page->strips[4];
    juce::Image image (juce::Image::ARGB, strip.getWidth(), strip.getHeight(), true);
    float level = 0.1f;
    for (auto _ : state)
    {
        level = level > 0.9f ? 0.1f : level + 0.05f;
        mixerbench::raiseMeters (*rig.processor, level);
        strip.tick();
        juce::Graphics g (image);
        strip.paintEntireComponent (g, true);
    }
}
BENCHMARK (BM_MixerStrip)->Unit (benchmark::kMicrosecond);

void BM_MixerHiddenTicks (benchmark::State& state)
{
    if (! hasDisplay())
        return state.SkipWithError ("no display");
    auto& rig = MixerRig::get();
    rig.page->setVisible (false);
    int before = 0;
    for (auto& s : rig.page->strips)
        before += s.timerRepaints();
    bool running = false;
    for (auto _ : state)
    {
        mixerbench::raiseMeters (*rig.processor, 0.5f);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        for (auto& s : rig.page->strips)
            running = running || s.ticking();
    }
    int after = 0;
    for (auto& s : rig.page->strips)
        after += s.timerRepaints();
    state.counters["repaints"] = after - before;
    state.counters["timersRunning"] = running ? 1 : 0;
}
BENCHMARK (BM_MixerHiddenTicks)->Iterations (50)->Unit (benchmark::kMillisecond);
} // namespace
