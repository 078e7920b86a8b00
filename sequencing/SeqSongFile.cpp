/*
 * Reads and writes songs as JSON song files, imports MIDI files and exports MPE MIDI files. Both
 * readers parse into local data first, so a refused file leaves the song as it was; they then swap
 * the content in under one hold of the song's lock, give the notes fresh ids and finish with
 * reindex(). Writers take the lock only to gather what they need and release it before touching
 * the disk, where a temporary file replaces the target. The array layouts built by toVar are the
 * ones readSongFile and readNote take apart, so the two sides have to change together.
 */
#include "sequencing/SeqSongFile.h"
#include "sequencing/MidiFileReader.h"
#include "core/files/Refusal.h"
#include <array>

namespace Seq::SongFile
{
namespace
{
// Written by toVar and demanded by readSongFile: with another value here, song files saved before
// would be refused.
const char* const appName = "Ondavell";

// Booleans and strings do not count as numbers, although a var would convert them; a "120" in
// quotes is treated as malformed or replaced by the fallback.
bool isNumber (const juce::var& v) noexcept { return v.isInt() || v.isInt64() || v.isDouble(); }
// For times that may be negative, such as a gesture just before its note-on or a clip's offset.
double clampTime (double x) noexcept { return juce::jlimit (-maxBeats, maxBeats, x); }
// For lengths and for positions that cannot lie before beat 0.
double clampSpan (double x) noexcept { return juce::jlimit (0.0, maxBeats, x); }
// The limit is applied while the value is still a double, because casting a double beyond int's
// range is undefined. Fractions are cut off: 60.7 becomes 60.
int toInt (const juce::var& v) noexcept { return (int) juce::jlimit (-1.0e9, 1.0e9, (double) v); }
// A missing property reads as a void var, which is no number, so it takes the fallback too.
double numberOr (const juce::var& v, double fallback) noexcept { return isNumber (v) ? (double) v : fallback; }

/** A note array: [start, length, pitch, velocity, [[time, kind, value]...], muted?]. */
bool readNote (const juce::var& v, Note& n, int& skipped)
{
    // Returns false when the note itself is malformed, and the caller then counts it. A bad
    // gesture point is counted here and dropped alone, so the note survives without it.
    const auto* a = v.getArray();
    if (a == nullptr || a->size() < 5 || ! isNumber ((*a)[0]) || ! isNumber ((*a)[1]) || ! isNumber ((*a)[2])
        || ! isNumber ((*a)[3]) || ! (*a)[4].isArray())
        return false;
    n.start = clampTime ((*a)[0]);
    n.length = clampSpan ((*a)[1]);
    n.pitch = toInt ((*a)[2]);
    n.velocity = toInt ((*a)[3]);
    // The sixth element is optional: toVar adds it only for muted notes, so five elements mean
    // unmuted.
    n.muted = a->size() >= 6 && (bool) (*a)[5];
    for (const auto& g : *(*a)[4].getArray())
    {
        const auto* p = g.getArray();
        if (p == nullptr || p->size() < 3 || ! isNumber ((*p)[0]) || ! isNumber ((*p)[1]) || ! isNumber ((*p)[2]))
        {
            ++skipped;
            continue;
        }
        n.gestures.push_back ({ clampTime ((*p)[0]), toInt ((*p)[1]), toInt ((*p)[2]) });
    }
    return true;
}

// Bars needed to hold the last clip's end. An end at beat 17 gives 4.25 and so 5 bars; the small
// subtraction keeps an end at 16 plus rounding noise at 4 bars instead of 5. Without clips the
// result is 0. It reads the track, so the caller holds the lock.
double barsReached (const Song& song) noexcept
{
    double last = 0.0;
    for (const auto& c : song.track.clips)
        last = std::max (last, c.end());
    return std::ceil (last / 4.0 - 1e-9);
}

juce::var number (double x) { return juce::var (x); }

bool refuse (juce::String* error, const juce::String& reason) { return refuseWith (error, reason); }
} // namespace

bool load (Song& song, const juce::File& file, juce::String* error)
{
    // Lower-casing makes ".MID" count as MIDI; every other extension is tried as a song file.
    const auto ext = file.getFileExtension().toLowerCase();
    const bool ok = (ext == ".mid" || ext == ".midi") ? importMidi (song, file, error) : readSongFile (song, file, error);
    // Both readers have released the song's lock by the time they return, so the listener runs
    // without this function holding it. A failed load notifies nobody.
    if (ok)
        song.notifyChanged();
    return ok;
}

bool readSongFile (Song& song, const juce::File& file, juce::String* error)
{
    juce::var root;
    // The same limits are checked in saveSongFile before writing, so that what gets saved can be
    // opened again.
    if (const auto read = JsonLecture::parseFile (file, root, limits); read.failed())
        return refuse (error, read.getErrorMessage());
    if (! root.isObject() || ! root.hasProperty ("app") || ! root["app"].isString()
        || root["app"].toString() != appName)
        return refuse (error, "The file is not a song file (its \"app\" is not \"" + juce::String (appName) + "\")");

    // Everything is read into a fresh track first, so the song changes in one step under the lock.
    Track t;
    // Counts whole clips, notes, gesture points and controller events left out as malformed; the
    // load still succeeds.
    int skipped = 0;
    std::vector<Clip> clips;
    // Just the first track is read, as the song has one. A file with no track, or an empty list,
    // loads as a song without clips.
    const auto& tracks = root["tracks"];
    if (tracks.isArray() && tracks.size() > 0)
    {
        const auto& tv = tracks[0];
        t.name = tv.hasProperty ("name") ? tv["name"].toString() : juce::String ("MPE");
        t.mute = (bool) tv["mute"];
        t.solo = (bool) tv["solo"];
        if (const auto* cs = tv["clips"].getArray())
            for (const auto& cv : *cs)
            {
                if (! cv.isObject())
                {
                    ++skipped;
                    continue;
                }
                Clip c;
                c.start = clampSpan (numberOr (cv["start"], 0.0));
                c.length = clampSpan (numberOr (cv["length"], 4.0));
                c.offset = clampTime (numberOr (cv["offset"], 0.0));
                c.looping = (bool) cv["looping"];
                // toVar leaves the name out when it is empty, and an empty name makes the clip
                // show the track's name.
                if (cv.hasProperty ("name"))
                    c.name = cv["name"].toString().substring (0, 200);
                c.loopStart = clampTime (numberOr (cv["loopStart"], 0.0));
                // The lower bound keeps the loop body above zero, since forEachOccurrence steps
                // through the clip by this length and a tiny one would yield a huge number of
                // repeats. Without a stored value the clip's own length is used, but at least 1
                // beat: a clip of 0.5 gets a loop of 1.
                c.loopLength = std::max (0.25, clampSpan (numberOr (cv["loopLength"], std::max (c.length, 1.0))));
                if (const auto* ns = cv["notes"].getArray())
                    for (const auto& nv : *ns)
                    {
                        Note n;
                        if (readNote (nv, n, skipped))
                            c.notes.push_back (std::move (n));
                        else
                            ++skipped;
                    }
                if (const auto* ccs = cv["ccs"].getArray())
                    for (const auto& ccv : *ccs)
                    {
                        const auto* a = ccv.getArray();
                        if (a == nullptr || a->size() < 3 || ! isNumber ((*a)[0]) || ! isNumber ((*a)[1]) || ! isNumber ((*a)[2]))
                        {
                            ++skipped;
                            continue;
                        }
                        c.ccs.push_back ({ clampTime ((*a)[0]), toInt ((*a)[1]), toInt ((*a)[2]) });
                    }
                clips.push_back (std::move (c));
            }
    }

    {
        // The whole replacement happens in one hold of the lock, so a thread that takes it sees
        // either the old song or the new one, not a mixture.
        const juce::ScopedLock sl (song.lock);
        song.bpm = juce::jlimit (20.0, 300.0, numberOr (root["bpm"], 120.0));
        const double ls = std::max (0.0, clampSpan (numberOr (root["loopStart"], 0.0)));
        song.loopStart = ls;
        // The loop spans at least one beat: a start of 16 with no stored end gives max (17, 16) =
        // 17.
        song.loopEnd = std::max (ls + 1.0, clampSpan (numberOr (root["loopEnd"], 16.0)));
        // Drops the old clips before addClip appends the new ones.
        song.track = {};
        song.track.name = t.name;
        song.track.mute = t.mute;
        song.track.solo = t.solo;
        for (auto& c : clips)
        {
            // The reference is good only until the clip list changes, so this clip is completed
            // before the next pass adds another.
            auto& made = song.addClip (0, c.start, c.length);
            made.offset = c.offset;
            made.looping = c.looping;
            made.loopStart = c.loopStart;
            made.loopLength = c.loopLength;
            made.name = c.name;
            made.notes = std::move (c.notes);
            // The file holds no ids. The counter carries on from its present value instead of
            // restarting, so these ids differ from those it handed out before.
            for (auto& n : made.notes)
                n.id = song.nextNoteId++;
            made.ccs = std::move (c.ccs);
        }
        // Limited as a double before the cast, so an absurd number in the file cannot overflow the
        // int.
        const int readBars = (int) juce::jlimit (64.0, (double) maxBars, numberOr (root["bars"], 64.0));
        // Has to come after the clips are added, because barsReached looks at them. A file that
        // says 64 bars but has a clip ending at beat 400 gets 100 bars, within the limit of
        // maxBars.
        song.bars = (int) juce::jlimit (64.0, (double) maxBars, std::max ((double) readBars, barsReached (song)));
        // The stored states belong to the song just replaced; an undo would bring its clips back
        // into this one.
        song.undo.clear();
        song.redo.clear();
        song.dirty = false;
        song.file = file;
        song.title = file.getFileNameWithoutExtension();
        song.skippedOnLoad = skipped;
        // Comes last because the notes received their ids after addClip returned; an index built
        // earlier would not know them.
        song.reindex();
    }
    return true;
}

namespace
{
/** One channel message of a MIDI file, in beats. */
struct Raw { double beat; int channel; juce::MidiMessage message; };

/** The notes and controllers of one part, times in song beats. */
struct Part
{
    // Song beats until importMidi subtracts the clip's start, which turns them into the clip's
    // content times.
    std::vector<Note> notes;
    std::vector<Cc> ccs;
    juce::String name;
};

/** Pairs note-ons with note-offs of the same channel and key (oldest first) and gives each
    channel's pressure, timbre and bend to the latest note of that channel starting no later than
    0.1 beat after it. `raw` is sorted by time. */
Part readPart (const std::vector<Raw>& raw)
{
    // Works in two passes: the first builds the notes, the second hands out the gesture points.
    // They cannot be merged, since a point may belong to a note that starts slightly later and
    // would not exist yet.
    Part part;
    auto& notes = part.notes;
    // Runs parallel to notes: entry i is the channel of note i, which Note itself does not store.
    std::vector<int> noteChannel;
    std::vector<size_t> open;   // indices into notes, oldest first
    for (const auto& r : raw)
    {
        const auto& m = r.message;
        // JUCE reports a note-on with velocity 0 as a note-off, so such messages take the next
        // branch and end a note.
        if (m.isNoteOn())
        {
            Note n;
            n.start = r.beat;
            // Stands when no matching note-off follows.
            n.length = 0.25;
            n.pitch = m.getNoteNumber();
            n.velocity = m.getVelocity();
            notes.push_back (std::move (n));
            noteChannel.push_back (r.channel);
            open.push_back (notes.size() - 1);
        }
        else if (m.isNoteOff())
        {
            // With the same key struck at 0 and 1 on one channel, a note-off at 2 ends the note
            // from 0 and leaves the one from 1 open. A note-off without an open note is ignored.
            for (auto it = open.begin(); it != open.end(); ++it)
                if (notes[*it].pitch == m.getNoteNumber() && noteChannel[*it] == r.channel)
                {
                    // A note-off at the very time of the note-on still leaves a short audible note
                    // instead of one of length 0.
                    notes[*it].length = std::max (r.beat - notes[*it].start, 1.0 / 64.0);
                    open.erase (it);
                    break;
                }
        }
        else if (m.isController())
        {
            const int num = m.getControllerNumber();
            // Controller 74 is a note's timbre and is picked up in the second pass. Numbers 6, 38
            // and 98 to 101 select and set registered or non-registered parameters, which the
            // export writes for itself.
            if (num != 74 && num != 6 && num != 38 && (num < 98 || num > 101))
                part.ccs.push_back ({ r.beat, num, m.getControllerValue() });
        }
    }

    // Indexed directly by channel 1 to 16, hence 17 slots. As raw is sorted, each list ends up
    // ordered by note start, which the binary search below depends on.
    std::array<std::vector<size_t>, 17> byChannel;
    for (size_t i = 0; i < notes.size(); ++i)
        byChannel[(size_t) juce::jlimit (0, 16, noteChannel[i])].push_back (i);
    for (const auto& r : raw)
    {
        const auto& m = r.message;
        Expr point;
        if (m.isChannelPressure()) point = { 0.0, 0, m.getChannelPressureValue() };
        else if (m.isController() && m.getControllerNumber() == 74) point = { 0.0, 1, m.getControllerValue() };
        else if (m.isPitchWheel()) point = { 0.0, 2, m.getPitchWheelValue() };
        else continue;
        const auto& list = byChannel[(size_t) juce::jlimit (0, 16, r.channel)];
        // Finds the first note starting more than 0.1 beat after the message; the one before it is
        // the receiver. With notes at 1 and 2, a bend at 1.95 goes to the note at 2 with time
        // -0.05, while a bend at 1.5 goes to the note at 1 with time 0.5.
        auto it = std::upper_bound (list.begin(), list.end(), r.beat + 0.1,
                                    [&] (double b, size_t i) { return b < notes[i].start; });
        // No note has started on this channel yet, nor will within 0.1 beat, so the point has no
        // owner and is dropped.
        if (it == list.begin())
            continue;
        --it;
        // Among notes struck together on one channel, the first one receives the points.
        while (it != list.begin() && notes[*(it - 1)].start == notes[*it].start)
            --it;
        auto& n = notes[*it];
        point.time = r.beat - n.start;
        n.gestures.push_back (point);
    }
    return part;
}

/** True when the messages set up an MPE zone (registered parameter 6 on channel 1 or 16): its
    channels then carry the notes of one instrument. */
bool setsUpMpeZone (const std::vector<Raw>& raw)
{
    // -1 means not selected yet, so a data entry (controller 6) counts only after both halves of
    // the parameter number, 0 and 6, have arrived on the same channel.
    std::array<int, 17> lsb {}, msb {};
    lsb.fill (-1);
    msb.fill (-1);
    for (const auto& r : raw)
    {
        const auto& m = r.message;
        if (! m.isController() || (r.channel != 1 && r.channel != 16))
            continue;
        const int num = m.getControllerNumber(), ch = r.channel;
        if (num == 101) msb[(size_t) ch] = m.getControllerValue();
        else if (num == 100) lsb[(size_t) ch] = m.getControllerValue();
        else if (num == 6 && msb[(size_t) ch] == 0 && lsb[(size_t) ch] == 6) return true;
    }
    return false;
}

/** The text of a track's name event, else of its instrument name event; empty when it has neither. */
template <typename Track>
juce::String trackTitle (const Track& track)
{
    // Kept as a fallback while the search goes on, because a track name may follow the instrument
    // name; the first track name with text wins at once.
    juce::String instrument;
    for (const auto& m : track)
        if (m.isMetaEvent())
        {
            const auto text = m.getTextFromTextMetaEvent().trim().substring (0, 64);
            if (m.isTrackNameEvent() && text.isNotEmpty())
                return text;
            // Meta event type 4 is the instrument name in the MIDI file standard.
            if (m.getMetaEventType() == 4 && instrument.isEmpty())
                instrument = text;
        }
    return instrument;
}

/** The file's parts: every track of a multi-track file, every channel of a single-track
    (format 0) file unless it sets up an MPE zone. Each part's messages are sorted by time; its
    name (in `names`) is its track's name or instrument, else "Track N", or "Channel N" for a
    channel of a single-track file. */
std::vector<std::vector<Raw>> splitIntoParts (const MidiFileReader::Contents& mf, double& tempo, std::vector<juce::String>& names)
{
    std::vector<std::vector<Raw>> tracks;
    names.clear();
    for (const auto& track : mf.tracks)
    {
        const auto title = trackTitle (track);
        // The number counts every track, including those that hold no notes and get no clip, so it
        // matches the position in the file.
        names.push_back (title.isNotEmpty() ? title : "Track " + juce::String ((int) names.size() + 1));
        auto& raw = tracks.emplace_back();
        for (const auto& m : track)
        {
            // The first valid tempo found, track by track, is kept; 0 from the caller stands for
            // none so far. Half a second per quarter note gives 60 / 0.5 = 120.
            if (m.isTempoMetaEvent() && tempo <= 0.0)
            {
                const double spq = m.getTempoSecondsPerQuarterNote();
                if (spq > 0.0)
                    tempo = 60.0 / spq;
            }
            if (m.isSysEx() || m.isMetaEvent())
                continue;
            // Ticks become beats: 960 ticks at 480 per quarter note are beat 2.
            raw.push_back ({ std::min (maxBeats, std::max (0.0, m.getTimeStamp() / mf.ticksPerQuarter)), m.getChannel(), m });
        }
        // Being stable, the sort keeps simultaneous messages in file order, which matters for a
        // note-off and note-on of one key and for parameter selection.
        std::stable_sort (raw.begin(), raw.end(), [] (const Raw& a, const Raw& b) { return a.beat < b.beat; });
    }
    // In an MPE file the channels carry single notes of one instrument, so splitting by channel
    // would tear it apart.
    if (mf.format != 0 || tracks.size() != 1 || setsUpMpeZone (tracks[0]))
        return tracks;
    std::vector<std::vector<Raw>> channels (17);
    for (auto& r : tracks[0])
        channels[(size_t) juce::jlimit (0, 16, r.channel)].push_back (std::move (r));
    names.clear();
    // One name per slot, so that names and channels share their index. Slots without notes make no
    // clip in importMidi.
    for (int ch = 0; ch < 17; ++ch)
        names.push_back ("Channel " + juce::String (ch));
    return channels;
}
} // namespace

bool importMidi (Song& song, const juce::File& file, juce::String* error)
{
    MidiFileReader::Contents mf;
    if (! MidiFileReader::read (file, mf, error))
        return false;
    double tempo = 0.0;
    std::vector<Part> parts;
    Part withoutNotes;   // controllers of a file with no notes at all
    std::vector<juce::String> names;
    const auto split = splitIntoParts (mf, tempo, names);
    for (size_t i = 0; i < split.size(); ++i)
    {
        auto part = readPart (split[i]);
        part.name = i < names.size() ? names[i] : juce::String();
        // Controllers of parts without notes are set aside and used only when no part has notes.
        // Then they become the single part, so there is always at least one clip.
        if (! part.notes.empty())
            parts.push_back (std::move (part));
        else
            withoutNotes.ccs.insert (withoutNotes.ccs.end(), part.ccs.begin(), part.ccs.end());
    }
    if (parts.empty())
        parts.push_back (std::move (withoutNotes));

    {
        const juce::ScopedLock sl (song.lock);
        song.track.clips.clear();
        // Each part's clip covers the whole bars around its notes and controllers, but no further
        // than the song's limit: a note read at the limit still has its length past it. With one
        // part the clip starts at beat 0, as the song does.
        double songEnd = 4.0;
        for (auto& part : parts)
        {
            // Starts at the limit so that any earlier note or controller lowers it.
            double first = maxBeats, last = 0.0;
            for (auto& n : part.notes)
            {
                n.id = song.nextNoteId++;
                first = std::min (first, n.start);
                last = std::max (last, n.start + n.length);
            }
            for (const auto& c : part.ccs)
                first = std::min (first, c.time);
            // With several parts, notes from beat 9 to 17 give floor (2.25) * 4 = 8 as start and
            // ceil (4.25) * 4 = 20 as end, so a clip of 12 beats whose first note lies at content
            // time 1. Staying 4 below the limit leaves room for one bar.
            const double start = parts.size() == 1 ? 0.0 : std::min (std::floor (first / 4.0) * 4.0, maxBeats - 4.0);
            const double end = std::min (maxBeats, std::max (start + 4.0, std::ceil (last / 4.0 - 1e-9) * 4.0));
            for (auto& n : part.notes)
                n.start -= start;
            for (auto& c : part.ccs)
                c.time -= start;
            auto& clip = song.addClip (0, start, end - start);
            clip.notes = std::move (part.notes);
            clip.ccs = std::move (part.ccs);
            clip.name = part.name;
            songEnd = std::max (songEnd, end);
        }
        // A file without a usable tempo leaves the song's tempo unchanged.
        if (tempo > 0.0)
            song.bpm = juce::jlimit (20.0, 300.0, tempo);
        // Up to 60 bars of music the song has 64; beyond that it gets 4 bars of room: an end at
        // beat 248 is 62 bars and gives 66.
        song.bars = songEnd / 4.0 <= 60.0 ? 64 : std::min (maxBars, (int) (songEnd / 4.0) + 4);
        song.loopStart = 0.0;
        song.loopEnd = songEnd;
        song.undo.clear();
        song.redo.clear();
        song.dirty = false;
        // The MIDI file is not the song's file: saving asks for a name instead of overwriting it.
        song.file = juce::File();
        song.title = file.getFileNameWithoutExtension();
        song.skippedOnLoad = 0;
        // Needed once the notes have been moved into their clips, as findNote looks them up by id.
        song.reindex();
    }
    return true;
}

juce::var toVar (const Song& song)
{
    // The DynamicObject is reference counted, and the var made right after it is what keeps it
    // alive; the raw pointer is only for setting properties. The same pattern is used for the
    // track and the clips. The caller holds the song's lock.
    auto* root = new juce::DynamicObject();
    juce::var rootVar (root);
    root->setProperty ("app", appName);
    root->setProperty ("format", 1);
    root->setProperty ("bpm", number (song.bpm));
    root->setProperty ("bars", song.bars);
    root->setProperty ("loopStart", number (song.loopStart.load()));
    root->setProperty ("loopEnd", number (song.loopEnd.load()));

    auto* tr = new juce::DynamicObject();
    juce::var trVar (tr);
    tr->setProperty ("name", song.track.name);
    tr->setProperty ("mute", song.track.mute);
    tr->setProperty ("solo", song.track.solo);
    juce::Array<juce::var> clips;
    for (const auto& c : song.track.clips)
    {
        auto* co = new juce::DynamicObject();
        juce::var cv (co);
        co->setProperty ("start", number (c.start));
        co->setProperty ("length", number (c.length));
        co->setProperty ("offset", number (c.offset));
        co->setProperty ("looping", c.looping);
        co->setProperty ("loopStart", number (c.loopStart));
        co->setProperty ("loopLength", number (c.loopLength));
        if (c.name.isNotEmpty())
            co->setProperty ("name", c.name);
        juce::Array<juce::var> notes, ccs;
        for (const auto& n : c.notes)
        {
            juce::Array<juce::var> g;
            for (const auto& p : n.gestures)
                g.add (juce::Array<juce::var> { number (p.time), p.kind, p.value });
            // The element order is what readNote expects by position. Ids and selection are not
            // stored.
            juce::Array<juce::var> a { number (n.start), number (n.length), n.pitch, n.velocity, g };
            if (n.muted)
                a.add (true);
            notes.add (a);
        }
        for (const auto& cc : c.ccs)
            ccs.add (juce::Array<juce::var> { number (cc.time), cc.cc, cc.value });
        co->setProperty ("notes", notes);
        co->setProperty ("ccs", ccs);
        clips.add (cv);
    }
    tr->setProperty ("clips", clips);
    // An array even though there is one track, since readSongFile takes element 0.
    root->setProperty ("tracks", juce::Array<juce::var> { trVar });
    return rootVar;
}

bool replaceFile (const juce::File& file, const void* data, size_t size)
{
    // The data goes into a temporary file first, so a full disk or failed write leaves the
    // existing target intact. On an early return the TemporaryFile's destructor deletes the
    // partial file.
    juce::TemporaryFile temp (file);
    {
        // The inner block closes the stream before the replacement, since some systems refuse to
        // move a file that is still open.
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk() || ! out.write (data, size))
            return false;
        // The stream buffers its data, so a write error may show only after the flush; the status
        // is therefore checked afterwards.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

bool saveSongFile (Song& song, const juce::File& file, juce::String* error)
{
    // Leaves the song's file, title and dirty flag as they are, on success too.
    juce::String text;
    {
        // Held while the text is built, not during the checks and the slower disk write.
        const juce::ScopedLock sl (song.lock);
        text = juce::JSON::toString (toVar (song), false);
    }
    const size_t bytes = text.getNumBytesAsUTF8();
    if ((juce::int64) bytes > limits.bytes)
        return refuse (error, "The song is too large for a song file: it would take "
                                  + juce::File::descriptionOfSizeInBytes ((juce::int64) bytes) + ", and a song file larger than "
                                  + juce::String (limits.bytes / (1024 * 1024)) + " MB cannot be opened");
    if (const auto bounded = JsonLecture::check (text.toRawUTF8(), bytes, limits); bounded.failed())
        return refuse (error, "The song is too large for a song file, which could not be opened again ("
                                  + bounded.getErrorMessage() + ")");
    if (! replaceFile (file, text.toRawUTF8(), bytes))
        return refuse (error, "The file " + file.getFullPathName() + " could not be written");
    return true;
}

bool writeMidi (Song& song, const juce::File& file, bool fromSongStart)
{
    std::vector<HeardNote> notes;
    std::vector<Cc> controllers;
    double from = 0.0, bpm = 120.0;
    {
        const juce::ScopedLock sl (song.lock);
        bpm = song.bpm;
        // Extremes that any clip replaces. Without clips, last stays below first and both are set
        // to 0.
        double first = 1e300, last = -1e300;
        for (const auto& c : song.track.clips)
        {
            first = std::min (first, c.start);
            last = std::max (last, c.end());
        }
        if (! (last > first))
            first = last = 0.0;
        const double end = std::max (1.0, last);
        from = fromSongStart ? 0.0 : first;
        notes = song.heard (0.0, end);
        // heard() already returns nothing for a muted track; this applies the same rule to the
        // controllers.
        if (! song.track.mute)
            for (const auto& c : song.track.clips)
            {
                const double w0 = std::max (c.start, 0.0), w1 = std::min (c.end(), end);
                if (! (w1 > w0))
                    continue;
                // Unrolls loops the way heard() does for notes. The second argument, how long a
                // note may sound, has no meaning for a controller.
                for (const auto& cc : c.ccs)
                    Song::forEachOccurrence (c, cc.time, w0, w1, [&] (double t, double)
                    {
                        controllers.push_back ({ t, cc.cc, cc.value });
                    });
            }
    }
    // The controllers were gathered clip by clip, so overlapping clips leave them out of time
    // order.
    std::stable_sort (controllers.begin(), controllers.end(), [] (const Cc& a, const Cc& b) { return a.time < b.time; });
    // Without notes nothing is written, unless the export starts at beat 0, which gives a file
    // with the set-up, tempo and any controllers.
    if (notes.empty() && ! fromSongStart)
        return false;
    return exportMidi (file, notes, controllers, from, bpm);
}

juce::MemoryBlock exportMidiBytes (const std::vector<HeardNote>& notes, const std::vector<Cc>& controllers,
                                   double from, double bpm)
{
    struct Ev { double tick; juce::MidiMessage m; };
    std::vector<Ev> evs;
    // 480 ticks per beat, the same figure given to the MidiFile below. With from = 4, beat 5.5
    // becomes tick 720; times before from land on tick 0.
    auto tickOf = [from] (double x) { return std::max (0.0, (double) std::llround ((x - from) * 480.0)); };

    // Set-up: MPE configuration (a lower zone of 15 member channels), pitch-bend range 48 on 2..16.
    evs.push_back ({ 0.0, juce::MidiMessage::controllerEvent (1, 101, 0) });
    evs.push_back ({ 0.0, juce::MidiMessage::controllerEvent (1, 100, 6) });
    evs.push_back ({ 0.0, juce::MidiMessage::controllerEvent (1, 6, 15) });
    // Parameter 0 is the bend range. The closing 127, 127 deselects it, so a later data entry
    // cannot change the range by accident.
    for (int ch = 2; ch <= 16; ++ch)
        for (auto [num, val] : { std::pair<int, int> { 101, 0 }, { 100, 0 }, { 6, 48 }, { 101, 127 }, { 100, 127 } })
            evs.push_back ({ 0.0, juce::MidiMessage::controllerEvent (ch, num, val) });
    // The tempo event holds microseconds per quarter note: 120 bpm gives 500000.
    evs.push_back ({ 0.0, juce::MidiMessage::tempoMetaEvent ((int) std::llround (60000000.0 / juce::jlimit (20.0, 300.0, bpm))) });

    // Channels: the one that frees first (the lowest on ties). A note beyond 15 at once shares a
    // channel without ending the note there: the first in that order where no note of its pitch
    // still sounds, since a note-on of a sounding key ends that key. Only when every channel
    // sounds its pitch does it go to the channel with the fewest sounding notes.
    struct Sounding { double end; int pitch; };
    // The notes have to come sorted by time, as heard() returns them: ended notes are forgotten as
    // the loop advances.
    const size_t count = notes.size();
    std::vector<int> channelOf (count, 2);
    std::array<double, 17> busyUntil;
    std::array<std::vector<Sounding>, 17> sounding;
    // Below any note time, so unused channels come first, from channel 2 upwards.
    busyUntil.fill (-1e9);
    std::array<int, 15> order;
    for (size_t i = 0; i < count; ++i)
    {
        const auto& n = notes[i];
        for (int ch = 2; ch <= 16; ++ch)
        {
            auto& list = sounding[(size_t) ch];
            // A note ending exactly when this one starts counts as over. Its note-off is queued
            // earlier, so the stable sort at the end puts it before the new note-on at the same
            // tick.
            list.erase (std::remove_if (list.begin(), list.end(), [&] (const Sounding& s) { return s.end <= n.time; }),
                        list.end());
            order[(size_t) ch - 2] = ch;
        }
        // After three notes from 0 to 1 on channels 2, 3 and 4, a note at 1 goes to channel 5:
        // unused channels sort ahead of those freed at 1.
        std::stable_sort (order.begin(), order.end(), [&] (int a, int b) { return busyUntil[(size_t) a] < busyUntil[(size_t) b]; });
        auto soundsPitch = [&] (int ch)
        {
            const auto& list = sounding[(size_t) ch];
            return std::any_of (list.begin(), list.end(), [&] (const Sounding& s) { return s.pitch == n.pitch; });
        };
        int best = -1;
        for (int ch : order)
            if (! soundsPitch (ch)) { best = ch; break; }
        if (best < 0)
        {
            best = 2;
            for (int ch = 3; ch <= 16; ++ch)
                if (sounding[(size_t) ch].size() < sounding[(size_t) best].size())
                    best = ch;
        }
        // Gesture points after the note's end keep the channel busy, so a following note prefers
        // another channel and is not bent by them.
        double busy = n.time + n.length;
        for (const auto& p : n.gestures)
            busy = std::max (busy, n.time + p.time);
        // On a shared channel an earlier note may last longer than this one, so the later end is
        // kept.
        busyUntil[(size_t) best] = std::max (busyUntil[(size_t) best], busy);
        sounding[(size_t) best].push_back ({ n.time + n.length, n.pitch });
        channelOf[i] = best;
    }

    auto pointMessage = [] (int ch, const Expr& p)
    {
        if (p.kind == 0) return juce::MidiMessage::channelPressureChange (ch, juce::jlimit (0, 127, p.value));
        if (p.kind == 1) return juce::MidiMessage::controllerEvent (ch, 74, juce::jlimit (0, 127, p.value));
        return juce::MidiMessage::pitchWheel (ch, juce::jlimit (0, 16383, p.value));
    };
    for (size_t i = 0; i < count; ++i)
    {
        const auto& n = notes[i];
        const int ch = channelOf[i];
        // Points up to the note-on are queued ahead of it, so at an equal tick the note starts
        // with its bend, pressure and timbre already set.
        for (const auto& p : n.gestures)
            if (p.time <= 0.0)
                evs.push_back ({ tickOf (n.time + p.time), pointMessage (ch, p) });
        // The velocity is at least 1, because a note-on with velocity 0 means note-off.
        evs.push_back ({ tickOf (n.time), juce::MidiMessage::noteOn (ch, n.pitch & 127, (juce::uint8) juce::jlimit (1, 127, n.velocity)) });
        for (const auto& p : n.gestures)
            if (p.time > 0.0)
                evs.push_back ({ tickOf (n.time + p.time), pointMessage (ch, p) });
        evs.push_back ({ tickOf (n.time + n.length), juce::MidiMessage::noteOff (ch, n.pitch & 127, (juce::uint8) 0) });
    }
    // Channel 1 is the master channel of the lower zone, so these apply to all of its notes.
    for (const auto& c : controllers)
        evs.push_back ({ tickOf (c.time), juce::MidiMessage::controllerEvent (1, c.cc & 127, c.value & 127) });

    // Has to be stable: events of one tick rely on the order they were queued in, such as set-up
    // before notes and a note-on before its own note-off.
    std::stable_sort (evs.begin(), evs.end(), [] (const Ev& a, const Ev& b) { return a.tick < b.tick; });
    juce::MidiMessageSequence seq;
    for (auto& e : evs)
    {
        e.m.setTimeStamp (e.tick);
        seq.addEvent (e.m);
    }
    seq.updateMatchedPairs();
    juce::MidiFile mf;
    mf.setTicksPerQuarterNote (480);
    mf.addTrack (seq);
    juce::MemoryOutputStream out;
    mf.writeTo (out, 1);
    return out.getMemoryBlock();
}

bool exportMidi (const juce::File& file, const std::vector<HeardNote>& notes, const std::vector<Cc>& controllers,
                 double from, double bpm)
{
    // The whole file is built in memory before replaceFile touches the disk.
    const auto bytes = exportMidiBytes (notes, controllers, from, bpm);
    return replaceFile (file, bytes.getData(), bytes.getSize());
}
} // namespace Seq::SongFile
