// Physical preset files: writing and reading an electric-piano preset with both objects' captures
// (soft and hard tables, full hit samples, edits) and a full per-key table, through a real file.
#include "engines/physical/PhysiqueEngine.h"
#include <benchmark/benchmark.h>
#include <cstring>

namespace
{
// Fills an engine with a large, repeatable preset, which the two benchmarks then save to or load
// from a temporary XML file. The seed is fixed, so writing and reading handle the same data.
// Filling stays outside both timed loops.
void remplir (PhysiqueEngine& e)
{
    juce::Random r (11);
    for (int o = 0; o < 4; ++o)
    {
        Physique::TableCapturee t;
        t.count = 32;
        for (int k = 0; k < 32; ++k)
        {
            t.ratios[k] = 1.0f + 10.0f * r.nextFloat();
            t.rings[k] = 0.1f + r.nextFloat();
            t.levels[k] = r.nextFloat();
        }
        t.root = 220.0f + (float) o;
        std::strcpy (t.name, "Bench");
        t.hitCount = 3072;
        for (int k = 0; k < 3072; ++k)
            t.hit[k] = r.nextFloat() - 0.5f;
        e.params.captures[(size_t) o].store (e.params.archiver (&t));
    }
    for (size_t k = 0; k < 32; ++k)
        e.params.retouches[0].editLevel[k].store (-1.0f);
    // 39 parameters over the 88 keys from 21 to 108 make 3432 entries, with values from 0.021 (c =
    // 0, n = 21) to 0.146 (c = 38, n = 108).
    for (int c = 0; c < 39; ++c)
        for (int n = 21; n <= 108; ++n)
            e.parNote.ecrire (c, n, 0.001f * (float) (c + n));
}
} // namespace

static void BM_EtatPhysique_write (benchmark::State& state)
{
    PhysiqueEngine e (ModelePhysique::epiano);
    remplir (e);
    // Every iteration saves to this same path; the file is deleted when f goes out of scope.
    juce::TemporaryFile f (".xml");
    for (auto _ : state)
        benchmark::DoNotOptimize (e.enregistrerPreset (f.getFile(), "Bench").wasOk());
}
BENCHMARK (BM_EtatPhysique_write)->Unit (benchmark::kMillisecond);

static void BM_EtatPhysique_read (benchmark::State& state)
{
    PhysiqueEngine e (ModelePhysique::epiano);
    remplir (e);
    juce::TemporaryFile f (".xml");
    e.enregistrerPreset (f.getFile(), "Bench");
    // A second engine does the loading, so its content comes from the file and not from remplir.
    // It is kept between iterations: only the first load meets a fresh engine.
    PhysiqueEngine b (ModelePhysique::epiano);
    for (auto _ : state)
        benchmark::DoNotOptimize (b.chargerPreset (f.getFile(), nullptr));
}
BENCHMARK (BM_EtatPhysique_read)->Unit (benchmark::kMillisecond);
