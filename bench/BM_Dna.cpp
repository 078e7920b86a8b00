// DNA engine costs: one string voice on the worst record, 16 voices through the engine, fast notes
// through the engine, the worst note start, a 16-note chord in one block, and one watcher poll over
// a large instrument folder.
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAInterpolator.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
/** 64 partials with second stages, 8 sympathetic resonances, a noise burst and 8 body modes. */
DNAParams worstRecord (int note = 60, float colour = 2500.0f)
{
    DNAParams p;
    p.valid = true;
    p.note = note;
    // Equal temperament from note 69 at 440 Hz: note 60 gives 440 * 2^(-9/12) = 261.63 Hz, the
    // pitch the voice benchmarks pass to noteOn.
    p.firstPartialHz = 440.0f * std::pow (2.0f, (note - 69) / 12.0f);
    p.inharmonicityB = 1.0e-4f;
    p.partialCount = 64;
    // Amplitudes fall as 1/n, so partial 64 still has 1/64 = 0.0156; each second stage starts at
    // 0.3 of its partial and has twice the T60.
    for (size_t i = 0; i < 64; ++i)
    {
        p.partialAmp[i] = 1.0f / (float) (i + 1);
        p.partialT60[i] = 4.0f;
        p.secondAmp[i] = 0.3f / (float) (i + 1);
        p.secondT60[i] = 8.0f;
        p.secondCents[i] = 1.0f;
    }
    p.levelDb = -12.0f;
    p.noiseDb = -20.0f;
    p.noiseT60Ms = 400.0f;
    p.noiseColorHz = colour;
    p.bodyModeCount = 8;
    p.sympatheticCount = 8;
    for (size_t i = 0; i < 8; ++i)
    {
        p.bodyHz[i] = 100.0f + 90.0f * (float) i;
        p.bodyQ[i] = 40.0f;
        p.bodyGain[i] = 0.5f;
        p.sympatheticHz[i] = 110.0f * (float) (i + 1);
        p.sympatheticGain[i] = 0.05f;
        p.sympatheticT60[i] = 5.0f;
        p.sympatheticAt[i] = 0.0f;
    }
    p.hardness = 0.9f;
    p.pluckPosition = 0.2f;
    p.measuredPluckPosition = 0.15f;
    return p;
}

std::shared_ptr<DNAInstrument> worstInstrument();

/** An engine at 48 kHz, switched on, playing the worst instrument; `chord` gets 16 note-ons. */
void startEngine (DNAEngine& e, juce::MidiBuffer& chord, int block)
{
    e.prepare (48000.0, block);
    e.dnaOn = true;
    e.slot.publier (worstInstrument());
    // Channels run from 2 to 16, so the sixteenth note (key 70) shares channel 2 with the first
    // (key 40). All events sit at sample 0 and fit a block of any length. There are no note-offs:
    // the notes stay held until the caller turns the voices off.
    for (int i = 0; i < 16; ++i)
        chord.addEvent (juce::MidiMessage::noteOn (2 + i % 15, 40 + 2 * i, (juce::uint8) 90), 0);
    e.prendreInstrument();
}

// Builds two layers by two zones. Note 60 lies midway between the zones at 48 and 72, so it needs
// both. The four lists run in parallel: each pass must append one entry to each, or an index would
// mean different zones.
std::shared_ptr<DNAInstrument> worstInstrument()
{
    auto ins = std::make_shared<DNAInstrument>();
    ins->velocityLayers = { { "p", 1, 64 }, { "f", 65, 127 } };
    for (const char* layer : { "p", "f" })
        for (int note : { 48, 72 })
        {
            DNAInstrument::Zone z;
            z.note = note;
            z.layer = layer;
            ins->zones.push_back (z);
            ins->zoneParams.push_back (worstRecord (note, note == 48 ? 1800.0f : 3300.0f));
            ins->zoneStatus.add ({});
            ins->residuals.push_back (nullptr);
        }
    return ins;
}
} // namespace

static void BM_DnaVoice (benchmark::State& state)
{
    constexpr int block = 512;
    DNAPluckedStringVoice v;
    v.prepare (48000.0);
    juce::AudioBuffer<float> out (2, block);
    auto p = worstRecord();
    p.sympatheticAt.fill (0.37f);   // the resonances sound from the start
    for (auto _ : state)
    {
        state.PauseTiming();
        // Restarting once the noise has died away, with the clock paused, keeps the noise burst's
        // cost in the timed blocks and the note start out of them.
        if (v.isSilent() || v.getNoiseEnvelope() < 1.0e-7f)
        {
            v.setParameters (p);
            v.noteOn (261.63f, 0.8f);
        }
        state.ResumeTiming();
        v.render (out, 0, block);
        benchmark::DoNotOptimize (out.getReadPointer (0));
    }
    const double blockSeconds = block / 48000.0;
    // kIsRate divides by the measured time, giving seconds of audio per second of work: the voices
    // one core can keep up with. A block lasts 10.67 ms, so at 100 us per render this reads about
    // 107.
    state.counters["voices_per_core"] = benchmark::Counter (blockSeconds * (double) state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK (BM_DnaVoice)->Unit (benchmark::kMicrosecond);

static void BM_DnaEngine16Voices (benchmark::State& state)
{
    constexpr int block = 512;
    DNAEngine e (false);
    juce::AudioBuffer<float> out (2, block);
    juce::MidiBuffer chord, none;
    startEngine (e, chord, block);
    e.processBlock (out, chord, block);
    int blocks = 0;
    for (auto _ : state)
    {
        if (++blocks == 150)   // keep the notes at their start, with noise and body still running
        {
            state.PauseTiming();
            // The chord has no note-offs, so without this the old notes would still be held when
            // the new ones arrive. The chord's own block runs untimed, which keeps note starts out
            // of the figure.
            e.synth.turnOffAllVoices (false);
            e.processBlock (out, chord, block);
            blocks = 0;
            state.ResumeTiming();
        }
        e.processBlock (out, none, block);
        benchmark::DoNotOptimize (out.getReadPointer (0));
    }
    // kInvert turns the rate over, leaving 100 * work time / audio time: 533 us per 10.67 ms block
    // reads 5 %.
    state.counters["percent_of_block"] = benchmark::Counter ((double) state.iterations() * (block / 48000.0) / 100.0,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_DnaEngine16Voices)->Unit (benchmark::kMicrosecond);

static void BM_DnaFastNotes (benchmark::State& state)
{
    // 16th notes at 140 BPM over 8 keys of two octaves, each held for 90 % of its step, through
    // the engine: what the released notes' tails cost, until they fall below hearing.
    constexpr int block = 512, step = 5142, held = step * 9 / 10;
    // A step is 60 / 140 / 4 s at 48 kHz, 5142.86 samples cut to 5142, and held is 4627. A key
    // returns after 8 steps, 0.86 s.
    constexpr int keys[8] = { 48, 52, 55, 59, 62, 65, 69, 72 };
    DNAEngine e (false);
    juce::AudioBuffer<float> out (2, block);
    juce::MidiBuffer unused, midi;
    startEngine (e, unused, block);
    long pos = 0;
    for (auto _ : state)
    {
        midi.clear();
        // Starts at the step containing pos, whose note-off may fall here though its note-on came
        // earlier. At pos = 4608, step 0 has its note-on at 0 (skipped) and its note-off at 4627,
        // so at offset 19. The half-open test gives an event on a block boundary to the later
        // block alone.
        for (long n = pos / step; n * step < pos + block; ++n)
            for (const long at : { n * step, n * step + held })
                if (at >= pos && at < pos + block)
                {
                    // The note-off derives channel and key from the same n as its note-on, so the
                    // two match. Velocities cycle through 70, 80, 90 and 100.
                    const int channel = 2 + (int) (n % 8), key = keys[n % 8];
                    midi.addEvent (at == n * step ? juce::MidiMessage::noteOn (channel, key, (juce::uint8) (70 + 10 * (n % 4)))
                                                  : juce::MidiMessage::noteOff (channel, key, (juce::uint8) 64),
                                   (int) (at - pos));
                }
        e.processBlock (out, midi, block);
        pos += block;
        benchmark::DoNotOptimize (out.getReadPointer (0));
    }
    state.counters["percent_of_block"] = benchmark::Counter ((double) state.iterations() * (block / 48000.0) / 100.0,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_DnaFastNotes)->Unit (benchmark::kMicrosecond);

static void BM_DnaNoteStart (benchmark::State& state)
{
    // Two layers by two zones blended, a noise colour not seen before (normalisation recomputed).
    const auto ins = worstInstrument();
    DNAPluckedStringVoice v;
    v.prepare (48000.0);
    float colour = 1000.0f;
    for (auto _ : state)
    {
        DNAParams below, above;
        const juce::String p ("p"), f ("f");
        DNAInterpolator::interpolerNote (*ins, &p, 60, below);
        DNAInterpolator::interpolerNote (*ins, &f, 60, above);
        DNAInterpolator::melanger (below, above, 0.4f, below);
        // Written after the blend, whose result would otherwise replace it. The colour lives
        // outside the loop and grows by 1 per pass, from 1001, so that values do not repeat.
        below.noiseColorHz = (colour += 1.0f);
        v.setParameters (below);
        v.noteOn (261.63f, 0.6f);
        benchmark::DoNotOptimize (v.isSilent());
    }
}
BENCHMARK (BM_DnaNoteStart)->Unit (benchmark::kMicrosecond);

static void BM_DnaChordBlock (benchmark::State& state)
{
    // The block length is the argument: 32 samples (one sub-block) shows the 16 note starts.
    const int block = (int) state.range (0);
    DNAEngine e (false);
    juce::AudioBuffer<float> out (2, block);
    juce::MidiBuffer chord;
    startEngine (e, chord, block);
    for (auto _ : state)
    {
        state.PauseTiming();
        // Stopping the voices first makes the timed block hold 16 fresh starts. Reusing chord
        // depends on processBlock leaving its events in place.
        e.synth.turnOffAllVoices (false);
        state.ResumeTiming();
        e.processBlock (out, chord, block);
        benchmark::DoNotOptimize (out.getReadPointer (0));
    }
}
BENCHMARK (BM_DnaChordBlock)->Arg (32)->Arg (512)->Unit (benchmark::kMicrosecond);

static void BM_DnaWatcherPoll (benchmark::State& state)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bm-dna-watch");
    // Clears what an interrupted run left, which would change the count: 500 names with three
    // files each, plus instrument.json, make 1501 files.
    folder.deleteRecursively();
    for (const char* sub : { "samples", "analysis" })
        folder.getChildFile (sub).createDirectory();
    folder.getChildFile ("instrument.json").replaceWithText ("{}");
    for (int i = 0; i < 500; ++i)
    {
        folder.getChildFile ("samples/s" + juce::String (i) + ".wav").replaceWithText ("x");
        folder.getChildFile ("analysis/s" + juce::String (i) + ".bin").replaceWithText ("x");
        folder.getChildFile ("analysis/s" + juce::String (i) + "_attack.wav").replaceWithText ("x");
    }
    DNASlot<DNAInstrument> slot;
    DNAFolderWatcher w (&slot);
    w.surveiller (folder);
    // The folder does not change during the loop, so repeated polls show the idle cost.
    for (auto _ : state)
        w.verifier();
    folder.deleteRecursively();
}
BENCHMARK (BM_DnaWatcherPoll)->Unit (benchmark::kMillisecond);
