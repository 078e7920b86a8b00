// The acoustic piano: held mid-keyboard notes with the pedal down (cost per voice-sample and the
// voices one core sustains at 48 kHz); the full engine with 32 vibrato voices, the resonance send
// and the soundboard (worst block against the 10.67 ms budget of 512 samples); a chord of 32, 64
// and 128 keys struck again and again (the cost past the voices); one convolution block at 188
// partitions; the engine's prepare at 44.1, 48 and 96 kHz and its memory.
#include "engines/physical/PhysiqueEngine.h"
#include "engines/physical/SoundboardImpulse.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <random>
#include <benchmark/benchmark.h>

namespace
{
constexpr int bloc = 512;

/** Heap bytes in use, in MB (the allocator's own count, so freed and reused blocks do not hide
    what a new engine takes). */
double tasMo()
{
    const auto m = mallinfo2();
    return (double) (m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

void jouer (PhysiqueEngine& e, int voix, bool pedale)
{
    juce::MidiBuffer m;
    if (pedale)
        m.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 0);
    for (int v = 0; v < voix; ++v)
        m.addEvent (juce::MidiMessage::noteOn (2 + v % 15, 48 + v % 24, (juce::uint8) (70 + v % 40)), 0);
    juce::AudioBuffer<float> buf (2, bloc);
    e.processBlock (buf, m);
}
} // namespace

/** 16 held mid-keyboard notes (keys 48..63) with the pedal down. */
static void BM_Physique_piano (benchmark::State& state)
{
    constexpr int voix = 16;
    PhysiqueEngine e (ModelePhysique::piano);
    e.prepare (48000.0, bloc);
    e.params.set (PhysIdx::enabled, 1.0f);
    e.params.set (PhysIdx::pianoDecay, 1.0f);   // long rings: held for the whole run
    jouer (e, voix, true);
    juce::AudioBuffer<float> buf (2, bloc);
    juce::MidiBuffer vide;
    for (auto _ : state)
    {
        e.processBlock (buf, vide);
        benchmark::DoNotOptimize (buf.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * bloc * voix);
    const double ns = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
    state.counters["ns_per_voice_sample"] = benchmark::Counter ((double) state.iterations() * bloc * voix, (benchmark::Counter::Flags) ns);
    state.counters["voices_per_core"] = benchmark::Counter ((double) state.iterations() * bloc * voix / 48000.0, benchmark::Counter::kIsRate);
}
BENCHMARK (BM_Physique_piano)->Name ("BM_Physique/piano")->Unit (benchmark::kMicrosecond);

/** The full engine: 32 voices with vibrato (a retune every sub-block), the resonance send open
    and the soundboard; counters: worst and mean block in ms and the worst as a share of the
    10.67 ms budget. */
static void BM_Physique_pianoEngine (benchmark::State& state)
{
    PhysiqueEngine e (ModelePhysique::piano);
    e.prepare (48000.0, bloc);
    e.params.set (PhysIdx::enabled, 1.0f);
    e.params.set (PhysIdx::pianoDecay, 1.0f);
    e.params.set (PhysIdx::vibDepth, 30.0f);
    e.params.set (PhysIdx::vibRate, 5.0f);
    e.params.set (PhysIdx::pianoReso, 1.5f);
    jouer (e, 32, true);
    juce::AudioBuffer<float> buf (2, bloc);
    juce::MidiBuffer vide;
    double pire = 0, somme = 0;
    long n = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        e.processBlock (buf, vide);
        const double ms = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize (buf.getReadPointer (0));
        pire = std::max (pire, ms);
        somme += ms;
        ++n;
    }
    state.counters["worst_ms"] = pire;
    state.counters["mean_ms"] = n > 0 ? somme / (double) n : 0.0;
    state.counters["worst_budget_pct"] = 100.0 * pire / (1000.0 * bloc / 48000.0);
}
BENCHMARK (BM_Physique_pianoEngine)->Name ("BM_Physique/pianoEngine32")->Iterations (400)->Unit (benchmark::kMillisecond);

/** A chord of N keys (about the keyboard's middle, every key on its own) struck at once, held 1 s
    and let go for 0.5 s, again and again: past the 32 voices the cost stays that of 32 voices
    (/64 and /128 against /32). */
static void BM_Physique_pianoChord (benchmark::State& state)
{
    const int keys = (int) state.range (0);
    PhysiqueEngine e (ModelePhysique::piano);
    e.prepare (48000.0, bloc);
    e.params.set (PhysIdx::enabled, 1.0f);
    const int lowest = std::clamp (64 - keys / 2, 0, 128 - keys);
    juce::AudioBuffer<float> buf (2, bloc);
    constexpr int held = 48000 / bloc, free = 24000 / bloc;
    for (auto _ : state)
    {
        for (int b = 0; b < held + free; ++b)
        {
            juce::MidiBuffer m;
            for (int k = 0; k < keys && (b == 0 || b == held); ++k)
                m.addEvent (b == 0 ? juce::MidiMessage::noteOn (2 + k % 14, lowest + k, (juce::uint8) 100)
                                   : juce::MidiMessage::noteOff (2 + k % 14, lowest + k), 0);
            e.processBlock (buf, m);
            benchmark::DoNotOptimize (buf.getReadPointer (0));
        }
    }
}
BENCHMARK (BM_Physique_pianoChord)->Name ("BM_Physique/pianoChord")->Arg (32)->Arg (64)->Arg (128)->Unit (benchmark::kMillisecond);

/** 64 samples of the soundboard convolution (a quarter-second impulse at 48 kHz, both channels
    from one input, 64 samples late), as the piano's stage runs it. */
static void BM_TablePiano_convolution (benchmark::State& state)
{
    std::vector<float> a, b;
    Physique::SoundboardImpulse::genererEmpreinte (0, 48000.0f, a, b);
    juce::AudioBuffer<float> empreinte (2, (int) a.size());
    std::copy (a.begin(), a.end(), empreinte.getWritePointer (0));
    std::copy (b.begin(), b.end(), empreinte.getWritePointer (1));
    PartitionedConvolution c (empreinte, 2, Physique::TablePiano::blocConvolution);
    std::mt19937 g (1);
    std::uniform_real_distribution<float> u (-1.0f, 1.0f);
    float re[64], im[64];
    for (auto _ : state)
    {
        for (auto& x : re)
            x = u (g);
        c.processSpread (re, im, 64);
        benchmark::DoNotOptimize (re[0] + im[0]);
    }
    state.counters["segments"] = (double) c.shape().size();
}
BENCHMARK (BM_TablePiano_convolution)->Name ("BM_TablePiano/convolution64")->Unit (benchmark::kMicrosecond);

/** The piano engine's construction and prepare at a rate (Hz); counter "MB" the heap memory the
    prepared engine holds. */
static void BM_Physique_pianoPrepare (benchmark::State& state)
{
    const double sr = (double) state.range (0);
    double mo = 0, preparation = 0;
    for (auto _ : state)
    {
        const double avant = tasMo();
        auto e = std::make_unique<PhysiqueEngine> (ModelePhysique::piano);
        const auto t0 = std::chrono::steady_clock::now();
        e->prepare (sr, bloc);
        preparation = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - t0).count();
        mo = tasMo() - avant;
        benchmark::DoNotOptimize (e.get());
    }
    state.counters["prepare_ms"] = preparation;
    state.counters["MB"] = mo;
}
BENCHMARK (BM_Physique_pianoPrepare)->Name ("BM_Physique/pianoPrepare")->Arg (44100)->Arg (48000)->Arg (96000)->Iterations (1)
    ->Unit (benchmark::kMillisecond);
