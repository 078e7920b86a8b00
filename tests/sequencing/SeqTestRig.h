/*
 * Runs a song engine one block at a time on the test's own thread and keeps what comes out,
 * stamped with absolute sample positions. A test adds clips and notes, starts the transport itself
 * or through a play head whose answers it changes between blocks, runs some blocks and then
 * searches the log. Position and log carry on from one run to the next. Edits take the song's
 * lock, and a second thread can hold that lock to show the engine a busy one.
 */
#pragma once
// A song engine driven block by block, with a fake host play head and a log of what it sends.
#include "sequencing/SeqEngine.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace seqtest
{
/** A host whose answers the test sets before each block. */
struct FakeHead final : juce::AudioPlayHead
{
    bool answers = true, playing = true;
    // Left empty, these stand for a host that reports its play state but no tempo or no position.
    juce::Optional<double> bpm, ppq;
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! answers) return {};
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        return info;
    }
};

/** Holds a lock from another thread (as the message thread does while it edits) until release(). */
class LockHolder
{
public:
    // A second thread is needed because a CriticalSection is re-entrant: held by the test's own
    // thread, it would not look busy to an engine run on that thread. The constructor returns once
    // the lock is really held.
    explicit LockHolder (juce::CriticalSection& lockToHold)
        : thread ([this, &lockToHold]
          {
              const juce::ScopedLock sl (lockToHold);
              std::unique_lock<std::mutex> g (m);
              held = true;
              cv.notify_all();
              // Waiting gives up m but not the song's lock, which stays held until this function
              // ends.
              cv.wait (g, [this] { return released; });
          })
    {
        std::unique_lock<std::mutex> g (m);
        cv.wait (g, [this] { return held; });
    }
    ~LockHolder() { release(); }
    // The join means the lock is free on return. A second call, such as the destructor's, finds
    // nothing to join.
    void release()
    {
        {
            std::lock_guard<std::mutex> g (m);
            released = true;
        }
        cv.notify_all();
        if (thread.joinable())
            thread.join();
    }

private:
    std::mutex m;
    std::condition_variable cv;
    bool held = false, released = false;
    // Declared last, so the mutex, condition and flags exist before the thread starts using them.
    std::thread thread;
};

struct Sent
{
    juce::int64 sample;
    juce::MidiMessage message;
};

struct Rig
{
    Seq::Song song;
    Seq::Engine engine { song };
    juce::MidiBuffer midi;
    std::vector<Sent> sent;
    juce::int64 pos = 0;
    int block = 512;
    double rate = 48000.0;   // at 120 BPM one beat is 24,000 samples
    juce::AudioPlayHead* head = nullptr;

    Rig() { midi.ensureSize (65536); sent.reserve (8192); }

    // Holds at 120 BPM and 48 kHz; it does not follow a change to rate or tempo.
    static constexpr double samplesPerBeat = 24000.0;

    Seq::Clip& clip (double start, double length)
    {
        const juce::ScopedLock sl (song.lock);
        return song.addClip (0, start, length);
    }
    // The returned reference lasts until the clip's note list next grows.
    Seq::Note& note (Seq::Clip& c, double start, double length, int pitch, std::vector<Seq::Expr> g = {})
    {
        const juce::ScopedLock sl (song.lock);
        Seq::Note n;
        n.start = start; n.length = length; n.pitch = pitch; n.velocity = 100; n.id = song.nextNoteId++;
        n.gestures = std::move (g);
        c.notes.push_back (std::move (n));
        song.reindex();
        return c.notes.back();
    }
    void play (double from)
    {
        engine.position = from;
        engine.countIn = 0;
        engine.restart = true;
        engine.playing = true;
    }
    /** Runs blocks; `input` events (absolute samples) are fed into the blocks they fall in. */
    void run (int blocks, const std::vector<Sent>& input = {})
    {
        for (int b = 0; b < blocks; ++b)
        {
            midi.clear();
            for (const auto& in : input)
                if (in.sample >= pos && in.sample < pos + block)
                    midi.addEvent (in.message, (int) (in.sample - pos));
            engine.processBlock (midi, block, rate, head);
            // The buffer carries input in and output out, so input the engine leaves in it is
            // logged too. An event at offset 240 of the block starting at 512 is logged as 752.
            for (const auto meta : midi)
                sent.push_back ({ pos + meta.samplePosition, meta.getMessage() });
            pos += block;
        }
    }
    /** Runs until the absolute sample is reached. */
    void runTo (juce::int64 sample) { while (pos < sample) run (1); }

    std::vector<Sent> noteOns() const
    {
        std::vector<Sent> out;
        for (const auto& s : sent)
            if (s.message.isNoteOn())
                out.push_back (s);
        return out;
    }
    // The pointer leads into the log, so it goes stale when sent is cleared or outgrows its
    // reserve.
    const Sent* firstNoteOn (int key) const
    {
        for (const auto& s : sent)
            if (s.message.isNoteOn() && s.message.getNoteNumber() == key)
                return &s;
        return nullptr;
    }
    const Sent* firstNoteOff (int key) const
    {
        for (const auto& s : sent)
            if (s.message.isNoteOff() && s.message.getNoteNumber() == key)
                return &s;
        return nullptr;
    }
};
} // namespace seqtest
