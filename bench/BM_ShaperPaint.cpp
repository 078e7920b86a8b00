// Paint time of the Shaper editor's canvas at its default size (458 x 168), run under Xvfb.
//   BM_ShaperCanvasPaint/<ghosts>: the VOL stage's 12-point curve with every other stage on and
//   curved (0: ghosts off; 1: the nine ghost curves drawn behind, each sampled at 201 positions).
//   The editor repaints it every 50 ms while open. Budget: 4 ms with ghosts.
//   BM_ShaperThumbnailsPaint: the ten thumbnails (458 x 206) with their play positions.
#include <benchmark/benchmark.h>
#include "effects/beatslots/ShaperFx.h"
#include "ui/effects/beatslots/ShaperEditorComp.h"

namespace
{
juce::ScopedJuceInitialiser_GUI& gui()
{
    static auto* g = new juce::ScopedJuceInitialiser_GUI();
    return *g;
}

/** Every stage on, each with a curve of 12 points on its own division. */
void busyShaper (qel::ShaperEdit& edit)
{
    edit.edit ([] (qel::ShaperSettings& s)
    {
        for (int st = 0; st < qel::kShaperStages; ++st)
        {
            s.stageEnabled[st] = true;
            s.stageDivision[st] = st % 6;
            const int d = s.stageDivision[st];
            auto* p = s.stages[st].curves[d];
            for (int k = 0; k < 12; ++k)
                p[k] = qel::ShaperPt { (float) k / 11.0f, 0.5f + 0.45f * (float) std::sin (k * 1.3 + st), 0, 0, 0, 0 };
            s.stages[st].pointCount[d] = 12;
            for (int k = 0; k < 11; ++k)
                BeatSlotsFx::setBend (p, k, 0.1f * (float) ((k % 3) - 1));
        }
    });
    for (int st = 0; st < qel::kShaperStages; ++st)
        edit.setStagePhase (st, 0.1f * (float) st);
}

void BM_ShaperCanvasPaint (benchmark::State& state)
{
    gui();
    BeatSlotsFx::ShaperFx fx;
    busyShaper (*fx.edit());
    BeatSlotsFx::ShaperEditorComp editor (fx.edit(), {});
    editor.canvas.ghost = state.range (0) != 0;
    auto& canvas = editor.canvas;
    juce::Image image (juce::Image::ARGB, canvas.getWidth(), canvas.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        canvas.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_ShaperCanvasPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

void BM_ShaperThumbnailsPaint (benchmark::State& state)
{
    gui();
    BeatSlotsFx::ShaperFx fx;
    busyShaper (*fx.edit());
    BeatSlotsFx::ShaperEditorComp editor (fx.edit(), {});
    auto& th = editor.thumbnails;
    juce::Image image (juce::Image::ARGB, th.getWidth(), th.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        th.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_ShaperThumbnailsPaint)->Unit (benchmark::kMicrosecond);
} // namespace
