/*
 * Loads a MIDI file into time-sorted lists of notes and expression events and plays them block by
 * block on the player's own beat clock. Loading builds the new lists aside and swaps them in under
 * the lock; the audio thread only tries that lock and catches up later when it fails. Start and
 * stop requests cross the threads as atomic flags, taken at the start of the next block. Notes
 * that were started are tracked until their note-off, so that a stop or the end of the file can
 * silence them.
 */
#include "sequencing/MidiFilePlayer.h"
#include "sequencing/MidiFileReader.h"
#include <algorithm>
#include <array>
#include <map>

namespace
{
// Turns channels 1 to 16 into 0 to 15, clamping anything outside; messages are built with the
// result plus 1.
int statusChannel (int channel) noexcept { return juce::jlimit (0, 15, channel - 1); }
} // namespace

MidiFilePlayer::MidiFilePlayer()
{
    // Reserved up front so that tracking a note on the audio thread does not allocate.
    sounding.reserve (maxSounding);
}

bool MidiFilePlayer::loadFile (const juce::File& file)
{
    MidiFileReader::Contents mf;
    if (! MidiFileReader::read (file, mf))
        return false;
    const double tpq = mf.ticksPerQuarter;

    std::vector<MidiNote> newNotes;
    std::vector<MidiCC> newEvents;
    double newLength = 0.0;
    int newBeatsPerBar = 4;
    float newBpm = bpm.load();
    for (const auto& track : mf.tracks)
    {
        // Per key and channel, the note waiting for its end: the next note-on or note-off of that
        // key and channel later in the same track.
        std::array<int, 16 * 128> open;
        open.fill (-1);
        auto close = [&] (int slot, double t)
        {
            if (open[(size_t) slot] < 0) return;
            auto& n = newNotes[(size_t) open[(size_t) slot]];
            // A note that starts and ends at beat 2 gets length 0.0625, so its end lies after its
            // start and its note-off cannot sort before its note-on.
            n.length = std::max (t - n.start, 1.0 / 16.0);
            newLength = std::max (newLength, n.start + n.length);
            open[(size_t) slot] = -1;
        };
        for (const auto& m : track)
        {
            const double t = m.getTimeStamp() / tpq;
            if (m.isTimeSignatureMetaEvent())
            {
                int num = 4, den = 4;
                m.getTimeSignatureInfo (num, den);
                // One time signature and one tempo serve the whole file: the last of each in
                // reading order.
                newBeatsPerBar = num;
            }
            else if (m.isTempoMetaEvent())
            {
                const double spq = m.getTempoSecondsPerQuarterNote();
                if (spq > 0.0)
                    newBpm = (float) juce::jlimit (20.0, 300.0, 60.0 / spq);
            }
            else if (m.isController() && m.getControllerNumber() == 74)
                newEvents.push_back ({ t, 74, m.getControllerValue(), m.getChannel() });
            else if (m.isChannelPressure())
                newEvents.push_back ({ t, 128, m.getChannelPressureValue(), m.getChannel() });
            else if (m.isPitchWheel())
                newEvents.push_back ({ t, 129, m.getPitchWheelValue(), m.getChannel() });
            else if (m.isNoteOnOrOff())
            {
                // Channel 2, key 60 gives slot 1 * 128 + 60 = 188.
                const int slot = statusChannel (m.getChannel()) * 128 + (m.getNoteNumber() & 127);
                // A note-on also ends the note still waiting on its key and channel, so notes of
                // one track never overlap on the same key and channel unless the minimum length
                // stretches one.
                close (slot, t);
                if (m.isNoteOn())
                {
                    newNotes.push_back ({ t, 0.25, m.getNoteNumber(), m.getVelocity(), m.getChannel() });
                    open[(size_t) slot] = (int) newNotes.size() - 1;
                }
            }
        }
        // Notes whose end never came keep the 0.25 beats they were created with and still count
        // towards the length.
        for (int slot = 0; slot < (int) open.size(); ++slot)
            if (open[(size_t) slot] >= 0)
            {
                const auto& n = newNotes[(size_t) open[(size_t) slot]];
                newLength = std::max (newLength, n.start + n.length);
            }
    }
    if (newBeatsPerBar > 0)
        newLength = std::max ((double) newBeatsPerBar, std::ceil (newLength / newBeatsPerBar) * newBeatsPerBar);

    std::stable_sort (newNotes.begin(), newNotes.end(), [] (const MidiNote& a, const MidiNote& b) { return a.start < b.start; });
    std::stable_sort (newEvents.begin(), newEvents.end(), [] (const MidiCC& a, const MidiCC& b) { return a.time < b.time; });
    // Built after newNotes is sorted, because it stores positions in that sorted list.
    std::vector<int> newByEnd ((size_t) newNotes.size());
    for (size_t i = 0; i < newByEnd.size(); ++i)
        newByEnd[i] = (int) i;
    std::stable_sort (newByEnd.begin(), newByEnd.end(), [&] (int a, int b)
    {
        return newNotes[(size_t) a].start + newNotes[(size_t) a].length < newNotes[(size_t) b].start + newNotes[(size_t) b].length;
    });

    // The lock covers only the swaps. It is released before the locals, which now hold the old
    // lists, are destroyed, so freeing them does not hold up the audio thread.
    const juce::ScopedLock sl (lock);
    path = file.getFullPathName();
    notes.swap (newNotes);
    events.swap (newEvents);
    byEnd.swap (newByEnd);
    length = newLength;
    beatsPerBar = newBeatsPerBar;
    bpm = newBpm;
    return true;
}

void MidiFilePlayer::requestStop() noexcept
{
    playing = false;
    // Drops a start not yet taken. A start requested after this call survives, because the block
    // handles the stop first and the start second.
    startRequest = false;
    stopRequest = true;
}

void MidiFilePlayer::requestStart (double beat) noexcept
{
    // The beat is stored before the flag, so a block that sees the flag also reads the new beat.
    startBeat = beat;
    startRequest = true;
}

void MidiFilePlayer::stopFromAudio() noexcept
{
    playing = false;
    position = lastStart.load();
}

void MidiFilePlayer::allNotesOff (juce::MidiBuffer& buffer, int sampleOffset) noexcept
{
    endSounding (sampleOffset);
    batch.addTo (buffer);
}

void MidiFilePlayer::endSounding (int sampleOffset) noexcept
{
    for (const auto& a : sounding)
        batch.add (juce::MidiMessage::noteOff (statusChannel (a.channel) + 1, a.key & 127, (juce::uint8) 0), sampleOffset);
    sounding.clear();
}

void MidiFilePlayer::processBlock (juce::MidiBuffer& block, juce::AudioPlayHead*, int n, double sr) noexcept
{
    // The block's events are gathered in the batch and added to the block in one pass.
    scheduleBlock (n, sr);
    batch.addTo (block);
}

void MidiFilePlayer::scheduleBlock (int n, double sr) noexcept
{
    auto& buffer = batch;
    if (stopRequest.exchange (false))
    {
        // Channels are collected before endSounding empties the list. Each of them, and always
        // channel 1, then gets controller 64 (sustain) at 0, so that a held pedal does not keep
        // notes ringing.
        std::array<bool, 16> used {};
        for (const auto& a : sounding)
            used[(size_t) statusChannel (a.channel)] = true;
        endSounding (0);
        used[0] = true;
        for (int c = 0; c < 16; ++c)
            if (used[(size_t) c])
                buffer.add (juce::MidiMessage::controllerEvent (c + 1, 64, 0), 0);
        position = lastStart.load();
    }
    if (startRequest.exchange (false))
    {
        position = startBeat.load();
        lastStart = startBeat.load();
        // The huge value keeps the end test at the bottom from using an earlier length if the lock
        // is not free in this first block.
        playLength = 1e300;   // known once the lists are read
        pending = -1.0;
        playing = true;
    }

    if (! playing.load() || sr <= 0.0 || n <= 0)
    {
        // Whatever turned playing off, notes still tracked are ended here at the next block.
        endSounding (0);
        pending = -1.0;
        lastStart = position.load();
        return;
    }

    // Beats per sample: 120 BPM at 48000 Hz gives 120 / 2880000, so a block of 512 samples covers
    // about 0.0213 beats.
    const double bps = (double) bpm.load() / (sr * 60.0);
    const double bs = position.load(), be = bs + n * bps;
    // The clock moves on even when the lock is not obtained, so a load does not delay playback.
    position = be;
    blockStart = bs;
    blockEnd = be;
    samplesPerBeat = 1.0 / bps;
    lastStart = bs;

    const juce::ScopedTryLock tl (lock);
    if (! tl.isLocked())
    {
        // Remembers the beat of the first block missed; further misses leave it alone, so the
        // whole gap is made up at once.
        if (pending < 0.0)
            pending = bs;
    }
    else
    {
        playLength = length > 0.0 ? length : 16.0;
        // If the block from beat 1.00 was missed and this one starts at 1.02, events from 1.00
        // onwards are sent now, the late ones clamped to sample 0 by sampleOf.
        const double from = (pending >= 0.0 && pending <= bs) ? pending : bs;
        pending = -1.0;
        auto sampleOf = [&] (double t) { return juce::jlimit (0, n - 1, (int) std::llround ((t - bs) / bps)); };
        auto endOf = [this] (int i) { const auto& x = notes[(size_t) i]; return x.start + x.length; };

        // Note-ons and note-offs of the window in time order (a note-off first on equal times).
        auto on = std::lower_bound (notes.begin(), notes.end(), from, [] (const MidiNote& a, double t) { return a.start < t; });
        auto off = std::lower_bound (byEnd.begin(), byEnd.end(), from, [&] (int i, double t) { return endOf (i) < t; });
        for (;;)
        {
            const bool haveOn = on != notes.end() && on->start < be;
            const bool haveOff = off != byEnd.end() && endOf (*off) < be;
            if (! haveOn && ! haveOff)
                break;
            // With one note on a key ending at beat 1 and the next starting there, the note-off
            // goes first; the other order would cut off the new note.
            if (haveOff && (! haveOn || endOf (*off) <= on->start))
            {
                const auto& x = notes[(size_t) *off++];
                const int c = statusChannel (x.channel);
                buffer.add (juce::MidiMessage::noteOff (c + 1, x.key & 127, (juce::uint8) 0), sampleOf (x.start + x.length));
                // Removes every entry of this key and channel, as the one note-off ends them all.
                sounding.erase (std::remove_if (sounding.begin(), sounding.end(), [&] (const ActiveNote& a)
                    { return a.key == (x.key & 127) && statusChannel (a.channel) == c; }), sounding.end());
            }
            else
            {
                const auto& x = *on++;
                const int c = statusChannel (x.channel);
                buffer.add (juce::MidiMessage::noteOn (c + 1, x.key & 127, (juce::uint8) juce::jlimit (0, 127, x.velocity)),
                                 sampleOf (x.start));
                // Staying below the reserved size keeps push_back from allocating.
                if (sounding.size() < maxSounding)
                    sounding.push_back ({ (juce::uint8) (x.key & 127), c + 1 });
            }
        }

        for (auto ev = std::lower_bound (events.begin(), events.end(), from, [] (const MidiCC& a, double t) { return a.time < t; });
             ev != events.end() && ev->time < be; ++ev)
        {
            const int ch = statusChannel (ev->channel) + 1;
            const int s = sampleOf (ev->time);
            if (ev->code == 129) buffer.add (juce::MidiMessage::pitchWheel (ch, juce::jlimit (0, 16383, ev->value)), s);
            else if (ev->code == 128) buffer.add (juce::MidiMessage::channelPressureChange (ch, ev->value & 127), s);
            else buffer.add (juce::MidiMessage::controllerEvent (ch, 74, ev->value & 127), s);
        }
    }

    // Tested outside the lock, with the last length read, so the end is noticed even in a block
    // that missed the lists. Playing stops and rewinds to beat 0 rather than looping.
    if (position.load() >= playLength)
    {
        endSounding (n - 1);
        playing = false;
        position = 0.0;
    }
}
