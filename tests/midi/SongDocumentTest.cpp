// The song as a document in a temporary HOME: title and saved state, save and open round trips,
// an imported MIDI file never written over, the Save As and export extension rules, tempo held
// inside 20..300, a failed save that keeps the old file, real MIDI files kept note for note.
#include "sequencing/SeqSongFile.h"
#include "sequencing/SongDocument.h"
#include "sequencing/SongTransport.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
using namespace Seq;

// A song, its engine and a folder of its own for the files a test writes, deleted at the end.
// Tests that open what they saved use a second Doc, so the result can come from the file alone.
struct Doc
{
    Song song;
    Engine engine { song };
    juce::File dir = testsupport::testHome().getChildFile ("songs-" + juce::String (juce::Random::getSystemRandom().nextInt64()));

    Doc() { dir.createDirectory(); }
    ~Doc() { dir.deleteRecursively(); }

    // Puts the notes in a new clip, so a second call adds to the first. They are half a beat
    // apart, with pitches going round from 60 to 71. The song is changed directly here, so dirty
    // has to be set by hand.
    void addNotes (int count)
    {
        const juce::ScopedLock sl (song.lock);
        auto& c = song.addClip (0, 0.0, 8.0);
        for (int k = 0; k < count; ++k)
        {
            Note n;
            n.start = k * 0.5;
            n.length = 0.25;
            n.pitch = 60 + k % 12;
            n.id = song.nextNoteId++;
            c.notes.push_back (n);
        }
        song.reindex();
        song.dirty = true;
    }
    int noteCount()
    {
        const juce::ScopedLock sl (song.lock);
        int n = 0;
        for (const auto& c : song.track.clips)
            n += (int) c.notes.size();
        return n;
    }
};

/** Note-ons with velocity above 0, as midicsv counts them. */
int midicsvNoteOns (const juce::File& f)
{
    juce::ChildProcess csv;
    // -1 when midicsv cannot be started, which no real count can be, so the caller's check for
    // more than 0 fails.
    if (! csv.start (juce::StringArray { "midicsv", f.getFullPathName() }))
        return -1;
    int count = 0;
    for (const auto& line : juce::StringArray::fromLines (csv.readAllProcessOutput()))
    {
        const auto t = juce::StringArray::fromTokens (line, ",", "");
        // The fields of a midicsv line are track, time, type, channel, note and velocity. A
        // note-on with velocity 0 means a note-off in MIDI and is not counted.
        if (t.size() >= 6 && t[2].trim() == "Note_on_c" && t[5].trim().getIntValue() > 0)
            ++count;
    }
    return count;
}
} // namespace

TEST (SongDocument, SaveAndOpenRoundTripAndTheTitleFollows)
{
    Doc d;
    // The song is not even dirty yet: having no file is enough for "not saved".
    EXPECT_EQ (SongDocument::titleText (d.song), "Untitled  -  not saved") << "a song never saved";
    d.addNotes (5);
    EXPECT_EQ (SongDocument::titleText (d.song), "Untitled  -  not saved");
    const auto file = d.dir.getChildFile ("Verse.ondaseq");
    const auto saved = SongDocument::saveTo (d.song, file);
    ASSERT_TRUE (saved.ok) << saved.status;
    EXPECT_EQ (saved.status, "Saved: Verse.ondaseq");
    EXPECT_EQ (SongDocument::titleText (d.song), "Verse  -  saved");
    EXPECT_EQ (juce::JSON::parse (file)["app"].toString(), "Ondavell");

    Doc other;
    const auto opened = SongDocument::openFile (other.song, other.engine, file);
    ASSERT_TRUE (opened.ok) << opened.status;
    EXPECT_EQ (opened.status, "Opened Verse.ondaseq.");
    EXPECT_EQ (other.noteCount(), 5);
    EXPECT_EQ (other.song.file, file);
    EXPECT_FALSE (other.song.dirty);
}

TEST (SongDocument, AnOpenedMidiFileIsNeverWrittenOverBySave)
{
    const auto source = testsupport::systemFile ("/usr/share/games/openttd/baseset/openmsx/5432gone_redfarn.mid");
    ASSERT_TRUE (source.existsAsFile()) << "openttd-openmsx is needed";
    Doc d;
    const auto mine = d.dir.getChildFile ("Song.mid");
    // Works on a copy, so a save gone wrong would hit the copy and not the installed file.
    ASSERT_TRUE (source.copyFileTo (mine));
    juce::MemoryBlock before;
    mine.loadFileAsData (before);

    const auto opened = SongDocument::openFile (d.song, d.engine, mine);
    ASSERT_TRUE (opened.ok) << opened.status;
    EXPECT_EQ (opened.status, "Opened Song.mid. Save asks where to keep it; a song file (.ondaseq) keeps clips and all.");
    // The empty file is what keeps Save away from the MIDI file. The title and the proposed name
    // still say "Song", so the name is kept apart from the file.
    EXPECT_EQ (d.song.file, juce::File()) << "an import leaves the document untitled, so Save asks";
    EXPECT_EQ (SongDocument::titleText (d.song), "Song  -  not saved") << "imported, never saved as a song";
    EXPECT_EQ (SongDocument::proposedSaveFile (d.song, d.dir), d.dir.getChildFile ("Song.ondaseq"));

    juce::MemoryBlock after;
    mine.loadFileAsData (after);
    EXPECT_EQ (before, after);
}

TEST (SongDocument, SaveAsAndExportExtensionRules)
{
    const juce::File base ("/tmp/x");
    // The MIDI endings and .ondaseq are kept as chosen; a missing or other ending gives way to
    // .ondaseq.
    const std::pair<const char*, const char*> saveCases[] = {
        { "/tmp/x/a", "/tmp/x/a.ondaseq" }, { "/tmp/x/a.txt", "/tmp/x/a.ondaseq" }, { "/tmp/x/a.midi", "/tmp/x/a.midi" },
        { "/tmp/x/a.mid", "/tmp/x/a.mid" }, { "/tmp/x/a.ondaseq", "/tmp/x/a.ondaseq" },
    };
    for (auto [in, out] : saveCases)
        EXPECT_EQ (SongDocument::saveChoice (juce::File (in)).getFullPathName(), out) << in;
    // Export is stricter than Save As: even .midi becomes .mid.
    for (const char* in : { "/tmp/x/a", "/tmp/x/a.midi", "/tmp/x/a.txt" })
        EXPECT_EQ (SongDocument::exportChoice (juce::File (in)).getFullPathName(), "/tmp/x/a.mid") << in;
}

TEST (SongDocument, SavingAsMidiAndExportingLeaveTheDocumentAsItWas)
{
    Doc d;
    d.addNotes (3);
    const auto songFile = d.dir.getChildFile ("Pad.ondaseq");
    ASSERT_TRUE (SongDocument::saveTo (d.song, songFile).ok);
    // The save above left the song clean. It is made dirty again, or the loop could not tell
    // whether writing MIDI clears the flag.
    d.song.dirty = true;
    for (auto* name : { "Pad.mid", "Pad-export.midi" })
    {
        const auto out = d.dir.getChildFile (name);
        // "Pad.mid" goes through saveTo and "Pad-export.midi" through the export, whose rule turns
        // it into the .mid looked for at the end.
        const auto r = juce::String (name).contains ("export") ? SongDocument::exportMidi (d.song, SongDocument::exportChoice (out))
                                                               : SongDocument::saveTo (d.song, out);
        ASSERT_TRUE (r.ok) << r.status;
        EXPECT_EQ (d.song.file, songFile);
        EXPECT_TRUE (d.song.dirty) << "a MIDI file keeps no clips: the song still needs saving";
    }
    EXPECT_TRUE (d.dir.getChildFile ("Pad-export.mid").existsAsFile());
}

TEST (SongDocument, AFailedSaveKeepsTheOldFileAndTheUnsavedState)
{
    Doc d;
    d.addNotes (2);
    const auto file = d.dir.getChildFile ("Kept.ondaseq");
    ASSERT_TRUE (SongDocument::saveTo (d.song, file).ok);
    juce::MemoryBlock before;
    file.loadFileAsData (before);

    // The song now differs from the file, so a save that did get through would change the bytes
    // compared below. It also makes the song dirty for the title check.
    d.addNotes (4);
    // A folder nothing can be created in, even by root: the temporary file cannot be made.
    auto chattr = [&d] (const char* flag)
    {
        juce::ChildProcess p;
        return p.start (juce::StringArray { "chattr", flag, d.dir.getFullPathName() }) && p.waitForProcessToFinish (10000)
               && p.getExitCode() == 0;
    };
    // Two locks, since root ignores the read-only one. They are undone in the reverse order,
    // because an immutable folder refuses a change of its mode, and before any check that could
    // leave the test, or the folder could not be deleted.
    d.dir.setReadOnly (true);
    const bool immutable = chattr ("+i");
    const auto r = SongDocument::saveTo (d.song, file);
    if (immutable)
        chattr ("-i");
    d.dir.setReadOnly (false);
    if (r.ok)
        GTEST_SKIP() << "the folder stays writable here";
    EXPECT_TRUE (r.status.startsWith ("Could not save " + file.getFullPathName())) << r.status;
    EXPECT_EQ (SongDocument::titleText (d.song), "Kept  -  not saved");
    juce::MemoryBlock after;
    file.loadFileAsData (after);
    EXPECT_EQ (before, after);
}

TEST (SongDocument, AFailedOpenNamesTheFileAndChangesNothing)
{
    Doc d;
    d.addNotes (3);
    const auto bad = d.dir.getChildFile ("broken.ondaseq");
    // The JSON breaks off inside the clips array, so parsing fails before there is anything to
    // load.
    bad.replaceWithText ("{ \"app\": \"Ondavell\", \"clips\": [");
    const auto r = SongDocument::openFile (d.song, d.engine, bad);
    EXPECT_FALSE (r.ok);
    EXPECT_TRUE (r.status.startsWith ("Could not open broken.ondaseq")) << r.status;
    EXPECT_EQ (d.noteCount(), 3);
    EXPECT_TRUE (d.song.dirty);
}

TEST (SongDocument, DamagedNotesLeftOutAreCountedInTheOpenText)
{
    Doc d;
    d.addNotes (3);
    const auto file = d.dir.getChildFile ("Damaged.ondaseq");
    ASSERT_TRUE (SongDocument::saveTo (d.song, file).ok);
    auto json = juce::JSON::parse (file);
    // juce::var shares its arrays by reference, so this points into json itself and the two
    // changes below are in the text written back.
    auto* notes = json["tracks"][0]["clips"][0]["notes"].getArray();
    ASSERT_NE (notes, nullptr);
    // Two kinds of damage: an entry that is no array, and an array too short for a note. Of three
    // notes one is left.
    notes->set (0, "not a note");
    notes->set (1, juce::var (juce::Array<juce::var> { 1 }));
    file.replaceWithText (juce::JSON::toString (json));
    Doc other;
    const auto r = SongDocument::openFile (other.song, other.engine, file);
    ASSERT_TRUE (r.ok) << r.status;
    EXPECT_EQ (r.status, "Opened Damaged.ondaseq (2 damaged notes left out).");
    EXPECT_EQ (other.noteCount(), 1);
}

TEST (SongDocument, TempoIsHeldInside20To300OnOpen)
{
    for (auto [stored, held] : { std::pair { 10.0, 20.0 }, { 400.0, 300.0 }, { 97.0, 97.0 } })
    {
        Doc d;
        // Written straight to the field and saved as it is, so the limit has to act when the file
        // is opened.
        d.song.bpm = stored;
        const auto file = d.dir.getChildFile ("t.ondaseq");
        ASSERT_TRUE (SongFile::saveSongFile (d.song, file));
        Doc other;
        ASSERT_TRUE (SongDocument::openFile (other.song, other.engine, file).ok);
        EXPECT_EQ (other.song.bpm, held) << stored;
        // The engine keeps a tempo of its own, and opening must set both to the same held value.
        EXPECT_EQ (other.engine.bpm.load(), held) << stored;
    }
}

TEST (SongDocument, NewSongKeepsTempoLengthAndNameAndAnEmptySongFits17Point6Beats)
{
    Doc d;
    d.addNotes (4);
    d.song.bpm = 90.0;
    d.song.bars = 32;
    d.song.track.name = "Lead";
    // These values differ from a new song's, so the checks can tell what is kept from what is
    // reset: the loop end goes back to 16.
    d.song.loopEnd = 40.0;
    // Leaves an undo step behind, without which the check for an empty undo list would prove
    // nothing.
    d.song.checkpoint();
    SongDocument::newSong (d.song, d.engine);
    EXPECT_EQ (d.noteCount(), 0);
    EXPECT_EQ (d.song.bpm, 90.0);
    EXPECT_EQ (d.song.bars, 32);
    EXPECT_EQ (d.song.track.name, "Lead");
    EXPECT_EQ (d.song.loopEnd.load(), 16.0);
    EXPECT_TRUE (d.song.undo.empty());
    EXPECT_FALSE (d.song.dirty) << "nothing to lose: New song asks nothing";
    EXPECT_EQ (SongDocument::titleText (d.song), "Untitled  -  not saved");
    // 17.6 is 16 beats and a tenth more. The 32 bars kept above, 128 beats, do not count.
    EXPECT_DOUBLE_EQ (SongDocument::fitBeats (d.song), 17.6);
}

TEST (SongDocument, EveryOpenmsxFileSavedAsMidiKeepsItsNoteOns)
{
    const juce::File folder ("/usr/share/games/openttd/baseset/openmsx");
    const auto files = folder.findChildFiles (juce::File::findFiles, false, "*.mid");
    ASSERT_GT (files.size(), 10) << "openttd-openmsx is needed";
    // One song takes the files one after another, so notes left over from the file before would
    // show as a wrong count.
    Doc d;
    for (const auto& f : files)
    {
        SCOPED_TRACE (f.getFileName());
        // Source and result are both counted by midicsv, so a mistake shared by the song's own
        // reader and writer cannot hide.
        const int expected = midicsvNoteOns (f);
        ASSERT_GT (expected, 0) << "midicsv is needed";
        ASSERT_TRUE (SongDocument::openFile (d.song, d.engine, f).ok);
        const auto out = d.dir.getChildFile (f.getFileName());
        ASSERT_TRUE (SongDocument::saveTo (d.song, out).ok);
        EXPECT_EQ (midicsvNoteOns (out), expected);
    }
}

TEST (Transport, PositionTextsAndCountIn)
{
    // Four beats to a bar, both numbers counted from 1: 399 is 99 bars and 3 beats, shown as
    // 100.4. Below 0 the beats left are rounded up, so -3.5 still says 4 and -0.01 says 1, and 0
    // is already the first bar.
    const std::pair<double, const char*> cases[] = {
        { 0.0, "001.1" }, { 5.5, "002.2" }, { 7.99, "002.4" }, { 399.0, "100.4" },
        { -4.0, "Count-in 4" }, { -3.5, "Count-in 4" }, { -0.01, "Count-in 1" },
    };
    for (auto [p, text] : cases)
        EXPECT_EQ (Transport::positionText (p), text) << p;
    // A one-bar count-in from bar 1: the play position starts 4 beats before the cursor.
    for (auto [play, text] : { std::pair { -4.0, "Count-in 4" }, { -0.8, "Count-in 1" }, { 0.0, "001.1" } })
        EXPECT_EQ (Transport::positionText (Transport::shownPosition (true, false, 0.0, play, false, 0, 16)), text);
    // A play position of 17 in a loop from 0 to 16 folds back to 1, the second beat.
    EXPECT_EQ (Transport::positionText (Transport::shownPosition (true, false, 0.0, 17.0, true, 0.0, 16.0)), "001.2")
        << "folded into the loop";
}

TEST (Transport, StopPlayAndTheirStates)
{
    Song song;
    Engine e { song };
    // The tests set position by hand; stop rewinds just when nothing was playing, so the second
    // stop below, made while playing, leaves 5.0 alone.
    e.position = 6.0;
    Transport::stop (e);
    EXPECT_EQ (e.position.load(), 0.0) << "stop while stopped rewinds";
    // Past the loop's end at 8, where playing on would not meet the loop again. The start is moved
    // to 4 because loop is on.
    e.position = 20.0;
    e.loop = true;
    song.loopStart = 4.0;
    song.loopEnd = 8.0;
    Transport::playOrStop (e);
    EXPECT_TRUE (e.playing.load());
    EXPECT_EQ (e.position.load(), 4.0) << "looping past the loop end starts at its start";
    EXPECT_EQ (e.countIn.load(), 0);
    e.position = 5.0;
    Transport::stop (e);
    EXPECT_FALSE (e.playing.load());
    EXPECT_EQ (e.position.load(), 5.0) << "stop while playing keeps the position";
    // From here the host decides. playOrStop does not set the position back into the loop or start
    // the engine for good, and stop does not rewind although nothing plays.
    e.followHost = true;
    Transport::playOrStop (e);
    Transport::stop (e);
    EXPECT_FALSE (e.playing.load());
    EXPECT_EQ (e.position.load(), 5.0) << "following the host, play and stop move nothing";
    // Chooser items count from 1, since 0 means no choice in a JUCE combo box. Item 4 is 4 bars
    // and not 3, so both directions are checked on the whole table.
    for (auto [item, bars] : { std::pair { 1, 0 }, { 2, 1 }, { 3, 2 }, { 4, 4 } })
    {
        EXPECT_EQ (Transport::countInBars (item), bars);
        EXPECT_EQ (Transport::countInItem (bars), item);
    }
    EXPECT_EQ (Transport::limitTempo (12.0), 20.0);
    EXPECT_EQ (Transport::limitTempo (310.0), 300.0);
}

TEST (SongDocument, ImportedPartsAreNamedAfterTheirTracks)
{
    // Three tracks: one with a track name, one with only an instrument name, one with neither.
    juce::MidiFile mf;
    // 96 ticks are one beat, so below the note of track t starts at beat 4 * t and lasts one beat.
    mf.setTicksPerQuarterNote (96);
    const auto meta = [] (int type, const char* text)
    {
        return juce::MidiMessage::textMetaEvent (type, text);
    };
    for (int t = 0; t < 3; ++t)
    {
        juce::MidiMessageSequence seq;
        // Meta event 3 is a track name and 4 an instrument name. The third track has neither and
        // is named by its place, "Track 3".
        if (t == 0) seq.addEvent (meta (3, "Bass"));
        if (t == 1) seq.addEvent (meta (4, "Flute"));
        seq.addEvent (juce::MidiMessage::noteOn (1, 48 + 12 * t, (juce::uint8) 100), 96.0 * 4 * t);
        seq.addEvent (juce::MidiMessage::noteOff (1, 48 + 12 * t), 96.0 * 4 * t + 96.0);
        mf.addTrack (seq);
    }
    Doc d;
    const auto file = d.dir.getChildFile ("Parts.mid");
    {
        // The inner block closes the stream, so the file is complete on disk before it is opened
        // again.
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        // Type 1 keeps the three tracks apart in the file, which the names depend on.
        ASSERT_TRUE (mf.writeTo (out, 1));
    }
    ASSERT_TRUE (SongDocument::openFile (d.song, d.engine, file).ok);
    const auto names = [] (Song& s)
    {
        const juce::ScopedLock sl (s.lock);
        juce::StringArray out;
        for (const auto& c : s.track.clips)
            out.add (c.name);
        return out.joinIntoString ("|");
    };
    EXPECT_EQ (names (d.song), "Bass|Flute|Track 3");

    // The names go through an undo step and a song file.
    {
        const juce::ScopedLock sl (d.song.lock);
        // The state an undo step keeps, made from the clips and turned back by restore(); the name
        // has to come through both ways.
        const Song::State kept (d.song.track.clips);
        EXPECT_EQ (kept.restore()[1].name, "Flute");
    }
    const auto saved = d.dir.getChildFile ("Parts.ondaseq");
    ASSERT_TRUE (SongDocument::saveTo (d.song, saved).ok);
    Doc other;
    ASSERT_TRUE (SongDocument::openFile (other.song, other.engine, saved).ok);
    EXPECT_EQ (names (other.song), "Bass|Flute|Track 3");
}
