// FM engine cost per voice-sample: 16 held voices with sustained envelopes, algorithm 1 (two
// stacks with feedback), 4 (feedback through a chain of three operators), 5 (three pairs), 6 (a
// loop of two operators) and 32 (six carriers), with the output filter off and running per voice.
#include "engines/fm/FmEngine.h"
#include <benchmark/benchmark.h>

static void BM_FmVoix (benchmark::State& state)
{
    const int algo = (int) state.range (0);
    const bool filtre = state.range (1) != 0;
    constexpr int bloc = 256, voix = 16;

    FmEngine e;
    e.prepare (48000.0, bloc);
    FmBanque::versParams (e.banque.voix[31], e.params);   // Init Voice: sustained envelopes
    e.params.set (FmIdx::enabled, 1.0f);
    e.params.set (FmIdx::algo, (float) algo);
    e.params.set (FmIdx::feedback, 5.0f);
    for (int n = 1; n <= 6; ++n)
        e.params.set (FmIdx::op (n, FmIdx::Level), 80.0f);
    if (filtre)
    {
        // A per-note depth on the cutoff makes every voice run its own filter.
        e.params.set (FmIdx::filterType, 1.0f);
        e.params.set (FmIdx::cutoff, 3000.0f);
        e.params.mods[FmIdx::cutoff].pressure.store (4000.0f);
    }

    juce::AudioBuffer<float> buf (2, bloc);
    juce::MidiBuffer notes, vide;
    for (int v = 0; v < voix; ++v)
        notes.addEvent (juce::MidiMessage::noteOn (2 + v % 15, 36 + v * 3, (juce::uint8) 100), 0);
    e.processBlock (buf, notes);

    for (auto _ : state)
    {
        e.processBlock (buf, vide);
        benchmark::DoNotOptimize (buf.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * bloc * voix);
    state.counters["ns_per_voice_sample"] = benchmark::Counter ((double) state.iterations() * bloc * voix,
                                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_FmVoix)->ArgNames ({ "algo", "filter" })->Args ({ 1, 0 })->Args ({ 1, 1 })->Args ({ 4, 0 })->Args ({ 5, 0 })
    ->Args ({ 6, 0 })->Args ({ 32, 0 })->Args ({ 32, 1 })
    ->Unit (benchmark::kMicrosecond);
