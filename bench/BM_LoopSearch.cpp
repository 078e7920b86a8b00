// The loop search on the lmms piano recording (10 s, 44.1 kHz, mono) and on a minute of it repeated:
// free search from the imported loop end, four cycles, and how long a stop takes to join.
#include "engines/sampler/LoopSearch.h"
#include "engines/sampler/LoopSearchJob.h"
#include "engines/sampler/SamplerEngine.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace
{
const std::atomic<bool> keepGoing { true };

/** The piano recording imported into a layer (empty when lmms-common is missing). */
const LoadedSample* piano()
{
    static SamplerEngine layer;
    static const bool loaded = layer.importSampleFile (juce::File ("/usr/share/lmms/samples/instruments/piano02.ogg")) == 0;
    return loaded ? &layer.layerSamples[0] : nullptr;
}

/** A minute of the piano, repeated. */
const LoadedSample* minute()
{
    static LoadedSample s;
    if (s.audio.getNumSamples() == 0 && piano() != nullptr)
    {
        const auto& p = *piano();
        const int n = p.audio.getNumSamples(), total = 60 * 44100;
        s.audio.setSize (1, total);
        for (int at = 0; at < total; at += n)
            s.audio.copyFrom (0, at, p.audio, 0, 0, std::min (n, total - at));
        s.sampleRate = 44100.0;
        s.loopEnd = total;
    }
    return s.audio.getNumSamples() > 0 ? &s : nullptr;
}

void run (benchmark::State& state, const LoadedSample* s, int cycles)
{
    if (s == nullptr) { state.SkipWithError ("lmms-common is not installed"); return; }
    for (auto _ : state)
        benchmark::DoNotOptimize (LoopSearch::search (s->audio.getReadPointer (0), s->audio.getNumSamples(),
                                                      s->sampleRate, s->loopEnd, cycles, keepGoing));
}
} // namespace

static void BM_LoopSearchFree (benchmark::State& state) { run (state, piano(), 0); }
BENCHMARK (BM_LoopSearchFree)->Unit (benchmark::kMillisecond);

static void BM_LoopSearchFourCycles (benchmark::State& state) { run (state, piano(), 4); }
BENCHMARK (BM_LoopSearchFourCycles)->Unit (benchmark::kMillisecond);

static void BM_LoopSearchMinute (benchmark::State& state) { run (state, minute(), 0); }
BENCHMARK (BM_LoopSearchMinute)->Unit (benchmark::kMillisecond);

/** From a stop request to the worker joined, a few milliseconds into a search of the minute. */
static void BM_LoopSearchStop (benchmark::State& state)
{
    const auto* s = minute();
    if (s == nullptr) { state.SkipWithError ("lmms-common is not installed"); return; }
    LoopSearchJob job;
    for (auto _ : state)
    {
        state.PauseTiming();
        job.start (*s, s->loopEnd, (int) state.range (0));
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
        state.ResumeTiming();
        job.stop();
    }
}
BENCHMARK (BM_LoopSearchStop)->Arg (0)->Arg (8)->Unit (benchmark::kMillisecond);
