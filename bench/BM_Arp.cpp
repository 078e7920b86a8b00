// The arpeggiator's block and the whole note-source stretch of the road.
#include "instrument/PluginProcessor.h"
#include "instrument/NoteSources.h"
#include "sequencing/ArpData.h"
#include "sequencing/MidiFilePlayer.h"
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSong.h"
#include "sequencing/ArpeggiatorEngine.h"
#include "bench/BenchMidiFile.h"
#include <benchmark/benchmark.h>

struct RoadAccess
{
    static void noteSources (OndavellProcessor& p, juce::MidiBuffer& midi, int n, double sr)
    {
        p.noteSources().run (midi, n, sr);
    }
};

namespace
{
juce::File writeMidi (const char* name, int firstKey)
{
    juce::MidiMessageSequence seq;
    for (int i = 0; i < 4000; ++i)
    {
        const int ch = 2 + i % 15;
        seq.addEvent (juce::MidiMessage::noteOn (ch, firstKey + i % 24, (juce::uint8) 100), i * 120.0);
        seq.addEvent (juce::MidiMessage::channelPressureChange (ch, 40 + i % 60), i * 120.0 + 60.0);
        seq.addEvent (juce::MidiMessage::noteOff (ch, firstKey + i % 24), i * 120.0 + 400.0);
    }
    seq.sort();
    return benchmidi::writeMidiFile (seq, name);
}
} // namespace

/** 32 held notes over 4 octaves at 1/32 steps (48 kHz, 120 BPM), 512-sample blocks: UP/DOWN (0)
    and CHORD (1). */
static void BM_ArpBlock (benchmark::State& state)
{
    ArpeggiatorEngine engine;
    engine.prepare (32768);
    engine.publishesLiveState = false;
    ArpData data;
    data.enabled = true;
    data.pattern = state.range (0) == 0 ? arpUpDown : arpChord;
    data.octaves = 4;
    data.syncDiv = 0;
    data.notesSeqOn = true;
    std::array<float, 14> mods {};
    juce::MidiBuffer midi;
    midi.ensureSize (32768);
    for (int i = 0; i < 32; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (2 + i % 15, 30 + i, (juce::uint8) 100), 0);
    engine.processBlock (midi, 512, 48000.0, 120.0f, data, mods.data());
    for (auto _ : state)
    {
        midi.clear();
        engine.processBlock (midi, 512, 48000.0, 120.0f, data, mods.data());
        benchmark::DoNotOptimize (midi.data.getRawDataPointer());
    }
}
BENCHMARK (BM_ArpBlock)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

/** The whole note-source stretch: a looping song of many notes, the demo and take players and the
    arpeggiator (32 held notes, UP/DOWN over 4 octaves, 1/32), 512-sample blocks at 48 kHz. */
static void BM_NoteSources (benchmark::State& state)
{
    std::unique_ptr<OndavellProcessor> pOwned = std::make_unique<OndavellProcessor>();
    OndavellProcessor& p = *pOwned;
    p.setRateAndBufferSizeDetails (48000.0, 512);
    p.prepareToPlay (48000.0, 512);
    {
        const juce::ScopedLock sl (p.song.lock);
        auto& c = p.song.addClip (0, 0.0, 64.0);
        for (int i = 0; i < 512; ++i)
        {
            Seq::Note n;
            n.start = i * 0.125; n.length = 0.5; n.pitch = 36 + i % 48; n.velocity = 90; n.id = p.song.nextNoteId++;
            n.gestures = { { 0.1, 2, 8192 + 100 * (i % 8) }, { 0.2, 0, 60 } };
            c.notes.push_back (n);
        }
        p.song.reindex();
    }
    p.songEngine.loop = true;
    p.song.loopStart = 0.0;
    p.song.loopEnd = 64.0;
    p.songEngine.countIn = 0;
    p.songEngine.restart = true;
    p.songEngine.playing = true;
    p.takePlayer.loadFile (writeMidi ("ondavell-bm-take.mid", 40));
    p.takePlayer.requestStart (0.0);
    p.arpData.enabled = true;
    p.arpData.pattern = arpUpDown;
    p.arpData.octaves = 4;
    p.arpData.syncDiv = 0;
    juce::MidiBuffer midi;
    midi.ensureSize (32768);
    // Keys above the song's and the players', so their note-offs never release the held notes.
    for (int i = 0; i < 32; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (2 + i % 15, 96 + i, (juce::uint8) 100), 0);
    RoadAccess::noteSources (p, midi, 512, 48000.0);
    // The demo starts after the first note-ons, so the stop rule does not end it at once.
    p.jouerDemo (writeMidi ("ondavell-bm-demo.mid", 70));
    size_t songActive = 0;
    int events = 0;
    for (auto _ : state)
    {
        midi.clear();
        RoadAccess::noteSources (p, midi, 512, 48000.0);
        songActive = std::max (songActive, p.songEngine.active.size());
        events += midi.getNumEvents();
        benchmark::DoNotOptimize (midi.data.getRawDataPointer());
    }
    state.counters["held"] = p.arpEngine.heldCount();
    state.counters["songActive"] = (double) songActive;
    state.counters["eventsPerBlock"] = benchmark::Counter ((double) events, benchmark::Counter::kAvgIterations);
}
BENCHMARK (BM_NoteSources)->Unit (benchmark::kMicrosecond);
