// DNA analysis costs: one synthetic 4 s reference note analysed whole (at 44.1 and 96 kHz; counter
// analyse_s), then stage by stage again (the other counters, so the loop time is about twice the
// analysis); TimGM6mb's 5.5 s guitar E2; the pitch detector on its 8,379-sample window.
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNABodyModeFinder.h"
#include "engines/dna/DNADecayMeasures.h"
#include "engines/dna/DNAPartialTracker.h"
#include "engines/dna/DNAPitchDetector.h"
#include "engines/dna/DNAResidualExtractor.h"
#include "engines/dna/DNASympatheticFinder.h"
#include "tests/dna/DnaNotes.h"
#include "tests/dna/DnaSynth.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>

namespace
{
// The process's peak resident memory, in kilobytes on Linux. It is a high-water mark that never
// falls; the zeroed struct makes a failed call read as 0.
double peakKb()
{
    rusage u {};
    getrusage (RUSAGE_SELF, &u);
    return (double) u.ru_maxrss;
}

double since (std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count();
}

void BM_DnaAnalyse (benchmark::State& state)
{
    dnatest::SynthNote s;
    s.sampleRate = (double) state.range (0);
    const auto x = s.render();
    // Taken after the note is rendered, so that the growth leaves that out. As the peak never
    // falls, the 96 kHz run shows only what it needs beyond any earlier peak, and 0 if it stays
    // below.
    const double before = peakKb();
    double whole = 0, tracking = 0, decays = 0, residual = 0, sympathetic = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const auto profile = DNAAnalyzer::analyser (x, s.sampleRate, 64);
        benchmark::DoNotOptimize (profile.f0Hz);
        whole += since (start);

        // The stages again, one by one, on the analysis's own results.
        auto t0 = std::chrono::steady_clock::now();
        DNAPartialTracker::Suivi track;
        float f0 = profile.f0Hz, B = profile.inharmonicityB;
        // Each pass overwrites track, so the stages below read the result of the last one, with
        // durationS at 0. f0 and B start from the finished profile.
        for (const float duration : { 0.5f, 0.6f, 0.0f })
        {
            DNAPartialTracker::Reglages r;
            r.durationS = duration;
            track = DNAPartialTracker::suivre (x, s.sampleRate, profile.onsetSample, f0, B, r);
        }
        tracking += since (t0);
        t0 = std::chrono::steady_clock::now();
        // A copy keeps the profile intact; it is made while the timer runs and so counts in
        // decays_s. The stages after this one read p and track, so the order must stay.
        DNAProfile p = profile;
        p.notes.clear();
        DNADecayMeasures::mesurer (p, x, track, DNAPartialTracker::frequencesMedianes (track, p.onsetSample, 0.6f), f0, B);
        decays += since (t0);
        t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize (DNABodyModeFinder::chercher (track.residualPower, track.residualPowerEven, track.residualPowerOdd,
                                                               s.sampleRate / 4096.0));
        // The models are built once, under residual_body_s, and used again by the sympathetic
        // search, whose counter therefore leaves out their cost.
        const auto models = DNAResidualExtractor::modeles (p);
        benchmark::DoNotOptimize (DNAResidualExtractor::residuAttaque (p, x, models));
        residual += since (t0);
        t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize (DNASympatheticFinder::chercher (x, s.sampleRate, p.onsetSample, p.stringStartSample, models, p.levelDb));
        sympathetic += since (t0);
    }
    const double n = (double) state.iterations();
    state.counters["analyse_s"] = whole / n;
    state.counters["tracking_s"] = tracking / n;
    state.counters["decays_s"] = decays / n;
    state.counters["residual_body_s"] = residual / n;
    state.counters["sympathetic_s"] = sympathetic / n;
    // Kilobytes become megabytes: a growth of 20480 reads 20.
    state.counters["peak_growth_MB"] = std::max (0.0, peakKb() - before) / 1024.0;
}
BENCHMARK (BM_DnaAnalyse)->Arg (44100)->Arg (96000)->Unit (benchmark::kMillisecond)->Iterations (2);

/** TimGM6mb's nylon guitar E2, 5.5 s, rendered by the sampler: the analysis of one real note. */
void BM_DnaAnalyseGuitarE2 (benchmark::State& state)
{
    const auto note = dnatest::nylonGuitar (juce::File ("/usr/share/sounds/sf2/TimGM6mb.sf2"), 40, 5.5);
    if (note.getNumSamples() == 0)
    {
        state.SkipWithError ("TimGM6mb.sf2 missing");
        return;
    }
    // Copies the first channel alone; rendering and copying stay outside the timed loop.
    const std::vector<float> x (note.getReadPointer (0), note.getReadPointer (0) + note.getNumSamples());
    for (auto _ : state)
        benchmark::DoNotOptimize (DNAAnalyzer::analyser (x, 44100.0, 40).f0Hz);
}
BENCHMARK (BM_DnaAnalyseGuitarE2)->Unit (benchmark::kMillisecond)->Iterations (2);

void BM_DnaYin (benchmark::State& state)
{
    dnatest::SynthNote s;
    const auto x = s.render();
    // The window opens 2602 samples after the lead (59 ms at 44.1 kHz) and covers 8379, so the
    // rendered note must reach at least 10981 samples past the lead, or the detector would read
    // beyond x.
    const int start = (int) (s.lead * s.sampleRate) - 44 + 2646;
    for (auto _ : state)
        benchmark::DoNotOptimize (DNAPitchDetector::detecter (x.data() + start, 8379, s.sampleRate));
}
BENCHMARK (BM_DnaYin)->Unit (benchmark::kMillisecond);
} // namespace
