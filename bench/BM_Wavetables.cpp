// Wavetable library timings: converting a recording to a table, loading a large table.
#include "engines/synth/ImportTable.h"
#include "engines/synth/FftReel.h"
#include "engines/synth/FichierTable.h"
#include "engines/synth/Wavetable.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_dsp/juce_dsp.h>
#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
/** A sustained note: 220 Hz with eight harmonics and a slow 5 Hz vibrato of 0.3 %. */
std::vector<float> note (double seconds)
{
    const double fs = 44100.0;
    std::vector<float> x ((size_t) (seconds * fs));
    double phase = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double t = (double) i / fs;
        // Phase counts cycles and sums the momentary frequency over the rate, so the vibrato bends
        // the pitch between about 219.34 and 220.66 Hz with no jump in the waveform.
        phase += 220.0 * (1.0 + 0.003 * std::sin (2.0 * juce::MathConstants<double>::pi * 5.0 * t)) / fs;
        double v = 0.0;
        for (int h = 1; h <= 8; ++h)
            v += std::sin (2.0 * juce::MathConstants<double>::pi * h * phase) / h;
        // The 1/h amplitudes sum to about 2.72 for eight harmonics, so the factor 0.3 keeps the
        // peak under 0.82.
        x[i] = (float) (0.3 * v);
    }
    return x;
}

void BM_ConvertRecording (benchmark::State& state)
{
    // Built before the loop, so the synthesis is not timed; 3 seconds give 132300 samples.
    const auto x = note ((double) state.range (0));
    for (auto _ : state)
    {
        auto r = ImportTable::convertir (x.data(), (int) x.size(), 44100.0);
        if (! r.ok)
            state.SkipWithError (r.error.toRawUTF8());
        benchmark::DoNotOptimize (r.frames.data());
    }
    state.counters["seconds_of_sound"] = (double) state.range (0);
}
BENCHMARK (BM_ConvertRecording)->Arg (3)->Arg (60)->Unit (benchmark::kMillisecond);

void BM_LoadTable256Frames (benchmark::State& state)
{
    // 256 frames: a saw whose brightness changes frame by frame, written as a converted table is.
    std::vector<float> frames (256 * 2048);
    // The tanh drive rises from 1 in frame 0 to about 16.9 in frame 255: the ramp's ends go from
    // about 0.69 to nearly 0.9, bending it from almost straight to almost square.
    for (int f = 0; f < 256; ++f)
        for (int i = 0; i < 2048; ++i)
            frames[(size_t) (f * 2048 + i)] = (float) std::tanh ((1.0 + f / 16.0) * (2.0 * i / 2048.0 - 1.0)) * 0.9f;
    const auto file = juce::File::createTempFile (".wav");
    juce::String error;
    // The table is written once, outside the timing; a failed write ends the case before the loop.
    if (! FichierTable::ecrire (frames.data(), 256, file, error))
    {
        state.SkipWithError (error.toRawUTF8());
        return;
    }
    for (auto _ : state)
    {
        // A new table on each pass keeps one load from reusing another's storage, so its
        // construction and destruction are timed too.
        Wavetable table;
        if (! table.loadFromFile (file, error))
            state.SkipWithError (error.toRawUTF8());
        benchmark::DoNotOptimize (table.mips[10].data());
    }
    file.deleteFile();
}
BENCHMARK (BM_LoadTable256Frames)->Unit (benchmark::kMillisecond);
} // namespace

namespace
{
// The conversion's real FFT beside the framework's, on the tracker's size (2 x 4096 points).
void BM_RealFft8192_Ours (benchmark::State& state)
{
    FftReel fft (8192);
    std::vector<double> x (8192), back (8192);
    // A real transform of 8192 points has 8192 / 2 + 1 = 4097 distinct bins.
    std::vector<std::complex<double>> bins (4097);
    for (size_t i = 0; i < x.size(); ++i) x[i] = std::sin (0.01 * (double) i * (double) i);
    for (auto _ : state)
    {
        fft.avant (x.data(), bins.data());
        fft.inverse (bins.data(), back.data());
        benchmark::DoNotOptimize (back.data());
    }
}
BENCHMARK (BM_RealFft8192_Ours);

void BM_RealFft8192_Juce (benchmark::State& state)
{
    // The argument is the order: 2^13 = 8192 points, in single precision where the case above
    // works on doubles.
    juce::dsp::FFT fft (13);
    // The real-only transforms work in place and need twice the size in floats; the samples fill
    // the first half.
    std::vector<float> x (16384);
    for (size_t i = 0; i < 8192; ++i) x[i] = (float) std::sin (0.01 * (double) i * (double) i);
    for (auto _ : state)
    {
        // True asks for the non-negative frequencies only. The scaled inverse then brings back the
        // signal, up to rounding, as the next pass's input.
        fft.performRealOnlyForwardTransform (x.data(), true);
        fft.performRealOnlyInverseTransform (x.data());
        benchmark::DoNotOptimize (x.data());
    }
}
BENCHMARK (BM_RealFft8192_Juce);
} // namespace
