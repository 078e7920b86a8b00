// The MOD page's steady cost.
//   BM_LfoPreviewPaint/<custom>: one paint of an LFO preview of 588 x 206 (its size on a 1200 x 880
//   editor), /0 a built-in sine (one path point per pixel column), /1 a 32-point custom shape. The
//   preview repaints every 33 ms while it shows: 30 paints a second, so 30 x this time is its
//   share of a second of showing.
#include <benchmark/benchmark.h>
#include "ui/modulation/LfoPreview.h"

namespace
{
void BM_LfoPreviewPaint (benchmark::State& state)
{
    static auto* gui = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (gui);
    ModLfoData lfo;
    if (state.range (0) == 1)
    {
        for (int i = 0; i < ModLfoData::maxPoints; ++i)
        {
            lfo.points[(size_t) i].t.store ((float) i / (ModLfoData::maxPoints - 1));
            lfo.points[(size_t) i].v.store (i % 2 == 0 ? 0.8f : -0.6f);
        }
        lfo.setNumPoints (ModLfoData::maxPoints);
    }
    LfoPreview preview;
    preview.data = &lfo;
    preview.setSize (588, 206);
    juce::Image image (juce::Image::ARGB, 588, 206, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        preview.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_LfoPreviewPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
} // namespace
