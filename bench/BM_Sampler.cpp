/*
 * Measures the sampler's cost per voice and sample with 16 held notes, in three variants: plain,
 * with the voice filter, and with filter and drive. Each run builds its own layer around a
 * generated sine, starts the notes in one untimed block, then times blocks that carry a single
 * pressure message. No note-off is sent, so the looped sample has to sustain the notes.
 */
#include "engines/sampler/SamplerEngine.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;
constexpr int voices = 16;

/** A layer with one looping two-second sine sample over the whole keyboard. */
void buildLayer (SamplerEngine& layer, bool filter, bool drive)
{
    layer.prepare (rate, block);
    layer.createNewPreset ("bench");
    LoadedSample s;
    s.index = 0;
    s.sampleRate = rate;
    s.audio.setSize (1, (int) rate * 2);
    for (int i = 0; i < s.audio.getNumSamples(); ++i)
        s.audio.setSample (0, i, 0.5f * std::sin (2.0f * juce::MathConstants<float>::pi * 440.0f * (float) i / (float) rate));
    // The loop covers 94,000 of the 96,000 frames, about 861.67 cycles of 440 Hz, so its two ends
    // do not meet in phase.
    s.hasLoop = true;
    s.loopStart = 1000;
    s.loopEnd = s.audio.getNumSamples() - 1000;
    s.xfadeLen = 256;
    s.smpEnd = s.audio.getNumSamples();
    s.rootKey = 69;
    layer.layerSamples.push_back (std::move (s));
    // Rebakes the layer's own copy, since `s` has been moved from by now.
    layer.rebakeLoop (layer.layerSamples[0]);
    SF2Zone z;
    z.sampleIndex = 0;
    z.rootKey = 69;
    z.sampleMode = 1;
    layer.addZone (z);
    layer.voiceFx.filterEnabled = filter;
    layer.voiceFx.filterCutoffHz = 2000.0f;
    layer.voiceFx.cutoffModAll.pressure = 1.0f;   // keeps the filter gliding
    layer.voiceFx.driveEnabled = drive;
}

void runVoices (benchmark::State& state, bool filter, bool drive)
{
    SamplerEngine layer;
    buildLayer (layer, filter, drive);
    juce::AudioBuffer<float> buf (2, block);
    juce::MidiBuffer midi;
    // Channels run from 2 to 16 and then wrap: the sixteenth note (key 63) shares channel 2 with
    // the first (key 48).
    for (int i = 0; i < voices; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (2 + i % 15, 48 + i, (juce::uint8) 100), 0);
    buf.clear();
    layer.processBlock (buf, midi);
    juce::MidiBuffer pressure;
    int tick = 0;
    for (auto _ : state)
    {
        pressure.clear();
        // Steps of 7 modulo 128 (0, 7, ... 126, 5) change the pressure every block and pass
        // through all 128 values before repeating.
        pressure.addEvent (juce::MidiMessage::channelPressureChange (2, (tick++ * 7) % 128), 0);
        buf.clear();
        layer.processBlock (buf, pressure);
        benchmark::DoNotOptimize (buf.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * block * voices);
    // The value is in seconds: a 40.96 µs block over 256 x 16 = 4096 voice-samples gives 10 ns.
    state.counters["ns_per_voice_sample"] = benchmark::Counter ((double) state.iterations() * block * voices,
                                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel ("items = voice-samples");
}
} // namespace

static void BM_SamplerVoicePlain (benchmark::State& s) { runVoices (s, false, false); }
static void BM_SamplerVoiceFilter (benchmark::State& s) { runVoices (s, true, false); }
static void BM_SamplerVoiceFilterDrive (benchmark::State& s) { runVoices (s, true, true); }
BENCHMARK (BM_SamplerVoicePlain);
BENCHMARK (BM_SamplerVoiceFilter);
BENCHMARK (BM_SamplerVoiceFilterDrive);
