// The modulation widgets' costs (the sheet needs a display: run under xvfb-run).
//   BM_KnobPaint: one paint of a 64 px knob with 15 rings (us per paint).
//   BM_KnobTicker/0: one tick of the shared ticker over 800 knobs, 40 of them showing, none with a
//   depth (30 ticks a second must stay under 0.5 % of a core: under 166 us per tick);
//   /1: the same with a depth on each showing knob (reported). The benchmark opens no window, so
//   the 40 knobs stand for the showing ones by having their display step run directly.
//   BM_KnobFaces/<way>/<scale>: 48 knobs of the knob painter (46 px, values spread) through the
//   editor's 0.8 scale (times 1 or 2) on origins between device pixels; way 0 draws every stroke,
//   way 1 copies the kept pictures of what does not follow the value (us per 48 knobs).
//   BM_EditorPaint/widgets/<scale>: one full paint of the widget sheet at 1200 x 880 (under 8 ms at
//   scale 1, 16 ms at scale 2).
#include <benchmark/benchmark.h>
#include "ui/inspect/WidgetSheet.h"
#include "ui/modulation/KnobTicker.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/style/Palette.h"
#include <memory>
#include <vector>

namespace
{
juce::ScopedJuceInitialiser_GUI& gui()
{
    static auto* g = new juce::ScopedJuceInitialiser_GUI();
    return *g;
}

void toutesLesProfondeurs (ModAmounts& m, float d)
{
    for (auto* a : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack, &m.keyFollow })
        a->store (d);
    for (size_t i = 0; i < 4; ++i) { m.lfo[i].store (d); m.env[i].store (d); }
}

void BM_KnobPaint (benchmark::State& state)
{
    gui();
    ModAmounts amounts;
    toutesLesProfondeurs (amounts, 0.5f);
    ModulationTarget target { "Knob", "", -1.0f, 1.0f, &amounts, {} };
    ModulatableSlider knob;
    knob.target = &target;
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.setSize (64, 64);
    knob.setValue (0.4);
    juce::Image image (juce::Image::ARGB, 64, 64, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        knob.paintEntireComponent (g, true);
    }
    if (knob.depthRings.rings.size() != 15)
        state.SkipWithError ("not 15 rings");
}
BENCHMARK (BM_KnobPaint)->Unit (benchmark::kMicrosecond);

void BM_KnobFaces (benchmark::State& state)
{
    gui();
    const bool kept = state.range (0) != 0;
    const float scale = 0.8f * (float) state.range (1);
    juce::Image image (juce::Image::ARGB, juce::roundToInt (8 * 52 * scale) + 2, juce::roundToInt (6 * 57 * scale) + 2, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        for (int i = 0; i < 48; ++i)
        {
            const int x = (i % 8) * 52 + i % 3, y = (i / 8) * 57 + i % 5;
            const float pos = (float) ((i * 37) % 48) / 47.0f;
            (kept ? PotardMorlix::dessiner : PotardMorlix::drawUncached) (g, x, y, 46, 50, pos, -2.356f, 2.356f, true);
        }
    }
}
BENCHMARK (BM_KnobFaces)->ArgsProduct ({ { 0, 1 }, { 1, 2 } })->Unit (benchmark::kMicrosecond);

void BM_KnobTicker (benchmark::State& state)
{
    gui();
    const bool depths = state.range (0) != 0;
    struct Knob
    {
        ModAmounts amounts;
        ModulationTarget target { "Knob", "", -1.0f, 1.0f, &amounts, {} };
        ModulatableSlider slider;
    };
    juce::Component shown, hidden;
    shown.setSize (800, 800);
    std::vector<std::unique_ptr<Knob>> knobs;
    for (int i = 0; i < 800; ++i)
    {
        auto k = std::make_unique<Knob>();
        k->slider.target = &k->target;
        k->slider.setBounds ((i % 20) * 40, (i / 20 % 20) * 40, 40, 40);
        (i < 40 ? shown : hidden).addAndMakeVisible (k->slider);
        if (depths && i < 40)
            k->amounts.lfo[0].store (0.5f);
        knobs.push_back (std::move (k));
    }
    auto* ticker = KnobTicker::instance();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (ticker->tick());
        if (depths)
            for (int i = 0; i < 40; ++i)
                knobs[(size_t) i]->slider.tickStep();
    }
    state.counters["core%"] = benchmark::Counter (1.0 / 3000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_KnobTicker)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

void BM_EditorPaintWidgets (benchmark::State& state)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        state.SkipWithError ("no display");
        return;
    }
    gui();
    static auto* sheet = new WidgetSheet();
    const int scale = (int) state.range (0);
    juce::Image image (juce::Image::ARGB, 1200 * scale, 880 * scale, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale ((float) scale));
        sheet->paintEntireComponent (g, true);
    }
}
const bool registered = []
{
    benchmark::RegisterBenchmark ("BM_EditorPaint/widgets", BM_EditorPaintWidgets)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
    return true;
}();
} // namespace
