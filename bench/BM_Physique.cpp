// Physical engines: cost per voice-sample of 16 held notes (48 kHz, blocks of 512) for the objects
// default patch, the electric piano (also with its sustain pedal down), the sax, flute and brass (poly), the guitar and the objects' worst case (two plates, bow,
// buzz, violin body, 13 sympathetic strings); the block in which a 16-note chord starts and the one in which it is
// released; four bound engines switched off.
#include "engines/physical/MoteursPhysiques.h"
#include <cstdio>
#include <memory>
#include <benchmark/benchmark.h>

namespace
{
constexpr int bloc = 512, voixTenues = 16;

void accord (juce::MidiBuffer& m, bool on)
{
    for (int v = 0; v < voixTenues; ++v)
        m.addEvent (on ? juce::MidiMessage::noteOn (2 + v % 15, 36 + v * 3, (juce::uint8) 100)
                       : juce::MidiMessage::noteOff (2 + v % 15, 36 + v * 3), 0);
}

void pireCas (PhysiqueParams& p)
{
    using namespace PhysIdx;
    for (auto [i, v] : { std::pair<int, float> { aType, 3 }, { bType, 3 }, { bowLevel, 0.8f }, { buzz, 0.7f }, { bodyType, 1 },
                         { bodySympa, 0.6f }, { sympTuning, 1 }, { sympCount, 13 }, { aDecay, 20 }, { bDecay, 20 } })
        p.set (i, v);
}

void tenir (benchmark::State& state, int modele, bool pire, bool pedale = false)
{
    PhysiqueEngine e (modele);
    e.prepare (48000.0, bloc);
    if (pire)
        pireCas (e.params);
    e.params.set (PhysIdx::enabled, 1.0f);
    // The wind engines start mono: a chord needs poly play.
    if (modele == ModelePhysique::sax || modele == ModelePhysique::flute || modele == ModelePhysique::brass)
        e.params.set (PhysIdx::playMono, 0.0f);
    // Long rings, so the notes are held for the whole run.
    e.params.set (PhysIdx::aDecay, 20.0f);
    juce::AudioBuffer<float> buf (2, bloc);
    juce::MidiBuffer notes, vide;
    accord (notes, true);
    // The electric piano's sustain pedal held: its 88 tine resonators ring for the free keys.
    if (pedale)
        notes.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 0);
    e.processBlock (buf, notes);
    for (auto _ : state)
    {
        e.processBlock (buf, vide);
        benchmark::DoNotOptimize (buf.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * bloc * voixTenues);
    const double ns = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
    state.counters["ns_per_voice_sample"] = benchmark::Counter ((double) state.iterations() * bloc * voixTenues,
                                                                (benchmark::Counter::Flags) ns);
    // Voices one core holds in real time at 48 kHz.
    state.counters["voices_per_core"] = benchmark::Counter ((double) state.iterations() * bloc * voixTenues / 48000.0,
                                                            benchmark::Counter::kIsRate);
}
} // namespace

static void BM_Physique_objects (benchmark::State& s) { tenir (s, ModelePhysique::objects, false); }
static void BM_Physique_epiano (benchmark::State& s) { tenir (s, ModelePhysique::epiano, false); }
static void BM_Physique_epianoPedal (benchmark::State& s) { tenir (s, ModelePhysique::epiano, false, true); }
static void BM_Physique_objectsWorst (benchmark::State& s) { tenir (s, ModelePhysique::objects, true); }
static void BM_Physique_sax (benchmark::State& s) { tenir (s, ModelePhysique::sax, false); }
static void BM_Physique_flute (benchmark::State& s) { tenir (s, ModelePhysique::flute, false); }
static void BM_Physique_brass (benchmark::State& s) { tenir (s, ModelePhysique::brass, false); }
BENCHMARK (BM_Physique_sax)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_Physique_flute)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_Physique_brass)->Unit (benchmark::kMicrosecond);
static void BM_Physique_guitar (benchmark::State& s) { tenir (s, ModelePhysique::guitar, false); }
BENCHMARK (BM_Physique_guitar)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_Physique_objects)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_Physique_epiano)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_Physique_epianoPedal)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_Physique_objectsWorst)->Unit (benchmark::kMicrosecond);

/** The block in which a 16-note chord starts (arg 0) or is released (arg 1), at most half of the
    10.67 ms budget of 512 samples at 48 kHz. */
static void BM_Physique_chordBlock (benchmark::State& state)
{
    const int modele = (int) state.range (0);
    const bool relache = state.range (1) != 0;
    PhysiqueEngine e (modele);
    e.prepare (48000.0, bloc);
    e.params.set (PhysIdx::enabled, 1.0f);
    if (modele == ModelePhysique::epiano)
        e.params.set (PhysIdx::epRelLevel, 1.0f);   // release sounds included
    juce::AudioBuffer<float> buf (2, bloc);
    juce::MidiBuffer on, off, vide;
    accord (on, true);
    accord (off, false);
    for (auto _ : state)
    {
        state.PauseTiming();
        e.silencer();
        for (int b = 0; b < 2; ++b)
            e.processBlock (buf, vide);
        if (relache)
        {
            e.processBlock (buf, on);
            for (int b = 0; b < 4; ++b)
                e.processBlock (buf, vide);
        }
        state.ResumeTiming();
        e.processBlock (buf, relache ? off : on);
        benchmark::DoNotOptimize (buf.getReadPointer (0));
    }
}
BENCHMARK (BM_Physique_chordBlock)->ArgNames ({ "model", "release" })->Args ({ 0, 0 })->Args ({ 0, 1 })->Args ({ 1, 0 })->Args ({ 1, 1 })
    ->Unit (benchmark::kMillisecond);

/** Four bound engines switched off: the whole cost of their block calls. */
static void BM_Physique_fourOff (benchmark::State& state)
{
    PhysiqueEngine a (0), b (1), c (2), d (3);
    PhysiqueEngine* e[4] = { &a, &b, &c, &d };
    juce::AudioBuffer<float> buf (2, bloc);
    juce::MidiBuffer vide;
    for (auto* x : e)
        x->prepare (48000.0, bloc);
    for (auto _ : state)
        for (auto* x : e)
        {
            x->processBlock (buf, vide);
            benchmark::DoNotOptimize (buf.getReadPointer (0));
        }
}
BENCHMARK (BM_Physique_fourOff)->Unit (benchmark::kMicrosecond);

/** Resident memory of the seven prepared engines at 48 kHz (counter "MB"), from the process's
    resident set before and after building them. */
static void BM_Physique_memory (benchmark::State& state)
{
    const auto resident = []
    {
        long pages = 0, rss = 0;
        if (FILE* f = std::fopen ("/proc/self/statm", "r"))
        {
            if (std::fscanf (f, "%ld %ld", &pages, &rss) != 2)
                rss = 0;
            std::fclose (f);
        }
        return (double) rss * 4096.0 / (1024.0 * 1024.0);
    };
    double mb = 0;
    for (auto _ : state)
    {
        const double avant = resident();
        auto moteurs = std::make_unique<MoteursPhysiques>();
        for (size_t m = 0; m < moteurs->size(); ++m)
            (*moteurs)[m].prepare (48000.0, 512);
        mb = resident() - avant;
        benchmark::DoNotOptimize (moteurs.get());
    }
    state.counters["MB"] = mb;
}
BENCHMARK (BM_Physique_memory)->Iterations (1)->Unit (benchmark::kMillisecond);
