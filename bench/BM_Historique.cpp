// The edit history's snapshot of a full instrument: four SoundFont layers on the General MIDI bank
// and four synth layers on, the state read through the instrument service as the preset bar reads
// it, written as one line and compared with the last entry. Counter: the memory a full history of
// 200 such snapshots holds (history_kb).
#include "instrument/InstrumentService.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/sampler/SamplerEngine.h"
#include "state/history/HistoriqueEdition.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>
#include <benchmark/benchmark.h>

namespace
{
OwnedProcessor fullInstrument()
{
    OwnedProcessor owned;
    auto& p = audioProcessor (*owned);
    p.setRateAndBufferSizeDetails (48000.0, 512);
    p.prepareToPlay (48000.0, 512);
    const MixerValues mixer (*owned);
    const SoundEngines engines (*owned);
    const juce::File bank ("/usr/share/sounds/sf2/FluidR3_GM.sf2");
    const int programs[4] = { 0, 24, 48, 73 };
    for (size_t i = 0; i < 4; ++i)
    {
        mixer.moogActive[i] = true;
        juce::String error;
        if (bank.existsAsFile() && engines.samplerLayers[i].loadSF2 (bank, error))
            engines.samplerLayers[i].selectPreset (programs[i]);
    }
    return owned;
}
} // namespace

static void BM_HistoriqueInstantane (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto processor = fullInstrument();
    InstrumentService service (*processor);
    HistoriqueEdition history;
    history.fournirPhoto = [&service] { return service.getHistorySnapshot(); };
    history.ajouterSiChange (history.photo());
    for (auto _ : state)
    {
        const auto s = history.photo();
        history.ajouterSiChange (s);
        benchmark::DoNotOptimize (s.length());
    }
    // A full history: 200 snapshots of this size, each different.
    const auto one = history.photo();
    for (int i = 0; i < HistoriqueEdition::capacite; ++i)
        history.ajouterSiChange (one + juce::String (i));
    state.counters["snapshot_kb"] = (double) one.getNumBytesAsUTF8() / 1024.0;
    state.counters["history_kb"] = (double) history.memoireUtilisee() / 1024.0;
}
BENCHMARK (BM_HistoriqueInstantane)->Unit (benchmark::kMillisecond);
