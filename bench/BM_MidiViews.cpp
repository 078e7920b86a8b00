// The MIDI page's views painted into images, and one gesture stroke event:
//   BM_PianoRollPaint/80 and /8: 1200 x 700 on one clip of 10,000 notes (250 bars, pitches 36 to
//   96, 64 gesture points per beat per note), at 80 and at 8 pixels per beat (bounds 4 ms and
//   16 ms). The counter lockMs is the longest time the song's lock was held by one paint's copy
//   (bound 2 ms).
//   BM_LanesPaint: 100 clips of 32 notes, half looping, the whole song in view (bound 8 ms).
//   BM_GestureStroke: one drawGestureAt on the 10,000-note clip (bound 1 ms).
#include <benchmark/benchmark.h>
#include "ui/midi/Lanes.h"
#include "ui/midi/PianoRoll.h"
#include "bench/MidiBenchSong.h"
#include <juce_events/juce_events.h>

namespace
{
struct Views
{
    juce::ScopedJuceInitialiser_GUI gui;
    Seq::Song song;
    Seq::Engine engine { song };
    int clipId = -1;
};

/** One clip of 10,000 notes over 250 bars, pitches 36 to 96, 64 bend points per beat per note. */
void fillLongClip (Views& v)
{
    const juce::ScopedLock sl (v.song.lock);
    v.song.bars = 250;
    auto& c = v.song.addClip (0, 0, 1000);
    v.clipId = c.id;
    c.notes.reserve (10000);
    juce::Random random (7);
    for (int i = 0; i < 10000; ++i)
    {
        Seq::Note n;
        n.start = i * 0.1;
        n.length = 0.25;
        n.pitch = 36 + random.nextInt (61);
        n.velocity = 1 + random.nextInt (127);
        n.id = v.song.nextNoteId++;
        for (int k = 0; k < 16; ++k)
            n.gestures.push_back ({ k / 64.0, 2, 8192 + k * 100 });
        c.notes.push_back (std::move (n));
    }
    v.song.reindex();
}

/** A 1200 x 700 piano roll on the long clip, showing its BEND lane from beat 400. */
void showLongClip (Views& v, Seq::PianoRoll& roll)
{
    fillLongClip (v);
    roll.setSize (1200, 700);
    roll.setClip (0, v.clipId);
    roll.viewStart = 400;
    roll.gestureLanes.activeLane = 3;
}

void BM_PianoRollPaint (benchmark::State& state)
{
    Views v;
    Seq::PianoRoll roll (v.song, v.engine);
    showLongClip (v, roll);
    roll.pixelsPerBeat = (double) state.range (0);
    juce::Image image (juce::Image::ARGB, 1200, 700, true);
    double longestLock = 0.0;
    for (auto _ : state)
    {
        juce::Graphics g (image);
        roll.paint (g);
        // The copy under the lock, measured apart: the same capture a paint makes.
        const auto t0 = juce::Time::getMillisecondCounterHiRes();
        Seq::PianoRollPicture picture;
        Seq::PianoRollPicture::View view;
        view.width = 1200; view.height = 700; view.pixelsPerBeat = roll.pixelsPerBeat; view.viewStart = roll.viewStart;
        view.activeLane = 3; view.drumRows = &roll.drumRows; view.rowGrids = &roll.rowGrids;
        picture.capture (v.song, v.engine, v.clipId, view);
        longestLock = std::max (longestLock, juce::Time::getMillisecondCounterHiRes() - t0);
    }
    state.counters["lockMs"] = longestLock;
}
BENCHMARK (BM_PianoRollPaint)->Arg (80)->Arg (8)->Unit (benchmark::kMillisecond);

void BM_LanesPaint (benchmark::State& state)
{
    Views v;
    midibench::fillHundredClips (v.song);
    Seq::Lanes lanes (v.song, v.engine);
    lanes.setSize (1200, 300);
    juce::Image image (juce::Image::ARGB, 1200, 300, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        lanes.paint (g);
    }
    state.counters["notesDrawn"] = lanes.getNotesDrawn();
}
BENCHMARK (BM_LanesPaint)->Unit (benchmark::kMillisecond);

void BM_GestureStroke (benchmark::State& state)
{
    Views v;
    Seq::PianoRoll roll (v.song, v.engine);
    showLongClip (v, roll);
    const float y = 700 - 40;
    float x = (float) roll.xOf (400.05);
    roll.gestureLanes.drawGestureAt ({ x, y });
    for (auto _ : state)
    {
        x = x > 1100 ? (float) roll.xOf (400.05) : x + 3.0f;
        roll.gestureLanes.drawGestureAt ({ x, y });
    }
}
BENCHMARK (BM_GestureStroke)->Unit (benchmark::kMicrosecond);
} // namespace
