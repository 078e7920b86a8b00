// The physical pages' illustrated views, each painted alone into an image with live values
// moving between paints (an LFO on the hit point, tone and width; the pressure), as their page's
// 66 ms timer repaints them (bound 1 ms each):
//   BM_PhysicalView/<view>/<size>: size 0 is 260 x 148 (the objects page), 1 is 400 x 300.
//   Views: the object view of each type 0..7 (PLATE, MEMBRANE and CAPTURE included), the output
//   stage in its three modes, the tone view, the sax page's breath, throat, reed and bore views.
//   BM_SaxPreviewRender: one render of the sax page's partials preview (9600 samples of the sax
//   model and the 16-partial DFT), as its worker runs it (bound 5 ms).
#include <benchmark/benchmark.h>
#include "PeintureVive.h"
#include "core/realtime/LiveSources.h"
#include "engines/physical/PhysiqueParams.h"
#include "instrument/physical/SaxPreview.h"
#include "ui/physical/views/VueAnche.h"
#include "ui/physical/views/VueBruitsSaxo.h"
#include "ui/physical/views/VueObjet.h"
#include "ui/physical/views/VueSaxo.h"
#include "ui/physical/views/VueSouffle.h"
#include "ui/physical/views/VueSortie.h"
#include "ui/physical/views/VueTon.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
struct Rig
{
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueParams params;
    Rig()
    {
        for (int i : { PhysIdx::aHit, PhysIdx::aTone, PhysIdx::width, PhysIdx::toneWarm, PhysIdx::toneAir })
            params.mods[(size_t) i].lfo[0].store (0.3f);
        params.set (PhysIdx::timbreHit, 0.5f);
        Physique::TableCapturee t;
        t.count = 12;
        for (int j = 0; j < 12; ++j)
        {
            t.ratios[j] = 1.0f + 1.37f * (float) j;
            t.levels[j] = 1.0f / (1.0f + (float) j);
            t.rings[j] = 1.0f / (1.0f + 0.3f * (float) j);
        }
        t.root = 440.0f;
        t.ring = 2.5f;
        params.captures[0].store (params.archiver (&t));
    }
    static Rig& get()
    {
        static Rig* rig = new Rig();
        return *rig;
    }
};

void peindre (benchmark::State& state, juce::Component& vue)
{
    const bool grand = state.range (0) == 1;
    vue.setSize (grand ? 400 : 260, grand ? 300 : 148);
    peindreVivant (state, vue);
}

void BM_PhysicalObjectView (benchmark::State& state, int type)
{
    auto& rig = Rig::get();
    rig.params.set (PhysIdx::aType, (float) type);
    PhysiqueUI::VueObjet vue;
    vue.params = &rig.params;
    peindre (state, vue);
}

void BM_PhysicalOutputView (benchmark::State& state, int mode)
{
    auto& rig = Rig::get();
    PhysiqueUI::VueSortie vue;
    vue.params = &rig.params;
    vue.ePiano = mode == 1;
    vue.saxo = mode == 2;
    peindre (state, vue);
}

void BM_PhysicalToneView (benchmark::State& state)
{
    auto& rig = Rig::get();
    PhysiqueUI::VueTon vue;
    vue.params = &rig.params;
    peindre (state, vue);
}
BENCHMARK (BM_PhysicalToneView)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

template <typename Vue>
void BM_SaxView (benchmark::State& state)
{
    auto& rig = Rig::get();
    Vue vue;
    vue.params = &rig.params;
    peindre (state, vue);
}
BENCHMARK_TEMPLATE (BM_SaxView, PhysiqueUI::VueSouffle)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
BENCHMARK_TEMPLATE (BM_SaxView, PhysiqueUI::VueBruitsSaxo)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
BENCHMARK_TEMPLATE (BM_SaxView, PhysiqueUI::VueAnche)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
// The bore view with pressure and slide moving: its paint only hands the preview the settings.
BENCHMARK_TEMPLATE (BM_SaxView, PhysiqueUI::VueSaxo)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

void BM_SaxPreviewRender (benchmark::State& state)
{
    PhysiqueParams params;
    const auto r = SaxPreview::settingsFrom ([&params] (int i) { return params.get (i); }, 0.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize (SaxPreview::render (r, 0.5f));
}
BENCHMARK (BM_SaxPreviewRender)->Unit (benchmark::kMillisecond);

const bool enregistres = [] {
    for (int t = 0; t < 8; ++t)
        benchmark::RegisterBenchmark (("BM_PhysicalObjectView/" + juce::String (t)).toRawUTF8(), BM_PhysicalObjectView, t)
            ->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
    for (int m = 0; m < 3; ++m)
        benchmark::RegisterBenchmark (("BM_PhysicalOutputView/" + juce::String (m)).toRawUTF8(), BM_PhysicalOutputView, m)
            ->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
    return true;
}();
} // namespace
