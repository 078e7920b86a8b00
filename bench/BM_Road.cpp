/*
 * Times processBlock on a newly built processor fed an empty MIDI buffer, at block sizes 64 and
 * 512. Construction and prepareToPlay come before the loop, so they stay out of the measurement.
 */
#include "instrument/OwnedProcessor.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>
#include <benchmark/benchmark.h>

static void BM_EmptyRoad (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    const int block = (int) state.range (0);
    p.setRateAndBufferSizeDetails (48000.0, block);
    p.prepareToPlay (48000.0, block);
    juce::AudioBuffer<float> buf (2, block);
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        p.processBlock (buf, midi);
        benchmark::DoNotOptimize (buf.getReadPointer (0));
    }
    // Time divided by audio length: 10 ms spent on 1 s of audio gives 0.01 / (1 / 100) = 1
    // percent.
    state.SetItemsProcessed (state.iterations() * block);
    // Share of one core the road takes at 48 kHz, in percent.
    state.counters["core_percent"] = benchmark::Counter ((double) state.iterations() * block / 48000.0 / 100.0,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_EmptyRoad)->Arg (64)->Arg (512);
