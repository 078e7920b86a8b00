// The macro panel's membrane stretched over the panel, as each animation frame needs it.
//   BM_MembraneStretch/<scale>: the 64 x 38 picture, changed at every iteration as a running
//   membrane changes it, stretched to the editor's 1200 x 880 at scale 1 or 2. The paint of the
//   panel itself (BM_EditorPaint/simple) then only copies the stretched image.
#include <benchmark/benchmark.h>
#include "ui/routing/LivingMembrane.h"
#include "ui/style/SmoothStretch.h"

namespace
{
void BM_MembraneStretch (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    LivingMembrane membrane (nullptr);
    membrane.stopTimer();
    SmoothStretch scaler;
    const int scale = (int) state.range (0);
    float x = 0.0f;
    for (auto _ : state)
    {
        membrane.pokeAt (x, 0.5f, 1.0f);
        membrane.timerCallback();
        x = x >= 1.0f ? 0.0f : x + 0.05f;
        benchmark::DoNotOptimize (scaler.stretched (membrane.image, 1200 * scale, 880 * scale).getWidth());
    }
}
} // namespace

BENCHMARK (BM_MembraneStretch)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
