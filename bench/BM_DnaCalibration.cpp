// DNA calibration costs: one candidate judged on a 4 s note at 44.1 kHz (render, three spectral
// passes, two envelopes, the candidate's analysis) beside the analysis alone of that note (counter
// ratio = judge / analysis); evaluations per second of one CMA-ES generation with 1 and with T =
// hardware threads - 1 workers (counters evals_per_s, speedup, thread_start_us); and the quality of
// a 30 s CMA-ES run on a model-rendered reference, and of a 60 s one on TimGM6mb's nylon guitar E3
// taken the whole way a player's note goes: imported, analysed, calibrated (counters start, best).
#include "engines/dna/DNAAnalysisJob.h"
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNACalibrator.h"
#include "engines/dna/DNAFolderWatcher.h"
#include "engines/dna/DNAOfflineRenderer.h"
#include "engines/dna/DNASampleImporter.h"
#include "tests/dna/DnaNotes.h"
#include "tests/dna/DnaTestSupport.h"
#include "tests/support/BoundedWait.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace
{
double since (std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count();
}

DNACalibrator::Probleme problem (double seconds)
{
    return dnatest::modelProblem (seconds, 24);
}

void BM_DnaJuger (benchmark::State& state)
{
    const auto pr = problem (4.0);
    double judge = 0, analysis = 0;
    for (auto _ : state)
    {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize (DNACalibrator::juger (pr, pr.startParams));
        judge += since (t0);
        t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize (DNAAnalyzer::analyser (pr.reference, pr.sampleRate, 60).f0Hz);
        analysis += since (t0);
    }
    state.counters["judge_s"] = judge / (double) state.iterations();
    state.counters["analyse_s"] = analysis / (double) state.iterations();
    state.counters["ratio"] = judge / analysis;
}

/** One generation of 11 candidates scored by `threads` workers, as the calibration does it. */
void BM_DnaGeneration (benchmark::State& state)
{
    const auto pr = problem (1.0);
    const int hardware = (int) std::thread::hardware_concurrency();
    const int threads = state.range (0) == 0 ? 1 : DNACalibrator::ouvriers (11, hardware);
    int evaluations = 0;
    double seconds = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        std::atomic<int> next { 0 };
        std::vector<std::thread> pool;
        const auto work = [&] { for (int j = next.fetch_add (1); j < 11; j = next.fetch_add (1)) DNACalibrator::juger (pr, pr.startParams); };
        for (int t = 1; t < threads; ++t) pool.emplace_back (work);
        work();
        for (auto& t : pool) t.join();
        seconds += since (t0);
        evaluations += 11;
    }
    state.counters["threads"] = threads;
    state.counters["evals_per_s"] = evaluations / seconds;

    // Start-up and join of one empty thread, as paid per worker and generation.
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i)
        std::thread ([] {}).join();
    state.counters["thread_start_us"] = since (t0) / 200.0 * 1.0e6;
}

void BM_DnaCalibrationQuality (benchmark::State& state)
{
    const auto pr = problem (1.0);
    std::atomic<bool> stop { false };
    for (auto _ : state)
    {
        const auto e = DNACalibrator::calibrer (pr, 30.0, "cmaes", stop, {});
        state.counters["start"] = e.startScore;
        state.counters["best"] = e.bestScore;
        state.counters["tries"] = e.tries;
        state.counters["fineCents"] = e.bestParams.fineCents;
    }
}

/** TimGM6mb's nylon guitar E3 (key 52) rendered by the sampler, imported into a fresh instrument
    folder, analysed by the analysis job, then calibrated for 60 s by CMA-ES from its measured record
    as the calibration thread prepares it. The bank's guitar is a held loop that never decays, so the
    key is released after 1 s (3 s recorded): the sampler's release gives the decay a string note has. */
void BM_DnaCalibrationNylonE3 (benchmark::State& state)
{
    const auto note = dnatest::nylonGuitar (juce::File ("/usr/share/sounds/sf2/TimGM6mb.sf2"), 52, 3.0, 1.0);
    if (note.getNumSamples() == 0)
    {
        state.SkipWithError ("TimGM6mb.sf2 missing (timgm6mb-soundfont)");
        return;
    }
    const auto work = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("dna-nylon-bench", "");
    const auto folder = work.getChildFile ("instrument");
    folder.createDirectory();
    folder.getChildFile ("instrument.json").replaceWithText (dnatest::instrumentText (""));
    const auto drop = work.getChildFile ("nylon_E3.wav");
    juce::String error;
    std::shared_ptr<const DNAInstrument> ins;
    if (dnatest::writeWav (drop, note, 44100.0) && (ins = DNAFolderWatcher::lireDossier (folder, error)) != nullptr)
    {
        const auto bilan = DNASampleImporter::importer (*ins, { drop.getFullPathName() });
        if (bilan.imported.size() != 1)
            error = "import: " + bilan.refused.joinIntoString ("; ");
    }
    if (error.isEmpty() && (ins = DNAFolderWatcher::lireDossier (folder, error)) != nullptr)
    {
        DNAAnalysisJob job;
        job.lancer (ins, { 0 });
        constexpr int analysisWaitMs = 300000;
        if (job.waitForThreadToExit (analysisWaitMs))
            error = job.etat().errors.joinIntoString ("; ");
        else
            error = testsupport::timedOut ("the analysis of the imported note", analysisWaitMs);
    }
    DNACalibrator::Probleme pr;
    if (error.isEmpty() && (ins = DNAFolderWatcher::lireDossier (folder, error)) != nullptr)
    {
        if (! ins->zoneParams[0].valid)
            error = "E3 not playable: " + ins->zoneStatus[0];
        else
            DNACalibrator::preparer (*ins, 0, nullptr, pr, error);
    }
    if (error.isNotEmpty())
    {
        work.deleteRecursively();
        state.SkipWithError (error.toRawUTF8());
        return;
    }
    std::atomic<bool> stop { false };
    for (auto _ : state)
    {
        const auto e = DNACalibrator::calibrer (pr, 60.0, "cmaes", stop, {});
        state.counters["note"] = ins->zones[0].note;
        state.counters["start"] = e.startScore;
        state.counters["best"] = e.bestScore;
        state.counters["tries"] = e.tries;
        state.counters["generations"] = e.generations;
    }
    work.deleteRecursively();
}
} // namespace

BENCHMARK (BM_DnaJuger)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (BM_DnaGeneration)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->Iterations (3)->UseRealTime();
BENCHMARK (BM_DnaCalibrationQuality)->Unit (benchmark::kSecond)->Iterations (1)->UseRealTime();
BENCHMARK (BM_DnaCalibrationNylonE3)->Unit (benchmark::kSecond)->Iterations (1)->UseRealTime();
