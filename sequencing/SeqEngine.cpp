/*
 * Turns the song into MIDI one audio block at a time. processBlock settles the transport, passes
 * incoming events to the recorder, ends notes that are due, schedules the song from scheduledTo to
 * the block's end through scheduleSegment and startNote, and plays the auditions last. Transport
 * beats keep rising while a loop repeats; wrapIntoLoop turns them into song beats where those are
 * needed. The active list and the channel table tie a note to its member channel until its
 * note-off and its last gesture point are past. renderClick reads the block window processBlock
 * leaves behind, so it has to run after it.
 */
#include "sequencing/SeqEngine.h"

namespace Seq
{
namespace
{
constexpr double noBeat = -1e9;
} // namespace

Engine::Engine (Song& songToPlay) : song (&songToPlay)
{
    // startNote turns notes away once maxActive are held, so with this reserve push_back never
    // reallocates on the audio thread.
    active.reserve ((size_t) maxActive);
}

Engine::~Engine() = default;

// With the loop 4 to 8, beat 9 becomes 4 + fmod (5, 4) = 5. A beat before the loop stays as it is,
// so playback can run into the loop from the left.
double Engine::wrapIntoLoop (double x, double ls, double le) noexcept
{
    if (le > ls && x >= le)
        return ls + std::fmod (x - ls, le - ls);
    return x;
}

//==============================================================================
int Engine::sampleAt (double t, int n, double bps) const noexcept
{
    // A hair of tolerance so that a time on an exact sample is not floored to the one before.
    const double s = std::floor ((t - blockStart) / bps + 1e-7);
    // Times outside the block land on its first or last sample, which is how events that come late
    // are still sent.
    return (int) juce::jlimit (0.0, (double) juce::jmax (0, n - 1), s);
}

// Kind 0 is channel pressure, 1 is controller 74 and anything else pitch bend; the first two are
// limited to 7 bits, the bend to 14.
void Engine::sendPoint (MidiBatch& buffer, int channel, const Expr& p, int sample) noexcept
{
    if (p.kind == 0)
        buffer.add (juce::MidiMessage::channelPressureChange (channel, juce::jlimit (0, 127, p.value)), sample);
    else if (p.kind == 1)
        buffer.add (juce::MidiMessage::controllerEvent (channel, 74, juce::jlimit (0, 127, p.value)), sample);
    else
        buffer.add (juce::MidiMessage::pitchWheel (channel, juce::jlimit (0, 16383, p.value)), sample);
}

// Picks a member channel for a note at beat t, or -1 when auditions hold all fifteen. Among the
// free channels the one unused for longest wins, so a channel just released gets the longest rest
// before a new note bends it.
int Engine::allocate (double t) noexcept
{
    int best = -1;
    for (int ch = 2; ch <= 16; ++ch)
    {
        const auto& c = channels[(size_t) ch];
        if (c.previewLeft <= 0 && c.freeAt <= t && (best < 0 || c.lastUse < channels[(size_t) best].lastUse))
            best = ch;
    }
    // No channel is free: take the one that would be free soonest. startNote then ends the note
    // still sounding there.
    if (best < 0)
        for (int ch = 2; ch <= 16; ++ch)
        {
            const auto& c = channels[(size_t) ch];
            if (c.previewLeft <= 0 && (best < 0 || c.freeAt < channels[(size_t) best].freeAt))
                best = ch;
        }
    if (best < 0)
        return -1;
    channels[(size_t) best].lastUse = ++useCounter;
    return best;
}

void Engine::allNotesOff (MidiBatch& buffer, int k) noexcept
{
    for (const auto& a : active)
        if (! a.ended)
            buffer.add (juce::MidiMessage::noteOff (a.channel, a.pitch & 127, (juce::uint8) 0), k);
    // The sustain pedal is lifted on channel 1, where scheduleSegment sends the clips'
    // controllers.
    if (! active.empty())
        buffer.add (juce::MidiMessage::controllerEvent (1, 64, 0), k);
    active.clear();
    // Far in the past, so that allocate sees every channel as free again. Auditions are left
    // running, as previewLeft is not touched.
    for (auto& c : channels)
        c.freeAt = -1e18;
}

void Engine::startNote (MidiBatch& buffer, Note& note, int clipId, int n, double t, double maxLength,
                        double bs, double be, double bps) noexcept
{
    if ((int) active.size() >= maxActive)
        return;
    if (note.id == 0)
        note.id = song->nextNoteId++;
    // maxLength is what the clip or loop leaves of the note; a note of 2 beats with 0.5 left ends
    // at t + 0.5.
    const double end = t + std::min (maxLength, note.length);
    double gestureEnd = end;
    // Gesture points may lie after the note's end, so the channel stays reserved until the last of
    // them.
    for (const auto& p : note.gestures)
        if (p.time < maxLength)
            gestureEnd = std::max (gestureEnd, t + p.time);

    const int ch = allocate (t);
    if (ch < 0)
        return;
    const int k = sampleAt (t, n, bps);
    for (auto& a : active)
        if (a.channel == ch && ! a.ended)
        {
            // The old note's off goes out before the new note-on, and its gestureEnd is pulled
            // back to t so that its later points cannot bend the new note.
            buffer.add (juce::MidiMessage::noteOff (ch, a.pitch & 127, (juce::uint8) 0), k);
            a.ended = true;
            a.gestureEnd = t;
        }
    channels[(size_t) ch].freeAt = gestureEnd;

    // Points at or before the start go out ahead of the note-on, so the note begins with its
    // expression already set.
    for (const auto& p : note.gestures)
        if (p.time <= 0.0)
            sendPoint (buffer, ch, p, k);
    buffer.add (juce::MidiMessage::noteOn (ch, note.pitch & 127, (juce::uint8) juce::jlimit (1, 127, note.velocity)), k);
    bool ended = false;
    // An end exactly on the block's end is left to the next block, where processBlock's own test
    // a.end < blockEnd picks it up. Each end thus falls into one block only.
    if (be > end)
    {
        buffer.add (juce::MidiMessage::noteOff (ch, note.pitch & 127, (juce::uint8) 0), std::max (k, sampleAt (end, n, bps)));
        ended = true;
    }
    // Points from be onwards are sent by the gesture pass of later blocks. That pass runs before
    // new notes are scheduled, so it does not repeat these.
    for (const auto& p : note.gestures)
        if (p.time > 0.0 && p.time < maxLength && t + p.time < be)
            sendPoint (buffer, ch, p, std::max (k, sampleAt (t + p.time, n, bps)));

    juce::ignoreUnused (bs);
    active.push_back ({ t, end, gestureEnd, maxLength, ch, note.pitch, 0, clipId, note.id, ended });
}

// Schedules transport beats [p, e), which sound the song from beat s on. An occurrence at song
// beat x is sent at x - s + p: with p = 8.5 and s = 4.5 in a loop from 4 to 8, a note at 4.75 goes
// out at 8.75.
void Engine::scheduleSegment (MidiBatch& buffer, int n, double p, double s, double e, double bps) noexcept
{
    const auto& tr = song->track;
    if (tr.mute)
        return;
    const double w0 = s, w1 = s + (e - p);
    for (auto& clip : song->track.clips)
    {
        const double part0 = std::max (w0, clip.start), part1 = std::min (clip.end(), w1);
        if (! (part1 > part0))
            continue;
        for (auto& note : clip.notes)
        {
            if (note.muted)
                continue;
            Song::forEachOccurrence (clip, note.start, part0, part1, [&] (double x, double cut)
            {
                startNote (buffer, note, clip.id, n, x - s + p, cut, blockStart, blockEnd, bps);
            });
        }
        // Clip controllers apply to all notes, so they go to channel 1 and not to a member
        // channel.
        for (const auto& cc : clip.ccs)
            Song::forEachOccurrence (clip, cc.time, part0, part1, [&] (double x, double)
            {
                buffer.add (juce::MidiMessage::controllerEvent (1, cc.cc & 127, cc.value & 127), sampleAt (x - s + p, n, bps));
            });
    }
}

// Hands the block's incoming events to the recorder, stamped with transport beat and milliseconds.
// Song notes and auditions join the block after this call and so are not taken for playing.
void Engine::captureInput (const juce::MidiBuffer& buffer, double bps) noexcept
{
    const double sr = sampleRate;
    for (const auto meta : buffer)
    {
        const auto* d = meta.data;
        // System messages, program changes and anything not starting with a status byte are left
        // out.
        if (meta.numBytes < 1 || d[0] >= 0xf0 || (d[0] & 0xf0) == 0xc0 || d[0] < 0x80)
            continue;
        InputRecorder::InEvent e;
        // While the transport stands there is no beat to give, so the event carries noBeat and
        // only its clock time counts.
        e.beat = running ? meta.samplePosition * bps + blockStart : noBeat;
        e.ms = meta.samplePosition * 1000.0 / sr + clockMs;
        e.size = std::min (3, meta.numBytes);
        for (int i = 0; i < e.size; ++i)
            e.bytes[i] = d[i];
        // The recorder took no more, so the rest of this block's input is dropped.
        if (! recorder.pushInput (e))
            break;
    }
}

double Engine::processBlock (juce::MidiBuffer& block, int n, double processorRate, juce::AudioPlayHead* playHead) noexcept
{
    // The block's events are gathered in the batch and added to the block in one pass.
    auto& buffer = batch;
    if (processorRate > 0.0)
        sampleRate = processorRate;
    const double sr = sampleRate;
    double tempo = bpm.load();
    double start = nextBlockStart;
    bool runs = false;

    if (followHost.load())
    {
        juce::Optional<juce::AudioPlayHead::PositionInfo> pos;
        if (playHead != nullptr)
            pos = playHead->getPosition();
        const bool hostRuns = pos.hasValue() && pos->getIsPlaying();
        hostPlaying = hostRuns;
        if (hostRuns)
        {
            if (auto b = pos->getBpm(); b.hasValue() && *b > 0.0)
                tempo = *b;
            start = pos->getPpqPosition().orFallback (0.0);
            // A step of more than 0.01 beat from the expected start counts as a jump of the host.
            // Smaller drift keeps scheduledTo, so that no note is played twice or skipped at the
            // seam.
            if (! running || std::abs (start - nextBlockStart) > 0.01)
            {
                allNotesOff (buffer, 0);
                scheduledTo = start;
            }
            runs = true;
        }
    }
    else
    {
        hostPlaying = false;
        if (playing.load())
        {
            // The exchange stands first so that a fresh start clears the flag too; the other way
            // round, the next block would restart again.
            if (restart.exchange (false) || ! running)
            {
                allNotesOff (buffer, 0);
                // Starting at beat 8 with one bar of count-in, the transport begins at beat 4.
                start = position.load() - 4.0 * countIn.load();
                scheduledTo = nextBlockStart = start;
            }
            runs = true;
        }
    }
    if (runs)
        running = true;
    else if (running)
    {
        allNotesOff (buffer, 0);
        running = false;
    }
    if (allOff.exchange (false))
        allNotesOff (buffer, 0);

    // Beats per sample: at 120 bpm and 48000 Hz a beat takes 24000 samples. captureInput and
    // sampleAt need blockStart set before they run.
    const double bps = tempo / (sr * 60.0);
    blockStart = start;
    batch.addTo (block);   // the recording hears the transport's note-offs, as it always has
    captureInput (block, bps);

    // Kept apart from running, which is cleared below at the song's end while renderClick still
    // has this block to draw.
    blockRunning = running;
    blockEnd = start + n * bps;

    if (running)
    {
        for (auto& a : active)
            if (! a.ended && a.end < blockEnd)
            {
                buffer.add (juce::MidiMessage::noteOff (a.channel, a.pitch & 127, (juce::uint8) 0), sampleAt (a.end, n, bps));
                a.ended = true;
            }

        // The audio thread never waits for an edit. When the lock is taken, scheduledTo stays
        // behind and the next block catches up, its late notes landing on sample 0.
        if (song->lock.tryEnter())
        {
            // Gesture tails: later points of sounding notes, from the song as it is now.
            for (const auto& a : active)
            {
                if (a.track != 0 || scheduledTo > a.gestureEnd)
                    continue;
                if (const auto* note = song->findNote (a.clipId, a.noteId))
                    for (const auto& p : note->gestures)
                    {
                        const double at = a.start + p.time;
                        if (p.time > 0.0 && p.time < a.maxLength && at >= scheduledTo && at < blockEnd && at <= a.gestureEnd)
                            sendPoint (buffer, a.channel, p, sampleAt (at, n, bps));
                    }
            }

            const double ls = song->loopStart.load(), le = song->loopEnd.load();
            const bool looping = loop.load() && le > ls;
            // During the count-in scheduledTo lies before position, and starting at position keeps
            // the song silent until then.
            double p = followHost.load() ? scheduledTo : std::max (scheduledTo, position.load());
            while (p < blockEnd)
            {
                const double s = looping ? wrapIntoLoop (p, ls, le) : p;
                // Each pass ends at the loop's end. In a loop from 4 to 8, p = 7.9 runs to 8; then
                // p = 8 maps to s = 4 and may run to 12.
                double e = ! looping ? blockEnd : std::min (blockEnd, p < le ? le : p + (le - s));
                // Rounding could leave e at p, and the walk would never end without this.
                if (e <= p)
                    e = blockEnd;
                scheduleSegment (buffer, n, p, s, e, bps);
                p = e;
            }
            scheduledTo = blockEnd;
            songBeats = song->bars * 4.0;
            song->lock.exit();
        }

        // An ended note stays listed while its gesture tail lasts. The last entry fills the gap,
        // so i stays put to test it next.
        for (size_t i = 0; i < active.size();)
        {
            if (active[i].ended && active[i].gestureEnd < blockEnd)
            {
                active[i] = active.back();
                active.pop_back();
            }
            else
                ++i;
        }

        nextBlockStart = blockEnd;
        blockPosition = blockStart;

        // Only the own transport without a loop stops at the song's end; a host decides that for
        // itself.
        if (! followHost.load() && ! loop.load() && songBeats <= blockStart)
        {
            allNotesOff (buffer, n - 1);
            playing = false;
            running = false;
        }
    }

    playPreviews (buffer, n);
    batch.addTo (block);
    clockMs += n * 1000.0 / sr;

    if (! running)
        return position.load();
    if (followHost.load())
        return blockStart;
    return loop.load() ? wrapIntoLoop (blockStart, song->loopStart.load(), song->loopEnd.load()) : blockStart;
}

//==============================================================================
void Engine::preview (int pitch, int velocity) noexcept
{
    const int w = previewWrite.load (std::memory_order_relaxed);
    int room = previewRead.load (std::memory_order_acquire) - w;
    if (room <= 0)
        room += previewCapacity;
    if (room < 2)
        return;
    previewQueue[(size_t) w] = { juce::jlimit (0, 127, pitch), juce::jlimit (1, 127, velocity) };
    // The release store makes the filled slot visible before the index that announces it.
    previewWrite.store ((w + 1) % previewCapacity, std::memory_order_release);
}

void Engine::playPreviews (MidiBatch& buffer, int n) noexcept
{
    // Running auditions count down before new ones start. At 44100 Hz one gets 11025 samples,
    // counted from the following block; in blocks of 512, 273 remain after 21 blocks and the
    // note-off falls on sample 272 of the next.
    for (int ch = 2; ch <= 16; ++ch)
    {
        auto& c = channels[(size_t) ch];
        if (c.previewLeft <= 0)
            continue;
        const int old = c.previewLeft;
        c.previewLeft -= n;
        if (old <= n)
            buffer.add (juce::MidiMessage::noteOff (ch, c.previewPitch & 127, (juce::uint8) 0), std::max (old - 1, 0));
    }

    int r = previewRead.load (std::memory_order_relaxed);
    const int w = previewWrite.load (std::memory_order_acquire);
    for (; r != w; r = (r + 1) % previewCapacity)
    {
        const auto req = previewQueue[(size_t) r];
        // While stopped, beats stand still, so a time far ahead makes every channel without an
        // audition count as free.
        const int ch = allocate (blockRunning ? blockStart : 1e18);
        if (ch < 0)
            continue;
        buffer.add (juce::MidiMessage::noteOn (ch, req.pitch & 127, (juce::uint8) std::min (127, req.velocity)), 0);
        channels[(size_t) ch].previewLeft = (int) (sampleRate * 0.25);
        channels[(size_t) ch].previewPitch = req.pitch;
    }
    previewRead.store (r, std::memory_order_release);
}

void Engine::renderClick (juce::AudioBuffer<float>& out, int n) noexcept
{
    const double sr = sampleRate;
    int at = -1;
    if (blockRunning && blockEnd > blockStart)
    {
        // The beat that falls in this block's window [start, end), at most one.
        const double B = std::ceil (blockStart);
        if (B < blockEnd)
        {
            const double pos = position.load();
            // Beats before position belong to the count-in and click even with the metronome off.
            const bool countInBeat = ! followHost.load() && pos > B;
            if (countInBeat || metronome.load())
            {
                at = juce::jlimit (0, juce::jmax (0, n - 1), (int) ((B - blockStart) / (blockEnd - blockStart) * n));
                double beat = B;
                if (countInBeat)
                    beat = B - pos;
                else if (loop.load())
                    beat = wrapIntoLoop (B, song->loopStart.load(), song->loopEnd.load());
                // Every fourth beat is high. One bar of count-in numbers its beats -4, -3, -2, -1,
                // and -4 % 4 is 0, so the first is accented.
                const long number = std::lround (beat);
                clickStartFreq = number % 4 == 0 ? 1600.0 : 1000.0;
            }
        }
    }
    if (at < 0 && clickLeft <= 0)
        return;

    const int total = (int) (0.035 * sr);
    const int numCh = out.getNumChannels();
    for (int s = 0; s < n; ++s)
    {
        if (s == at)
        {
            clickLeft = total;
            clickPhase = 0.0;
            // The new pitch is taken over only here, so the tail of the previous click keeps its
            // own.
            clickFreq = clickStartFreq;
        }
        if (clickLeft <= 0)
        {
            // Silent with no click ahead, so the rest of the block needs no work.
            if (at < s)
                break;
            continue;
        }
        // r falls from 1 to 0 over 35 ms and is squared for a quick decay. clickLeft and
        // clickPhase carry a click across block borders.
        const double r = (double) clickLeft / (0.035 * sr);
        const float v = (float) (std::sin (clickPhase) * 0.35 * r * r);
        for (int c = 0; c < numCh; ++c)
            out.getWritePointer (c)[s] += v;
        clickPhase += juce::MathConstants<double>::twoPi * clickFreq / sr;
        --clickLeft;
    }
}

//==============================================================================
void Engine::record()
{
    if (recording.load())
    {
        recorder.finishRecording();
        return;
    }
    // Taken before the first note comes in, so one undo removes the whole take.
    song->checkpoint();
    recorder.recordClipId = -1;
    const bool runs = playing.load() || (followHost.load() && hostPlaying.load());
    // A running transport is joined without a count-in; when following a stopped host, recording
    // waits for it to start.
    if (runs || followHost.load())
    {
        recording = true;
        return;
    }
    if (loop.load() && position.load() >= song->loopEnd.load())
        position = song->loopStart.load();
    countIn = countInBars.load();
    recording = true;
    restart = true;
    // Set last: the audio thread acts on playing, and by then position, countIn and restart must
    // hold their new values.
    playing = true;
}

} // namespace Seq
