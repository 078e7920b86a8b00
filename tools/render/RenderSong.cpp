/*
 * Drives the song engine, the take player and the demo player for a render, and captures what they
 * produce. The calls belong in order: parse stores the options, begin loads and starts things,
 * afterBlock runs after each rendered block, and finish writes the results. A default File member
 * means its option was not given, and most decisions rest on that test. The MIDI log depends on a
 * buffer member that the driver side points to between begin and finish, so this object has to
 * outlive the render.
 */
#include "tools/render/RenderSong.h"
#include "instrument/DriverSide.h"
#include "instrument/SongParts.h"
#include "sequencing/MidiFileReader.h"
#include "sequencing/MidiFilePlayer.h"
#include "sequencing/SeqEngine.h"
#include "sequencing/SeqSong.h"
#include "sequencing/SeqSongFile.h"

namespace
{
// An option that is absent or has no value gives a default File, which the rest of the class reads
// as "not asked for". Relative paths start at the working directory.
juce::File fileArg (const RenderOptions& opts, const char* name)
{
    const juce::String v = opts.engine[name];
    return v.isEmpty() ? juce::File() : juce::File::getCurrentWorkingDirectory().getChildFile (v);
}

/** Why the take player refused a MIDI file: the reader's own reason. */
juce::String midiFileReason (const juce::File& file)
{
    MidiFileReader::Contents contents;
    juce::String why;
    // Reads the file again just to find the reason. If the reader accepts it, the refusal must be
    // about its content, hence the fixed text.
    return MidiFileReader::read (file, contents, &why) ? juce::String ("it holds nothing the player can play") : why;
}

bool parseBool (const juce::String& v, bool& out)
{
    if (v == "1" || v.equalsIgnoreCase ("on") || v.equalsIgnoreCase ("true")) { out = true; return true; }
    if (v == "0" || v.equalsIgnoreCase ("off") || v.equalsIgnoreCase ("false")) { out = false; return true; }
    // Unrecognised text leaves the output as it was.
    return false;
}

bool parseNumber (const juce::String& v, double lo, double hi, double& out)
{
    const auto t = v.trim();
    // The character test refuses text such as "nan" or "120bpm" but lets exponents through, so
    // "1.2e2" reads as 120. Both limits are inclusive.
    if (t.isEmpty() || ! t.containsOnly ("0123456789.-+eE"))
        return false;
    out = t.getDoubleValue();
    return out >= lo && out <= hi;
}
} // namespace

juce::String RenderSong::usage()
{
    return "  --song FILE            play a song (.ondaseq, .mid, .midi) on the song engine from beat 0; the render\n"
           "                          lasts until its transport stops, plus 2 s, unless --seconds\n"
           "  --song-set NAME=VALUE[,...]  song engine settings: loop, metronome, followHost (0/1), position,\n"
           "                          bpm, countInBars\n"
           "  --save-song OUT.ondaseq  with --song: write the loaded song as a song file and exit\n"
           "  --export-midi OUT.mid   with --song: write the song as an MPE MIDI file from beat 0 and exit\n"
           "  --record OUT.ondaseq    record the --midi input from beat 0 into a new song and write it\n"
           "  --play-midi FILE        play FILE on the take player from beat 0\n"
           "  --demo FILE             play FILE as the demo (a played note stops it)\n"
           "  --midi-log FILE         write every event of the block MIDI after the note sources:\n"
           "                          absolute sample, then the bytes in hex\n";
}

bool RenderSong::handles (const juce::String& key)
{
    static const juce::StringArray keys { "song", "song-set", "save-song", "export-midi", "record",
                                          "play-midi", "demo", "midi-log" };
    return keys.contains (key);
}

bool RenderSong::parse (const RenderOptions& opts, juce::String& error)
{
    songFile = fileArg (opts, "song");
    saveSong = fileArg (opts, "save-song");
    exportMidi = fileArg (opts, "export-midi");
    recordFile = fileArg (opts, "record");
    playMidi = fileArg (opts, "play-midi");
    demo = fileArg (opts, "demo");
    midiLog = fileArg (opts, "midi-log");

    // These names must match the branches in applySettings. A name added here without a branch
    // there would be accepted and then have no effect.
    static const juce::StringArray known { "loop", "metronome", "followHost", "position", "bpm", "countInBars" };
    // No option text gives no items, so the loop is skipped. A trailing comma gives an empty item,
    // which is refused for lacking "=".
    for (auto item : juce::StringArray::fromTokens (opts.engine["song-set"], ",", ""))
    {
        item = item.trim();
        const auto name = item.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto value = item.fromFirstOccurrenceOf ("=", false, false).trim();
        if (! item.contains ("=") || ! known.contains (name) || value.isEmpty())
        {
            error = "--song-set takes NAME=VALUE items separated by commas; names: " + known.joinIntoString (", ");
            return false;
        }
        // Just the form is checked here; the value is checked in applySettings. A repeated name
        // keeps its last value: "bpm=100,bpm=120" leaves 120.
        settings.set (name, value);
    }
    if ((saveSong != juce::File() || exportMidi != juce::File()) && songFile == juce::File())
    {
        error = "--save-song and --export-midi need --song";
        return false;
    }
    if (recordFile != juce::File() && opts.midiFile == juce::File())
    {
        error = "--record needs --midi";
        return false;
    }
    return true;
}

// Saving, exporting and recording each produce a file of their own, so any one of them is enough.
bool RenderSong::needsNoOut() const noexcept
{
    return saveSong != juce::File() || exportMidi != juce::File() || recordFile != juce::File();
}

bool RenderSong::applySettings (OndavellProcessor& processor, juce::String& error) const
{
    auto& e = SongParts (processor).songEngine;
    for (const auto& name : settings.getAllKeys())
    {
        const auto v = settings[name];
        bool flag = false;
        double x = 0.0;
        bool ok = true;
        if (name == "loop") { ok = parseBool (v, flag); e.loop = flag; }
        else if (name == "metronome") { ok = parseBool (v, flag); e.metronome = flag; }
        else if (name == "followHost") { ok = parseBool (v, flag); e.followHost = flag; }
        else if (name == "position") { ok = parseNumber (v, 0.0, 40000.0, x); e.position = x; }
        else if (name == "bpm") { ok = parseNumber (v, 20.0, 300.0, x); e.bpm = x; }
        else if (name == "countInBars") { ok = parseNumber (v, 0.0, 4.0, x) && x == std::floor (x); e.countInBars = (int) x; }
        if (! ok)
        {
            error = "--song-set: bad value for " + name + ": " + v;
            return false;
        }
    }
    return true;
}

RenderSong::Start RenderSong::begin (OndavellProcessor& processor, juce::String& error)
{
    const SongParts parts (processor);
    const DriverSide driver (processor);
    auto& e = parts.songEngine;
    e.countInBars = 0;   // a recording starts at beat 0 unless countInBars is set
    if (songFile != juce::File())
    {
        juce::String why;
        if (! parts.song.load (songFile, &why))
        {
            error = "Could not open " + songFile.getFullPathName() + ": " + why;
            return Start::failed;
        }
        // Takes the song's tempo before applySettings runs, so a bpm in --song-set wins: a song at
        // 90 with bpm=120 plays at 120.
        e.bpm = parts.song.bpm;
        if (saveSong != juce::File() && ! Seq::SongFile::saveSongFile (parts.song, saveSong, &why))
        {
            error = "Could not save " + saveSong.getFullPathName() + ": " + why;
            return Start::failed;
        }
        if (exportMidi != juce::File() && ! parts.song.writeMidi (exportMidi, true))
        {
            error = "Could not export " + exportMidi.getFullPathName();
            return Start::failed;
        }
        // Saving and exporting can be combined in one run. Both take place before the settings are
        // applied and before any transport starts, and the caller is told there is nothing to
        // render.
        if (saveSong != juce::File() || exportMidi != juce::File())
            return Start::done;
    }
    if (! applySettings (processor, error))
        return Start::failed;

    if (songFile != juce::File())
    {
        // The count-in and recording flags are cleared and the restart requested before playing is
        // set, so the transport does not begin with leftovers of an earlier state.
        e.countIn = 0;
        e.recording = false;
        e.restart = true;
        e.playing = true;
    }
    // Follows applySettings, so the recording starts with the count-in the user chose.
    if (recordFile != juce::File())
        e.record();
    if (playMidi != juce::File())
    {
        if (! driver.takePlayer.loadFile (playMidi))
        {
            error = "Could not read the MIDI file " + playMidi.getFullPathName() + ": " + midiFileReason (playMidi);
            return Start::failed;
        }
        driver.takePlayer.requestStart (0.0);
    }
    if (demo != juce::File() && ! driver.jouerDemo (demo))
    {
        error = "Could not read the MIDI file " + demo.getFullPathName() + ": " + midiFileReason (demo);
        return Start::failed;
    }
    // Lends the driver side a pointer to the member buffer; finish takes it back.
    if (midiLog != juce::File())
        driver.noteSourcesTap = &tap;
    return Start::render;
}

bool RenderSong::somethingPlays (OndavellProcessor& processor) const
{
    const auto& e = SongParts (processor).songEngine;
    const DriverSide driver (processor);
    // Each player counts only if its own option was given. With a song, followHost being on is
    // enough to count as playing, so afterBlock reports no end while it stays on.
    return (songFile != juce::File() && (e.playing.load() || e.running || e.followHost.load()))
        || (playMidi != juce::File() && driver.takePlayer.playing.load())
        || (demo != juce::File() && driver.demoPlayer.playing.load());
}

bool RenderSong::afterBlock (OndavellProcessor& processor, juce::int64 blockStartSample, int n, double rate)
{
    // The recorder's input is drained once per block, so it does not pile up until the end of the
    // render.
    if (recordFile != juce::File())
        SongParts (processor).songEngine.recorder.readInput();
    if (midiLog != juce::File())
    {
        for (const auto meta : tap)
        {
            // Event positions are relative to the block, so the block's start is added: a note at
            // offset 10 of a block starting at 1024 is logged as "1034 90 3c 64".
            log << juce::String (blockStartSample + meta.samplePosition);
            for (int i = 0; i < meta.numBytes; ++i)
                log << " " << juce::String::toHexString ((int) meta.data[i]).paddedLeft ('0', 2);
            log << "\n";
        }
        // Emptied after logging, so these events are not written again after the next block.
        tap.clear();
    }
    if (! openEnded())
        return false;
    const auto end = blockStartSample + n;
    // The stop mark is the end of the first block in which nothing plays, and it is dropped if
    // anything starts again. At 48000 Hz the tail is 96000 samples: with blocks of 512 and a mark
    // at 100352, the render ends at 196608, the first block end at least that far on.
    if (somethingPlays (processor))
        stoppedAt = -1;
    else if (stoppedAt < 0)
        stoppedAt = end;
    return stoppedAt >= 0 && end - stoppedAt >= (juce::int64) std::llround (2.0 * rate);
}

bool RenderSong::finish (OndavellProcessor& processor, juce::String& error)
{
    // Detaches the buffer first, before any early return, so the driver side keeps no pointer into
    // this object.
    DriverSide (processor).noteSourcesTap = nullptr;
    const SongParts parts (processor);
    if (recordFile != juce::File())
    {
        // Closes the recording before the song is saved, so that the file is written from the
        // finished take.
        parts.songEngine.recorder.finishRecording();
        juce::String why;
        if (! Seq::SongFile::saveSongFile (parts.song, recordFile, &why))
        {
            error = "Could not save " + recordFile.getFullPathName() + ": " + why;
            return false;
        }
    }
    // The log has been collected in memory during the render and reaches the disk here in one
    // write. A failed save of the recording returns earlier, without a log.
    if (midiLog != juce::File() && ! Seq::SongFile::replaceFile (midiLog, log.getData(), log.getDataSize()))
    {
        error = "Could not write " + midiLog.getFullPathName();
        return false;
    }
    return true;
}
