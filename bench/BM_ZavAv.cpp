// The Zav AV equaliser: a typical eight-band IIR setting, the worst case of 24 steep cuts, the high
// linear-phase mode, one FIR design at 8192 taps with 24 bands, the designs per second while SCALE
// is modulated, and a chain of eight Zav AV slots. Blocks of 512 stereo samples at 48 kHz.
#include "effects/FxSlotChain.h"
#include "effects/proeq/ProEqMoteur.h"
#include "effects/types/FxZavAv.h"
#include <juce_events/juce_events.h>
#include <benchmark/benchmark.h>
#include <random>
#include "effects/FxSlotParams.h"

namespace
{
constexpr int kBloc = 512;
constexpr double kFs = 48000.0;

void bande (ProEq::Parametres& p, int i, int forme, float freq, float gain, float q = 0.7071f, int pente = 1)
{
    auto& b = p.bandes[(size_t) i];
    b.remettre();
    b.forme = forme;
    b.freq = freq;
    b.gain = gain;
    b.q = q;
    b.pente = pente;
    b.active = true;
}

/** Low Cut 12 dB/oct, Low Shelf, four Bells, High Shelf, High Cut 12 dB/oct. */
void typique (ProEq::Parametres& p)
{
    bande (p, 0, ProEq::coupeBas, 40, 0);
    bande (p, 1, ProEq::plateauBas, 120, 3);
    bande (p, 2, ProEq::cloche, 300, -2, 1.2f);
    bande (p, 3, ProEq::cloche, 900, 2.5f, 0.8f);
    bande (p, 4, ProEq::cloche, 2500, -3, 2.0f);
    bande (p, 5, ProEq::cloche, 5000, 1.5f, 1.0f);
    bande (p, 6, ProEq::plateauHaut, 9000, 2);
    bande (p, 7, ProEq::coupeHaut, 18000, 0);
}

void pire (ProEq::Parametres& p)
{
    for (int i = 0; i < ProEq::nbBandes; ++i)
        bande (p, i, i % 2 == 0 ? ProEq::coupeBas : ProEq::coupeHaut, i % 2 == 0 ? 20.0f + (float) i : 20000.0f - 10.0f * (float) i, 0, 0.7071f, 7);
}

juce::AudioBuffer<float> bruit()
{
    juce::AudioBuffer<float> b (2, kBloc);
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> u (-0.5f, 0.5f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kBloc; ++i) b.setSample (c, i, u (rng));
    return b;
}

void executer (benchmark::State& state, ProEq::Moteur& m, ProEq::Parametres& p)
{
    const auto source = bruit();
    juce::AudioBuffer<float> buf (2, kBloc);
    for (auto _ : state)
    {
        buf.makeCopyOf (source, true);
        m.process (buf.getWritePointer (0), buf.getWritePointer (1), kBloc, p, true, 1.0f, 0.0f, 0.0f, 0.0f, nullptr);
        benchmark::DoNotOptimize (buf.getReadPointer (0));
    }
}
} // namespace

static void BM_ZavAv (benchmark::State& state, int cas)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ProEq::Parametres p;
    ProEq::Moteur m;
    m.prepare (kFs, kBloc);
    if (cas == 1) pire (p); else typique (p);
    if (cas == 2)
    {
        p.phase = 3;
        m.concevoirPour (p);
    }
    executer (state, m, p);
}
BENCHMARK_CAPTURE (BM_ZavAv, typical, 0)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_ZavAv, worst, 1)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_ZavAv, linear3, 2)->Unit (benchmark::kMillisecond);

static void BM_ZavAvDesign (benchmark::State& state)
{
    // One FIR design at 8192 taps with 24 bands: curves, amplitudes and four windowed inverse FFTs.
    ProEq::Parametres p;
    for (int i = 0; i < ProEq::nbBandes; ++i)
        bande (p, i, i % 8, 40.0f * std::pow (1.3f, (float) i), (float) (i % 7) - 3.0f, 0.5f + 0.1f * (float) i, i % 8);
    for (int i = 0; i < ProEq::nbBandes; i += 4)
        p.bandes[(size_t) i].canal = 3 + (i / 4) % 2;
    ProEq::conception::Courbes c;
    std::array<std::vector<double>, 4> a;
    juce::AudioBuffer<float> ir;
    for (auto _ : state)
    {
        ProEq::conception::courbes (p, 1.0f, kFs, 8192, c);
        ProEq::conception::amplitudes (c, a);
        for (auto& v : a)
            ProEq::conception::fir (v, 8192, ir);
        benchmark::DoNotOptimize (ir.getReadPointer (0));
    }
}
BENCHMARK (BM_ZavAvDesign)->Unit (benchmark::kMillisecond);

static void BM_ZavAvScaleModulated (benchmark::State& state)
{
    // SCALE moved by a modulation every block: designs per second the worker manages, with its own
    // thread running the slices at its own pace beside the audio blocks.
    juce::ScopedJuceInitialiser_GUI juce;
    ProEq::Parametres p;
    typique (p);
    p.phase = 3;
    ProEq::Moteur m;
    m.prepare (kFs, kBloc);
    m.concevoirPour (p);
    const auto source = bruit();
    juce::AudioBuffer<float> buf (2, kBloc);
    const int avant = m.conceptions();
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    int k = 0;
    for (auto _ : state)
    {
        buf.makeCopyOf (source, true);
        m.process (buf.getWritePointer (0), buf.getWritePointer (1), kBloc, p, true, 1.0f, 0.0f, 0.0f,
                   0.3f * std::sin (0.05f * (float) k++), nullptr);
        m.useTimeSlice();
    }
    const double s = (juce::Time::getMillisecondCounterHiRes() - t0) / 1000.0;
    state.counters["designs_per_s"] = (double) (m.conceptions() - avant) / std::max (s, 1e-6);
}
BENCHMARK (BM_ZavAvScaleModulated)->Unit (benchmark::kMillisecond);

static void BM_ZavAvChain (benchmark::State& state)
{
    // Eight Zav AV slots with the typical settings, zero latency.
    juce::ScopedJuceInitialiser_GUI juce;
    FxSlotChain chain;
    chain.prepare (kFs, kBloc);
    for (auto& s : chain.slots)
    {
        s.type = (int) FxSlotType::ZavAV;
        s.enabled = true;
        s.mix = 1.0f;
        typique (s.proEq);
    }
    const auto source = bruit();
    juce::AudioBuffer<float> buf (2, kBloc);
    for (auto _ : state)
    {
        buf.makeCopyOf (source, true);
        chain.processBlock (buf);
        benchmark::DoNotOptimize (buf.getReadPointer (0));
    }
}
BENCHMARK (BM_ZavAvChain)->Unit (benchmark::kMillisecond);
