// The bank panel's My presets list over a presets folder of 1,000 presets with sidecars:
//   BM_MyPresetsRebuild/rated: the list rebuilt with the rated filter on, the sidecars already
//   read once (bound 50 ms); /cold: the first rebuild, every sidecar read.
//   BM_MyPresetsPaint: the list's rows painted (1000 rows, 48 px) into an image; reports the
//   sidecars read while painting as the counter `reads` (must stay 0).
#include <benchmark/benchmark.h>
#include "library/MyPresetList.h"
#include "library/PluginPresetMeta.h"
#include "ui/bank/BankPainting.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
const juce::File& thousandPresets()
{
    static const juce::File folder = []
    {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bm-bank-presets");
        if (f.getChildFile ("Preset 0999.xml").existsAsFile())
            return f;
        f.createDirectory();
        for (int i = 0; i < 1000; ++i)
        {
            const auto preset = f.getChildFile ("Preset " + juce::String (i).paddedLeft ('0', 4) + ".xml");
            preset.replaceWithText ("<OndavellPreset/>");
            PluginPresetMeta m;
            m.stars = i % 6;
            m.tags = (i % 3) == 0 ? "warm, Pad" : "Bass";
            m.save (preset);
        }
        return f;
    }();
    return folder;
}

void BM_MyPresetsRebuild (benchmark::State& state)
{
    const auto& folder = thousandPresets();
    MyPresetList list;
    if (state.range (0) == 1)
        list.rebuild (folder, true, {});
    for (auto _ : state)
    {
        if (state.range (0) == 0)
            list.forget();
        list.rebuild (folder, true, {});
        benchmark::DoNotOptimize (list.size());
    }
    state.SetLabel (state.range (0) == 1 ? "rated" : "cold");
}
BENCHMARK (BM_MyPresetsRebuild)->Arg (1)->Arg (0)->Unit (benchmark::kMillisecond);

void BM_MyPresetsPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    MyPresetList list;
    list.rebuild (thousandPresets(), false, {});
    juce::Image image (juce::Image::ARGB, 600, 48, true);
    const int before = list.reads();
    for (auto _ : state)
        for (int r = 0; r < list.size(); ++r)
        {
            juce::Graphics g (image);
            const auto f = list.file (r);
            BankPainting::paintUserRow (g, 600, 48, r == 3, f, list.meta (f));
        }
    state.counters["reads"] = list.reads() - before;
}
BENCHMARK (BM_MyPresetsPaint)->Unit (benchmark::kMillisecond);
} // namespace
