// The sound explorer with a display (run under xvfb-run), on 500 or 5,000 presets
// (bench/SoundLibraryBench.h), with the files in the system's cache:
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
/** False (and the benchmark skipped) without a display. */
bool displayFor (benchmark::State& state)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty())
        return true;
    state.SkipWithError ("no display");
    return false;
}

std::unique_ptr<NavigateurPresets> explorer (const juce::Array<juce::File>& files)
{
    auto n = std::make_unique<NavigateurPresets>();
    n->fichiers = [files] { return files; };
    n->setSize (768, 614);
    return n;
}

/** An explorer on `count` presets, read, laid out and filtered. */
std::unique_ptr<NavigateurPresets> opened (int count)
{
    auto n = explorer (benchsounds::library (count));
    n->relire();
    n->resized();
    n->filtrer();
    return n;
}

void paintInto (juce::Component& c, juce::Image& image)
{
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
}

void BM_ExplorateurPremierePeinture (benchmark::State& state)
{
    if (! displayFor (state))
        return;
    juce::ScopedJuceInitialiser_GUI gui;
    const auto files = benchsounds::library ((int) state.range (0));
    juce::Image image (juce::Image::ARGB, 768, 614, true);
    opened ((int) state.range (0)); // the files in the system's cache, as after a first opening
    for (auto _ : state)
    {
        auto n = explorer (files);
        n->relire();
        n->resized();
        n->filtrer();
        paintInto (*n, image);
        benchmark::DoNotOptimize (n->library.lignes.size());
    }
}
BENCHMARK (BM_ExplorateurPremierePeinture)->Arg (500)->Arg (5000)->Unit (benchmark::kMillisecond);

void BM_ExplorateurFrappe (benchmark::State& state)
{
    if (! displayFor (state))
        return;
    juce::ScopedJuceInitialiser_GUI gui;
    auto n = opened ((int) state.range (0));
    juce::Image image (juce::Image::ARGB, 768, 614, true);
    const juce::String text ("warm pad");
    int letter = 0;
    for (auto _ : state)
    {
        letter = letter % text.length() + 1;
        n->chercher (text.substring (0, letter));
        juce::Graphics g (image);
        n->liste.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (n->library.lignes.size());
    }
}
BENCHMARK (BM_ExplorateurFrappe)->Arg (500)->Arg (5000)->Unit (benchmark::kMillisecond);

void BM_ExplorateurRelecture (benchmark::State& state)
{
    if (! displayFor (state))
        return;
    juce::ScopedJuceInitialiser_GUI gui;
    const auto files = benchsounds::library ((int) state.range (0));
    auto n = opened ((int) state.range (0));
    int round = 0;
    for (auto _ : state)
    {
        files[0].withFileExtension ("pmeta").replaceWithText ("<PluginPresetMeta fav=\"" + juce::String (++round % 2) + "\"/>");
        n->relire();
        n->filtrer();
        benchmark::DoNotOptimize (n->library.lignes.size());
    }
}
BENCHMARK (BM_ExplorateurRelecture)->Arg (500)->Arg (5000)->Unit (benchmark::kMillisecond);
} // namespace
