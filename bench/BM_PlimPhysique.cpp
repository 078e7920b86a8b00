// The physical-model generator:
//   BM_PlimVaryTry: ten VARY tries of a guitar preset written with their sidecars (each file
//   flushed to the disk); the time is for the ten, items/s gives the tries (bound 5 ms a try).
//   BM_PlimMesure: one trial render of a guitar candidate with its pitch search (bound 0.3 s).
//   BM_PlimCreate10: ten CREATE sounds of one guitar recipe with their trial renders (reported;
//   the window runs it on a worker, so the message thread does not wait for it).
#include <benchmark/benchmark.h>
#include "state/generators/CreationPhysique.h"
#include "state/generators/MesureEssai.h"
#include "state/generators/TiragePhysique.h"
#include "state/generators/VariationPhysique.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"

namespace
{
juce::File benchFolder (const char* name)
{
    auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name);
    f.deleteRecursively();
    f.createDirectory();
    return f;
}

void BM_PlimVaryTry (benchmark::State& state)
{
    const auto folder = benchFolder ("bm-plim-vary");
    auto e = PlimPhysique::neuf (6);
    const auto reference = folder.getChildFile ("Nylon.xml");
    XmlLecture::writeFile (*e, reference);
    PlimTrap::Regles rules;
    rules.regler ("variations", "10");
    for (const char* key : { "gtrDecay", "gtrDamp", "gtrHard", "gtrPosition", "gtrSize", "release" })
        rules.regler (key, "0.1 .. 0.9");
    rules.regler ("gtrPluck", "0, 1, 2");
    const auto tries = PlimPhysique::dossierEssais (folder);
    juce::int64 seed = 1;
    for (auto _ : state)
    {
        juce::String error;
        benchmark::DoNotOptimize (PlimPhysique::generer (reference, tries, rules, {}, "Nylon", 6, seed++, error));
        state.PauseTiming();
        tries.deleteRecursively();
        state.ResumeTiming();
    }
    state.SetItemsProcessed (state.iterations() * 10);
    folder.deleteRecursively();
}

void BM_PlimMesure (benchmark::State& state)
{
    PlimPhysique::MesureEssai ear (6);
    const auto candidate = PlimPhysique::neuf (6);
    float offset = 0.0f;
    for (auto _ : state)
        benchmark::DoNotOptimize (ear.mesurerEssai (*candidate, offset));
}

void BM_PlimCreate10 (benchmark::State& state)
{
    const auto folder = benchFolder ("bm-plim-create");
    const juce::String text (juce::CharPointer_UTF8 ("## R\xc3\xa8gles\n\n- variations : 10\n\n## R\xc3\xa8gles Nylon\n\n"
                                                     "- gtrDecay : 0.6 .. 0.9\n- gtrHard : 0.2 .. 0.6\n- gtrPluck : 0, 1, 2\n"));
    juce::int64 seed = 1;
    for (auto _ : state)
    {
        juce::String error;
        benchmark::DoNotOptimize (PlimPhysique::creer (folder, text, {}, 6, seed++, error));
        state.PauseTiming();
        PlimPhysique::dossierEssais (folder).deleteRecursively();
        state.ResumeTiming();
    }
    folder.deleteRecursively();
}
} // namespace

BENCHMARK (BM_PlimVaryTry)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_PlimMesure)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PlimCreate10)->Unit (benchmark::kMillisecond)->Iterations (3);
