// The sound explorer's library without a display: 500 or 5,000 presets (bench/SoundLibraryBench.h),
// scanned with a warm sidecar cache after one sidecar changed, and filtered for each letter of "warm pad" as it is typed. Everything lives in
// a temporary folder of the system; the user's files are never touched.
#include "library/BibliothequeSons.h"
#include "bench/SoundLibraryBench.h"
#include <benchmark/benchmark.h>

namespace
{
void BM_BibliothequeSonsRelecture (benchmark::State& state)
{
    const auto fichiers = benchsounds::library ((int) state.range (0));
    BibliothequeSons b;
    b.fichiers = [&fichiers] { return fichiers; };
    b.relire();
    int tour = 0;
    for (auto _ : state)
    {
        fichiers[0].withFileExtension ("pmeta").replaceWithText ("<PluginPresetMeta fav=\"" + juce::String (++tour % 2) + "\"/>");
        b.relire();
        b.filtrer();
        benchmark::DoNotOptimize (b.lignes.size());
    }
}
BENCHMARK (BM_BibliothequeSonsRelecture)->Arg (500)->Arg (5000)->Unit (benchmark::kMillisecond);

void BM_BibliothequeSonsFrappe (benchmark::State& state)
{
    const auto fichiers = benchsounds::library ((int) state.range (0));
    BibliothequeSons b;
    b.fichiers = [&fichiers] { return fichiers; };
    b.relire();
    const juce::String texte ("warm pad");
    int lettre = 0;
    for (auto _ : state)
    {
        lettre = lettre % texte.length() + 1;
        b.requete = texte.substring (0, lettre);
        b.filtrer();
        benchmark::DoNotOptimize (b.lignes.size());
    }
}
BENCHMARK (BM_BibliothequeSonsFrappe)->Arg (500)->Arg (5000)->Unit (benchmark::kMillisecond);
} // namespace
