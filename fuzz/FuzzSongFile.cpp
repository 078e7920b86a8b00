// Any bytes as a song file and as a MIDI file: the reader ends, a refused file leaves the song
// as it was, and what is read stays inside the song's limits.
#include "sequencing/SeqSongFile.h"
#include "sequencing/MidiFilePlayer.h"
#include "sequencing/MidiFileReader.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ondavell-fuzz-song");
    dir.createDirectory();
    for (const char* name : { "in.ondaseq", "in.mid" })
    {
        const auto f = dir.getChildFile (name);
        f.replaceWithData (data, size);
        Seq::Song song;
        if (! song.load (f))
        {
            if (! song.track.clips.empty() || song.bars != 64 || song.bpm != 120.0)
                std::abort();
            continue;
        }
        if (song.bars < 64 || song.bars > Seq::SongFile::maxBars || song.bpm < 20.0 || song.bpm > 300.0
            || song.loopEnd.load() < song.loopStart.load() + 1.0)
            std::abort();
        for (const auto& c : song.track.clips)
        {
            if (! (c.start >= 0.0 && c.start <= Seq::SongFile::maxBeats && c.length >= 0.0
                   && c.length <= Seq::SongFile::maxBeats && c.loopLength >= 0.25))
                std::abort();
            for (const auto& n : c.notes)
                if (song.findNote (c.id, n.id) != &n)
                    std::abort();
        }
        const auto heard = song.heard (0.0, 1e9);
        for (const auto& h : heard)
            if (! (h.time >= 0.0 && h.time <= 2 * Seq::SongFile::maxBeats))
                std::abort();
    }
    // The MIDI reader on the bytes themselves: every event it keeps is a whole message.
    MidiFileReader::Contents contents;
    if (MidiFileReader::parse (data, size, contents))
        for (const auto& track : contents.tracks)
            for (const auto& m : track)
                if (m.getRawDataSize() < 1 || m.getTimeStamp() < 0.0)
                    std::abort();
    MidiFilePlayer player;
    player.loadFile (dir.getChildFile ("in.mid"));
    return 0;
}
