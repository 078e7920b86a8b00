// The loudness meter on a stereo noise at 48 kHz, in blocks of 64, 512 or 4096 samples; the
// counter gives the time per stereo sample.
#include "core/metering/LUFSMeter.h"
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace
{
void BM_LUFSMeter (benchmark::State& state)
{
    const int block = (int) state.range (0);
    const int length = 48000;   // one second, longer than the window, played round and round
    std::vector<float> l ((size_t) (length + block)), r (l.size());
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    for (size_t i = 0; i < l.size(); ++i)
    {
        l[i] = noise (rng);
        r[i] = noise (rng);
    }

    LUFSMeter meter;
    meter.prepare (48000.0);
    int at = 0;
    for (auto _ : state)
    {
        meter.processBlock (l.data() + at, r.data() + at, block, 0.8f);
        at = (at + block) % length;
        benchmark::DoNotOptimize (meter.getLufs());
    }
    state.counters["per_sample"] = benchmark::Counter ((double) block,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_LUFSMeter)->ArgName ("block")->Arg (64)->Arg (512)->Arg (4096);
} // namespace
