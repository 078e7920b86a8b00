// The SYNTH page's own costs (needs a display: run under xvfb-run).
//   BM_WavetableViewPaint: one paint of the wavetable view (460 x 104) showing a 64-frame table on
//   oscillator 1 and oscillator 2's frame over it; it repaints 20 times a second (bound 2 ms).
//   BM_SynthSyncFromState: one re-read of the whole page from its layer, as the 808 macro block may
//   ask on every poll (bound 2 ms).
#include <benchmark/benchmark.h>
#include "ui/synth/SynthEditor.h"

namespace
{
bool haveDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}

struct Gui
{
    juce::ScopedJuceInitialiser_GUI init;
};

std::unique_ptr<Wavetable> table (int frames)
{
    std::vector<float> data ((size_t) frames * 2048);
    for (int f = 0; f < frames; ++f)
        for (int i = 0; i < 2048; ++i)
            data[(size_t) f * 2048 + (size_t) i] = std::sin (juce::MathConstants<float>::twoPi * (float) i / 2048.0f * (1.0f + (float) f / 16.0f));
    auto t = std::make_unique<Wavetable>();
    t->loadFromFrames (data, frames);
    return t;
}

void BM_WavetableViewPaint (benchmark::State& state)
{
    if (! haveDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    static Gui gui;
    MoogEngine engine;
    engine.setWavetable (table (64), 0);
    engine.setWavetable (table (16), 1);
    engine.params.osc2Enabled = true;
    engine.params.osc2Waveform = 5;
    engine.params.wtPosition = 0.4f;
    SynthEditor page (engine);
    page.setBounds (0, 0, 1200, 700);
    auto& view = page.wavetableView;
    juce::Image image (juce::Image::ARGB, juce::jmax (1, view.getWidth()), juce::jmax (1, view.getHeight()), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        view.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_WavetableViewPaint)->Unit (benchmark::kMillisecond);

void BM_SynthSyncFromState (benchmark::State& state)
{
    if (! haveDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    static Gui gui;
    MoogEngine engine;
    SynthEditor page (engine);
    page.setBounds (0, 0, 1200, 700);
    for (auto _ : state)
        page.syncFromState();
}
BENCHMARK (BM_SynthSyncFromState)->Unit (benchmark::kMillisecond);
} // namespace
