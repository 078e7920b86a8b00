// The Shaper: a 512-sample stereo block at 48 kHz and 120 BPM with 1, 5 or 10 stages on, each
// on a 16-point curve; and its state: the record written, read and put in base 64, and one edit
// published.
#include "effects/beatslots/ShaperFx.h"
#include "effects/beatslots/qel/ShaperChunk.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
void sixteenPoints (qel::ShaperSettings& s, int stage, int d)
{
    s.stages[stage].pointCount[d] = 16;
    for (int k = 0; k < 16; ++k)
        s.stages[stage].curves[d][k] = qel::ShaperPt { (float) k / 15.0f, 0.5f + 0.5f * (float) std::sin (k * 0.7), -0.02f, 0.0f, 0.02f, 0.0f };
}

void BM_Shaper (benchmark::State& state)
{
    const int stages = (int) state.range (0);
    BeatSlotsFx::ShaperFx fx;
    fx.setSampleRate (48000.0);
    fx.edit()->edit ([stages] (qel::ShaperSettings& s)
    {
        for (int st = 0; st < stages; ++st)
        {
            s.stageEnabled[st] = true;
            sixteenPoints (s, st, s.stageDivision[st]);
        }
    });
    // A second of a tone, played block by block (copied in, so the timing is the Shaper's).
    std::vector<float> tone (48128);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * (float) std::sin ((double) i * 0.05);
    std::vector<float> l (512), r (512);
    double pos = 0.0;
    for (auto _ : state)
    {
        const size_t at = (size_t) std::fmod (pos, 48000.0);
        std::copy (tone.begin() + (long) at, tone.begin() + (long) at + 512, l.begin());
        std::copy (tone.begin() + (long) at, tone.begin() + (long) at + 512, r.begin());
        fx.process (l.data(), r.data(), 512, 120.0, pos);
        pos += 512;
        benchmark::DoNotOptimize (l.data());
    }
}
BENCHMARK (BM_Shaper)->ArgName ("stages")->Arg (1)->Arg (5)->Arg (10)->Unit (benchmark::kMillisecond);

void BM_ShaperState (benchmark::State& state)
{
    BeatSlotsFx::ShaperFx a, b;
    std::vector<float> l (1), r (1);
    for (auto _ : state)
    {
        const auto bytes = a.getState();
        b.setState (bytes);
        benchmark::DoNotOptimize (bytes.toBase64Encoding());
        // The audio side takes the loaded record at its next block, so the replaced ones are freed.
        b.process (l.data(), r.data(), 1, 120.0, 0.0);
        b.edit()->collectGarbage();
    }
}
BENCHMARK (BM_ShaperState)->Unit (benchmark::kMillisecond);

void BM_ShaperPublishEdit (benchmark::State& state)
{
    BeatSlotsFx::ShaperFx fx;
    auto edit = fx.edit();
    float y = 0.0f;
    std::vector<float> l (1), r (1);
    for (auto _ : state)
    {
        edit->edit ([&y] (qel::ShaperSettings& s) { s.stages[0].curves[4][0].y = y; });
        y = y > 1.0f ? 0.0f : y + 0.01f;
        // The audio side acknowledges, so old records are freed.
        fx.process (l.data(), r.data(), 1, 120.0, 0.0);
        edit->collectGarbage();
    }
}
BENCHMARK (BM_ShaperPublishEdit)->Unit (benchmark::kMicrosecond);
} // namespace
