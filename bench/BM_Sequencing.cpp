// Sequencing: the song engine's block, the MIDI file player's block, MIDI import and the undo snapshot.
#include "core/midi/MidiPreparation.h"
#include "sequencing/MidiFilePlayer.h"
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSongFile.h"
#include "bench/BenchMidiFile.h"
#include <benchmark/benchmark.h>

namespace
{
/** A song of `count` notes with gestures, spread so that many sound at once. */
void fillSong (Seq::Song& song, int count)
{
    // The lock is held until the function returns, so the new clip, its notes and the reindex form
    // one change for other holders of song.lock.
    const juce::ScopedLock sl (song.lock);
    auto& c = song.addClip (0, 0.0, 400.0);
    for (int i = 0; i < count; ++i)
    {
        Seq::Note n;
        // With 10,000 notes the starts lie 0.04 apart. Each note lasts 2.0, so about 50 overlap,
        // and its last gesture at 6.0 stretches that to about 150 notes with gestures still to
        // come.
        n.start = i * (400.0 / count);
        n.length = 2.0;
        n.pitch = 30 + i % 70;
        n.velocity = 100;
        n.id = song.nextNoteId++;
        // Eight points at 0 to 1.75, all within the note, cycle through kinds 0, 1 and 2. Kind 2
        // gets values just above 8192, the centre of a 14-bit bend (k = 5 gives 8692); the others
        // get 40 + k.
        for (int k = 0; k < 8; ++k)
            n.gestures.push_back ({ k * 0.25, k % 3, k % 3 == 2 ? 8192 + k * 100 : 40 + k });
        n.gestures.push_back ({ 6.0, 0, 0 });   // a release point after the note: the channel stays busy
        c.notes.push_back (std::move (n));
    }
    // The notes went straight into the clip's vector, so one reindex follows the last of them
    // rather than one per note.
    song.reindex();
}

// Writes at least `events` channel messages. The count is tested only between rounds of eight
// (note on, six pressures, note off), so it rounds up to a multiple of eight; 50,000 takes exactly
// 6,250 rounds.
juce::File writeBigMidi (int events)
{
    juce::MidiMessageSequence seq;
    for (int i = 0; seq.getNumEvents() < events; ++i)
    {
        // Channels run from 2 to 16. A round starts every 24 ticks and its note lasts 480, so 20
        // notes overlap and channels are shared; a channel and pitch pair returns only after 150
        // rounds, long after its note off.
        const int ch = 2 + i % 15;
        const double t = i * 24.0;
        seq.addEvent (juce::MidiMessage::noteOn (ch, 40 + i % 50, (juce::uint8) 100), t);
        for (int k = 1; k <= 6; ++k)
            seq.addEvent (juce::MidiMessage::channelPressureChange (ch, k * 10), t + k * 20.0);
        seq.addEvent (juce::MidiMessage::noteOff (ch, 40 + i % 50), t + 480.0);
    }
    seq.sort();
    return benchmidi::writeMidiFile (seq, "ondavell-bm-player.mid");
}
} // namespace

static void BM_SongEngineBlock (benchmark::State& state)
{
    Seq::Song song;
    fillSong (song, 10000);
    Seq::Engine engine (song);
    // Looping over the clip's whole length keeps notes coming however many blocks the benchmark
    // runs.
    engine.loop = true;
    song.loopStart = 0.0;
    song.loopEnd = 400.0;
    engine.restart = true;
    engine.playing = true;
    juce::MidiBuffer midi;
    // Room is reserved before the loop so that growing the buffer does not enter the timing.
    midi.ensureSize (1 << 18);
    size_t maxActive = 0;
    for (auto _ : state)
    {
        midi.clear();
        engine.processBlock (midi, 512, 48000.0, nullptr);
        maxActive = std::max (maxActive, engine.active.size());
        benchmark::DoNotOptimize (midi.data.getRawDataPointer());
    }
    state.counters["maxActive"] = (double) maxActive;
}
BENCHMARK (BM_SongEngineBlock)->Unit (benchmark::kMicrosecond);

static void BM_SongEngineBlock256Active (benchmark::State& state)
{
    // 256 notes start in one block and stay active through their gestures.
    Seq::Song song;
    {
        const juce::ScopedLock sl (song.lock);
        auto& c = song.addClip (0, 0.0, 8.0);
        for (int i = 0; i < 10000; ++i)
        {
            Seq::Note n;
            // Notes come in groups of 256: a group spans only 0.00255, and the next begins 0.1
            // later. Note 257, for example, starts at 0.10001. The last group starts at 3.9, so
            // every note ends within the clip's 8.0.
            n.start = (i % 256) * 1e-5 + (i / 256) * 0.1;
            n.length = 4.0;
            n.pitch = i % 128;
            n.id = song.nextNoteId++;
            for (int k = 0; k < 8; ++k)
                n.gestures.push_back ({ k * 0.25, k % 3, 64 });
            c.notes.push_back (std::move (n));
        }
        song.reindex();
    }
    Seq::Engine engine (song);
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 18);
    for (auto _ : state)
    {
        state.PauseTiming();
        // Each round goes back to the start, so the timed block is the second one of the song
        // every time. Without the restart, later groups would join in and the load would change
        // from round to round.
        engine.restart = true;
        engine.playing = true;
        midi.clear();
        engine.processBlock (midi, 512, 48000.0, nullptr);   // starts 256 notes
        // Drops the note starts, so the timed call writes into an empty buffer.
        midi.clear();
        state.ResumeTiming();
        engine.processBlock (midi, 512, 48000.0, nullptr);   // 256 active, their gesture tails
        benchmark::DoNotOptimize (midi.data.getRawDataPointer());
    }
}
BENCHMARK (BM_SongEngineBlock256Active)->Unit (benchmark::kMicrosecond);

static void BM_MidiFilePlayerBlock (benchmark::State& state)
{
    MidiFilePlayer player;
    player.loadFile (writeBigMidi (50000));
    juce::MidiBuffer midi;
    midi.ensureSize (1 << 16);
    player.requestStart();
    for (auto _ : state)
    {
        midi.clear();
        player.processBlock (midi, nullptr, 512, 48000.0);
        // At the end of the file the player is started again; otherwise the remaining rounds would
        // time an idle player.
        if (! player.playing.load())
            player.requestStart();
        benchmark::DoNotOptimize (midi.data.getRawDataPointer());
    }
    // A note stands for two events, its on and its off: 6,250 notes and 37,500 pressures make
    // 50,000.
    state.counters["events"] = (double) (player.notes.size() * 2 + player.events.size());
}
BENCHMARK (BM_MidiFilePlayerBlock)->Unit (benchmark::kMicrosecond);

static void BM_BurstAtOneInstant (benchmark::State& state)
{
    // A block whose events all fall on one sample: the player's first block of a file with
    // `range` bends and `range` pressures at tick 0, then the road's preparation of that block.
    // Linear work shows as a time that doubles with the count.
    juce::MidiMessageSequence seq;
    seq.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0.0);
    for (int i = 0; i < (int) state.range (0); ++i)
    {
        // The remainders keep values in MIDI's 14-bit and 7-bit ranges. Neighbouring values of a
        // kind always differ, even at the wrap from 16383 to 0.
        seq.addEvent (juce::MidiMessage::pitchWheel (2, i % 16384), 0.0);
        seq.addEvent (juce::MidiMessage::channelPressureChange (2, i % 128), 0.0);
    }
    seq.addEvent (juce::MidiMessage::noteOff (2, 60), 960.0);
    MidiFilePlayer player;
    player.loadFile (benchmidi::writeMidiFile (seq, "ondavell-bm-burst.mid"));
    MidiPreparation preparation;
    preparation.reserve (1 << 20);
    juce::MidiBuffer midi;
    // At 20,000 of each kind the burst takes about 340 kB in a MidiBuffer (9 bytes per bend, 8 per
    // pressure), well within this 1 MiB.
    midi.ensureSize (1 << 20);
    for (auto _ : state)
    {
        midi.clear();
        player.requestStart();
        player.processBlock (midi, nullptr, 512, 48000.0);
        preparation.prepare (midi);
        benchmark::DoNotOptimize (midi.data.getRawDataPointer());
    }
    // Read after the last round, so this counts what the buffer holds once preparation has run.
    state.counters["events"] = (double) midi.getNumEvents();
}
BENCHMARK (BM_BurstAtOneInstant)->Arg (10000)->Arg (20000)->Unit (benchmark::kMicrosecond);

static void BM_ImportMidi (benchmark::State& state)
{
    auto files = juce::File ("/usr/share/games/openttd/baseset/openmsx").findChildFiles (juce::File::findFiles, false, "*.mid");
    juce::File largest;
    for (const auto& f : files)
        if (largest == juce::File() || f.getSize() > largest.getSize())
            largest = f;
    // A default File means that no file was found, which is also the result when the folder does
    // not exist.
    if (largest == juce::File())
    {
        state.SkipWithError ("openttd-openmsx is not installed");
        return;
    }
    for (auto _ : state)
    {
        // A fresh song per round keeps imports from piling up; building and destroying it is part
        // of the measured time.
        Seq::Song song;
        benchmark::DoNotOptimize (song.load (largest));
    }
    // The time depends on which file was picked, so the label names it.
    state.SetLabel (largest.getFileName().toStdString());
}
BENCHMARK (BM_ImportMidi)->Unit (benchmark::kMillisecond);

static void BM_SongCheckpoint (benchmark::State& state)
{
    Seq::Song song;
    fillSong (song, 10000);
    for (auto _ : state)
    {
        song.checkpoint();
        // The history is emptied, off the clock, once it passes 20 entries, so copies of a
        // 10,000-note song do not fill the memory.
        if (song.undo.size() > 20)
        {
            state.PauseTiming();
            song.undo.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK (BM_SongCheckpoint)->Unit (benchmark::kMillisecond);
