// The guitar body on its own (48 kHz, blocks of 512, default settings with the sympathetic
// strings on), to set against BM_Physique_guitar's cost per voice-sample; and the 3 s scan of an
// unchanged 64-file fret-noise folder on the message thread.
#include "engines/physical/CaisseGuitare.h"
#include "engines/physical/Frettes.h"
#include "core/settings/Produits.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

static void BM_Physique_guitarBody (benchmark::State& state)
{
    constexpr int bloc = 512;
    Physique::CaisseGuitare c;
    c.preparer (48000.0f);
    std::vector<float> g (bloc), d (bloc);
    for (int i = 0; i < bloc; ++i)
        g[(size_t) i] = d[(size_t) i] = 0.1f * (float) ((i * 7919) % 201 - 100) / 100.0f;
    for (auto _ : state)
    {
        c.regler ({});
        c.traiter (g.data(), d.data(), bloc);
        benchmark::DoNotOptimize (g.data());
    }
    // Compare with BM_Physique_guitar's ns_per_voice_sample: the body may cost up to 4 of them.
    state.counters["ns_per_sample"] = benchmark::Counter ((double) state.iterations() * bloc,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_Physique_guitarBody)->Unit (benchmark::kMicrosecond);

/** The timer's scan of an unchanged folder of 64 sounds: it lists the folder and compares the signature. */
static void BM_Frettes_unchangedScan (benchmark::State& state)
{
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("frettes", "");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_DOCUMENTS_DIR");
    unsetenv ("XDG_CONFIG_HOME");
    const auto dossier = Produits::sousDossier ("FretNoises");
    dossier.createDirectory();
    juce::WavAudioFormat wav;
    for (int i = 0; i < 64; ++i)
    {
        const auto f = dossier.getChildFile ("s" + juce::String (i) + ".wav");
        std::unique_ptr<juce::OutputStream> flux (f.createOutputStream().release());
        std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (flux.get(), 48000.0, 1, 16, {}, 0));
        flux.release();
        juce::AudioBuffer<float> b (1, 480);
        b.clear();
        w->writeFromAudioSampleBuffer (b, 0, 480);
    }
    {
        juce::MessageManager::getInstance();
        ChargeurFrettes c;
        c.relire();
        c.attendre (20000);
        for (auto _ : state)
            c.relire();
    }
    home.deleteRecursively();
}
BENCHMARK (BM_Frettes_unchangedScan)->Unit (benchmark::kMicrosecond);
