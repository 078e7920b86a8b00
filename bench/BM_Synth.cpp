/*
 * Measures what a synth layer costs per block under several settings, and what one filter costs
 * per sample on its own. Each layer benchmark passes runLayer a voice count and a function that
 * sets up the engine. runLayer prepares the engine, applies that function, starts the notes in an
 * untimed block and then times blocks without MIDI while the notes hold. The filter benchmark
 * bypasses the engine and feeds a ramp straight into the filter.
 */
#include "engines/synth/FiltresSynth.h"
#include "engines/synth/MoogEngine.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

// Builds a table of `frames` saw cycles of 2048 samples, stored end to end. Each frame is quieter
// than the one before, so the frames differ: of 8 frames, the first has gain 1 and the last 1 -
// 0.5 * 7 / 8 = 0.5625. The caller owns the result.
std::unique_ptr<Wavetable> sawTable (int frames)
{
    std::vector<float> v ((size_t) frames * 2048);
    for (int f = 0; f < frames; ++f)
        for (int i = 0; i < 2048; ++i)
            v[(size_t) (f * 2048 + i)] = (2.0f * (float) i / 2048.0f - 1.0f) * (1.0f - 0.5f * (float) f / (float) frames);
    auto t = std::make_unique<Wavetable>();
    t->loadFromFrames (v, frames);
    return t;
}

/** Holds `voices` notes on a layer set up by `configure`, then times its block work.
    Reported: seconds per voice-sample and voices that one core renders in real time. */
template <typename Configure>
void runLayer (benchmark::State& state, int voices, Configure configure)
{
    auto engine = std::make_unique<MoogEngine>();
    engine->prepare (rate, blockSize);
    auto& p = engine->params;
    p.analogDrift = 0.3f;
    // Full sustain and no note off keep the notes sounding through all timed blocks.
    p.ampSustain = 1.0f;
    engine->synth.maxPolyphony = 64;
    // Runs after the common settings, so a benchmark can override them, and before the first note,
    // so every voice starts with its final setup.
    configure (*engine);
    juce::MidiBuffer midi;
    for (int v = 0; v < voices; ++v)
        midi.addEvent (juce::MidiMessage::noteOn (2 + v % 15, 36 + v % 60, (juce::uint8) 100), 0);
    juce::AudioBuffer<float> buf (2, blockSize);
    buf.clear();
    engine->processBlock (midi, buf, blockSize, nullptr, 0);
    juce::MidiBuffer none;
    for (auto _ : state)
    {
        buf.clear();
        engine->processBlock (none, buf, blockSize, nullptr, 0);
        benchmark::DoNotOptimize (buf.getReadPointer (0));
    }
    // Uses the requested voice count, not one read back from the engine; unison copies are not
    // counted as voices. Eight voices make 2048 voice-samples per block.
    const double voiceSamples = (double) state.iterations() * blockSize * voices;
    state.SetItemsProcessed ((int64_t) voiceSamples);
    state.counters["s_per_voice_sample"] = benchmark::Counter (voiceSamples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Worked example: if a block of 8 voices takes 100 µs, that is 48.8 ns per voice-sample, and
    // 2048 / 48000 / 0.0001 gives about 427 voices per core.
    state.counters["voices_per_core"] = benchmark::Counter (voiceSamples / rate, benchmark::Counter::kIsRate);
}
} // namespace

static void BM_SynthSawThroughLadder (benchmark::State& state)
{
    runLayer (state, 8, [] (MoogEngine& e) { e.params.waveform = 0; e.params.filterType = 0; });
}
BENCHMARK (BM_SynthSawThroughLadder);

static void BM_SynthUnison7TwoWavetables (benchmark::State& state)
{
    runLayer (state, 8, [] (MoogEngine& e)
    {
        e.setWavetable (sawTable (8), 1);
        e.setWavetable (sawTable (8), 2);
        e.params.waveform = 5;
        e.params.osc2Enabled = true;
        e.params.osc2Waveform = 5;
        e.params.unisonVoices = 7;
        e.params.wtPosition = 0.4f;
        e.params.wt2Position = 0.7f;
    });
}
BENCHMARK (BM_SynthUnison7TwoWavetables);

static void BM_SynthMs20 (benchmark::State& state)
{
    // Selects the same type number, 19, as BM_FilterMs20Alone.
    runLayer (state, 8, [] (MoogEngine& e) { e.params.waveform = 0; e.params.filterType = 19; e.params.filterReso = 0.6f; });
}
BENCHMARK (BM_SynthMs20);

static void BM_SynthLowPass36 (benchmark::State& state)
{
    runLayer (state, 8, [] (MoogEngine& e) { e.params.waveform = 0; e.params.filterType = 4; });
}
BENCHMARK (BM_SynthLowPass36);

/** A full layer: 64 voices, two wavetables, unison 3, sub, filtered noise, MS-20, key-tracked
    bell and resonator, per-voice filter and drive. */
static void BM_SynthFullLayer (benchmark::State& state)
{
    runLayer (state, 64, [] (MoogEngine& e)
    {
        e.setWavetable (sawTable (16), 1);
        e.setWavetable (sawTable (4), 2);
        auto& p = e.params;
        p.waveform = 5; p.osc2Enabled = true; p.unisonVoices = 3; p.subEnabled = true;
        p.noiseEnabled = true; p.noiseFilterEnabled = true; p.filterType = 0;
        p.trackBoostDb = 6.0f; p.trackReso = 0.4f;
        e.voiceFx.filterEnabled = true; e.voiceFx.driveEnabled = true;
    });
}
BENCHMARK (BM_SynthFullLayer);

/** The MS-20 solver alone, per sample. */
static void BM_FilterMs20Alone (benchmark::State& state)
{
    // One filter object serves all rounds, so its state carries on from block to block.
    FiltresSynth::Multimode m;
    m.setSampleRate (rate);
    const auto& t = FiltresSynth::type (19);
    float x = 0.0f, phase = 0.0f;
    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            // A step of 0.01 gives a 100-sample ramp, 480 Hz at 48 kHz. Subtracting 1 at the wrap,
            // rather than setting 0, keeps the remainder.
            phase += 0.01f;
            if (phase > 1.0f) phase -= 1.0f;
            x = m.process (2.0f * phase - 1.0f, t, 1200.0f, 0.7f, 1.5f);
        }
        benchmark::DoNotOptimize (x);
    }
    // Items here are single samples of one filter, not voice-samples of a layer.
    state.SetItemsProcessed (state.iterations() * blockSize);
}
BENCHMARK (BM_FilterMs20Alone);
