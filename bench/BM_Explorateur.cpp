// The sound explorer with a display (run under xvfb-run), on 500 or 5,000 presets
// (bench/SoundLibraryBench.h), with the sidecar cache warm:
//   BM_ExplorateurPremierePeinture: build, scan, layout, filter and one full paint at 768 x 614
//     (bound 500 ms at 5,000);
//   BM_ExplorateurFrappe: one letter of "warm pad" typed per iteration: filter, list, the visible
//     rows painted (bound 16 ms at 5,000);
//   BM_ExplorateurRelecture: a re-scan after one sidecar changed, filtered (bound 50 ms at 5,000).
// The sizes 500 and 5,000 show the growth is linear.
#include "bench/SoundLibraryBench.h"
#include "ui/explorer/NavigateurPresets.h"
#include <benchmark/benchmark.h>

namespace
{
bool hasDisplay() { return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty(); }

std::unique_ptr<NavigateurPresets> explorer (const juce::Array<juce::File>& files)
{
    auto n = std::make_unique<NavigateurPresets>();
    n->fichiers = [files] { return files; };
    n->setSize (768, 614);
    return n;
}

void paintInto (juce::Component& c, juce::Image& image)
{
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
}

void BM_ExplorateurPremierePeinture (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    juce::ScopedJuceInitialiser_GUI gui;
    const auto files = benchsounds::library ((int) state.range (0));
    juce::Image image (juce::Image::ARGB, 768, 614, true);
    explorer (files)->ouvrir(); // the sidecar cache warm, as after the first opening
    for (auto _ : state)
    {
        auto n = explorer (files);
        n->relire();
        n->resized();
        n->filtrer();
        paintInto (*n, image);
        benchmark::DoNotOptimize (n->bibliotheque.lignes.size());
    }
}
BENCHMARK (BM_ExplorateurPremierePeinture)->Arg (500)->Arg (5000)->Unit (benchmark::kMillisecond);

void BM_ExplorateurFrappe (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    juce::ScopedJuceInitialiser_GUI gui;
    auto n = explorer (benchsounds::library ((int) state.range (0)));
    n->relire();
    n->resized();
    n->filtrer();
    juce::Image image (juce::Image::ARGB, 768, 614, true);
    const juce::String text ("warm pad");
    int letter = 0;
    for (auto _ : state)
    {
        letter = letter % text.length() + 1;
        n->chercher (text.substring (0, letter));
        juce::Graphics g (image);
        n->liste.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (n->bibliotheque.lignes.size());
    }
}
BENCHMARK (BM_ExplorateurFrappe)->Arg (500)->Arg (5000)->Unit (benchmark::kMillisecond);

void BM_ExplorateurRelecture (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    juce::ScopedJuceInitialiser_GUI gui;
    const auto files = benchsounds::library ((int) state.range (0));
    auto n = explorer (files);
    n->relire();
    n->filtrer();
    int round = 0;
    for (auto _ : state)
    {
        files[0].withFileExtension ("pmeta").replaceWithText ("<PluginPresetMeta fav=\"" + juce::String (++round % 2) + "\"/>");
        n->relire();
        n->filtrer();
        benchmark::DoNotOptimize (n->bibliotheque.lignes.size());
    }
}
BENCHMARK (BM_ExplorateurRelecture)->Arg (500)->Arg (5000)->Unit (benchmark::kMillisecond);
} // namespace
