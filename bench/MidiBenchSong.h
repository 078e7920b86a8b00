#pragma once
// The song the MIDI views' benchmarks paint: 100 clips of 32 short notes, every other clip looping.
#include "sequencing/SeqSong.h"

namespace midibench
{
/** 100 clips of `notesPerClip` notes (32: the views' song; 100: the MIDI page's 10,000 notes). */
inline void fillHundredClips (Seq::Song& song, int notesPerClip = 32)
{
    const juce::ScopedLock sl (song.lock);
    song.track.clips.clear();
    song.bars = 64;
    for (int i = 0; i < 100; ++i)
    {
        auto& c = song.addClip (0, i * 2.5, 2.5);
        c.looping = i % 2 == 0;
        c.loopLength = 1.0;
        for (int k = 0; k < notesPerClip; ++k)
        {
            Seq::Note n;
            n.start = (k % 8) * 0.125;
            n.length = 0.1;
            n.pitch = 36 + (k * 7) % 48;
            n.id = song.nextNoteId++;
            n.gestures = { { 0.0, 2, 8192 }, { 0.05, 2, 12000 } };
            c.notes.push_back (n);
        }
    }
    song.reindex();
}
} // namespace midibench
