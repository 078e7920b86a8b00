#pragma once
#include "core/realtime/LiveMidiQueue.h"
#include <array>
#include <atomic>
#include <cstdint>

/** Turns the live MIDI queue into each block's events, on the audio thread:
    - an event is placed where it arrived, counted back from the block's start: one that arrived
      during the previous period lands as far into the block (so the inputs' timing is kept and a
      JACK event stamped at its frame lands on that frame); one older than the block (after a late
      or stalled block) lands at its first sample; the order is always the order of arrival;
    - where a lossy source (JACK MIDI) marks that it lost the events of the cycles the instrument
      missed, the keys held from that source are in doubt (their note-offs may have gone with those
      cycles, or the keys may still be down) and so are its sustain pedals. What comes after the
      mark settles them: a note-off releases a key as always; a new press of a key in doubt
      releases it first (its note-off was lost); a key's own pressure (poly aftertouch), or
      pressure, pitch bend or timbre (CC 74) on a channel where it is the only key held (an MPE
      controller's finger), shows it still down; a pedal's own controller settles the pedal. Each
      key and pedal put in doubt has `doubtSeconds` of its own from the loss that put it there,
      counted while events could come (the time of further losses is not counted): one still in
      doubt then is released (lifted) at that moment. A later loss puts the keys held then in
      doubt with a full time of their own (a finger settled since gets its whole time again);
      those still in doubt keep theirs. A mark stands where
      the lost cycles began. Keys held from the other inputs stay held: their events waited in the queue and
      come in order.
    A plain key held silently through a gap cannot be told from one released in it: JACK keeps a
    cycle's MIDI only in that cycle's port buffers, so the events of cycles the program missed
    are gone for every thread of it, MIDI has no message that asks a controller which keys are
    down, and such a key sends nothing until its note-off. It is released when its doubt ends
    (a note that hangs until pressed again is the worse fault); a press plays it again.
    Thread: audio, except `prepare` (message, before the audio starts) and the counters (any). */
class LiveMidiFeed
{
public:
    /** How long after a loss a key in doubt waits for a sign that it is still down. */
    static constexpr double doubtSeconds = 0.1;
    /** The most events one block takes from the queue; what is left comes in the next blocks. */
    static constexpr int maxEventsPerBlock = 8192;

    explicit LiveMidiFeed (LiveMidiQueue& queue) noexcept : queue (queue) {}

    /** Sizes `midi` for the largest block's events. Allocates. Thread: message. */
    void prepare (double sampleRate, juce::MidiBuffer& midi);

    /** Adds to `midi` the events of the block of `samples` samples that starts at `now` (seconds,
        the clock of the queue's stamps). Thread: audio. */
    void fill (juce::MidiBuffer& midi, double now, int samples) noexcept;

    /** Loss marks met, and keys released because of one (in doubt until the end, or pressed again),
        since the start. Thread: any. */
    std::int64_t losses() const noexcept { return lossCount.load (std::memory_order_relaxed); }
    std::int64_t releasedAfterLosses() const noexcept { return releasedCount.load (std::memory_order_relaxed); }

private:
    void follow (const LiveMidiQueue::Event&) noexcept;
    /** Releases the keys and lifts the pedals whose doubt ended by `until` (the clock of the time
        events could come), and finds the next end. */
    void releaseDoubtful (juce::MidiBuffer& midi, int at, double until) noexcept;
    /** A key of `channel` in doubt shows it is still down (or was released). */
    void settle (int channel, int key) noexcept;
    static int count (const std::array<std::uint64_t, 2>& keys) noexcept
    {
        return __builtin_popcountll (keys[0]) + __builtin_popcountll (keys[1]);
    }

    LiveMidiQueue& queue;
    double rate = 44100.0;
    /** Keys held from a lossy source, one bit per key of each channel; pedals down from one. */
    std::array<std::array<std::uint64_t, 2>, 16> lossyKeys {};
    std::uint16_t lossyPedals = 0;
    /** Of those, the keys and pedals in doubt, and when the doubt of each ends, on the clock of
        the time events could come (the queue's clock less the time lost in gaps). */
    std::array<std::array<std::uint64_t, 2>, 16> doubtKeys {};
    std::uint16_t doubtPedals = 0;
    std::array<std::array<double, 128>, 16> keyDoubtEnds {};
    std::array<double, 16> pedalDoubtEnds {};
    bool inDoubt = false;
    /** The first end of a doubt (on that clock); the time lost in gaps so far, and until when
        the last gap ran (the queue's clock). */
    double nextDoubtEnd = 0.0, lost = 0.0, lostUntil = -1.0e300;
    std::atomic<std::int64_t> lossCount { 0 }, releasedCount { 0 };
};
