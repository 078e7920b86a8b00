// Capture analysis costs: a struck object of <partials> decaying sines, <ms> long at <rate>,
// analysed whole. Counters: the partials found, and how far the process's peak resident size
// grew during the run (kB; a 20 s recording at 96 kHz is the largest case). BM_CaptureFile reads
// and analyses a 20 s stereo file at 96 kHz whole.
#include "engines/physical/AnalyseCapture.h"
#include "engines/physical/LectureCapture.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <sys/resource.h>
#include <vector>

namespace
{
double peakKb()
{
    rusage u {};
    getrusage (RUSAGE_SELF, &u);
    return (double) u.ru_maxrss;
}

std::vector<float> objet (int ms, double sr, int partiels)
{
    std::vector<float> x ((size_t) ((double) ms * sr / 1000.0));
    for (int k = 0; k < partiels; ++k)
    {
        const double hz = 180.0 * (1.0 + 0.73 * k + 0.05 * k * k), t60 = 4.0 / (1.0 + 0.3 * k), a = 0.5 / (1.0 + k);
        const double w = 2.0 * 3.14159265358979 * hz / sr, decroit = std::pow (10.0, -3.0 / (t60 * sr));
        double g = a;
        for (size_t i = 0; i < x.size(); ++i, g *= decroit)
            x[i] += (float) (g * std::sin (w * (double) i + k));
    }
    return x;
}

void BM_CaptureAnalyse (benchmark::State& state)
{
    const int ms = (int) state.range (0);
    const double sr = (double) state.range (1);
    const auto x = objet (ms, sr, (int) state.range (2));
    const double avant = peakKb();
    int trouves = 0;
    for (auto _ : state)
    {
        const auto r = Physique::analyserCapture (x.data(), (int) x.size(), sr, "bench");
        trouves = r.table.count;
        benchmark::DoNotOptimize (r.table.root);
    }
    state.counters["partials"] = trouves;
    state.counters["peak_growth_kb"] = peakKb() - avant;
}
/** The whole read of a 20 s stereo file at 96 kHz (buffers, mean, analysis); run it alone
    (--benchmark_filter=BM_CaptureFile) for a meaningful peak growth. */
void BM_CaptureFile (benchmark::State& state)
{
    const double avant = peakKb();   // before the file is made: the growth bounds the read's peak from above
    const auto f = juce::File::createTempFile ("capture.wav");
    {
        const auto x = objet (20000, 96000.0, 16);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (f), 96000.0, 2, 16, {}, 0));
        const float* canaux[] = { x.data(), x.data() };
        w->writeFromFloatArrays (canaux, 2, (int) x.size());
    }
    for (auto _ : state)
        benchmark::DoNotOptimize (Physique::lireCapture (f).table.root);
    state.counters["peak_growth_kb"] = peakKb() - avant;
    f.deleteFile();
}
} // namespace

BENCHMARK (BM_CaptureFile)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_CaptureAnalyse)
    ->ArgsProduct ({ { 50, 1000, 5000, 20000 }, { 44100, 48000, 96000 }, { 16 } })
    ->Unit (benchmark::kMillisecond);
