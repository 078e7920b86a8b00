#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

/** Carries the live MIDI inputs' events to the audio thread without a lock: any number of
    producers (the ALSA input thread, the JACK cycle) push, the audio thread alone takes them at the
    top of each block, in the order they were pushed. Its room holds a stall of many seconds of
    playing (65,536 events); nothing is dropped because a block came late.

    Should it ever fill, note-offs are still kept: the last part of the room takes note-offs only,
    and a note-off that finds even that full is kept as a pending key (one bit per channel and key)
    that the consumer plays after everything queued before it. Other events that find the queue
    full are counted in `refused()`.

    Each event carries the time it arrived (seconds, `juce::Time::getMillisecondCounterHiRes` /
    1000) and whether it came from a source that loses events in the cycles the instrument misses
    (JACK MIDI). Such a source marks where it lost events (`pushLoss`): the mark is an event of
    size 0, kept like a note-off. Messages longer than three bytes (SysEx) are not carried.

    The room is allocated once, by the constructor. Thread: any, as each function says. */
class LiveMidiQueue
{
public:
    static constexpr int capacity = 1 << 16;
    /** The part of the room kept for note-offs. */
    static constexpr int offReserve = 4096;

    struct Event
    {
        double time = 0.0;
        std::uint8_t bytes[3] {};
        std::uint8_t size = 0;
        /** From a source whose events of a missed cycle are lost. */
        bool lossy = false;
    };

    LiveMidiQueue();

    /** Adds one message that arrived at `time` (seconds); false when it was refused (longer than
        three bytes, empty, or no room). Never blocks, never allocates. Thread: any (producers). */
    bool push (const std::uint8_t* data, int size, double time, bool lossy) noexcept;
    bool push (const juce::MidiMessage& m, double time, bool lossy) noexcept
    {
        return push (m.getRawData(), m.getRawDataSize(), time, lossy);
    }
    /** Marks that a lossy source lost its events from `time` on (the start of the cycles it
        missed) until the events it pushes next; never refused. Thread: any (producers). */
    void pushLoss (double time) noexcept;

    /** Takes up to `maxEvents` events and hands each to `sink (const Event&)` in order, then, once
        the queue is empty, the pending note-offs (as events stamped `now`). Returns how many were
        handed. Thread: audio (the one consumer). */
    template <typename Sink>
    int drain (Sink&& sink, int maxEvents, double now) noexcept
    {
        int handed = 0;
        Event e;
        while (handed < maxEvents && pop (e))
        {
            sink (static_cast<const Event&> (e));
            ++handed;
        }
        if (handed >= maxEvents)
            return handed;
        // Empty: what was refused a place came after all of it.
        congested.store (false, std::memory_order_release);
        if (pendingLoss.exchange (false, std::memory_order_acq_rel))
        {
            Event loss;
            loss.time = now;
            loss.lossy = true;
            sink (static_cast<const Event&> (loss));
            ++handed;
        }
        for (int word = 0; word < pendingWords; ++word)
        {
            auto bits = pendingOffs[(size_t) word].exchange (0, std::memory_order_acq_rel);
            while (bits != 0)
            {
                const int bit = lowestBit (bits);
                bits &= bits - 1;
                const int index = word * 64 + bit;
                Event off;
                off.time = now;
                off.bytes[0] = (std::uint8_t) (0x80 | (index >> 7));
                off.bytes[1] = (std::uint8_t) (index & 127);
                off.size = 3;
                sink (static_cast<const Event&> (off));
                ++handed;
            }
        }
        return handed;
    }

    /** Events waiting (approximate while producers push). Thread: any. */
    int size() const noexcept;
    /** Events refused since the start (never a note-off). Thread: any. */
    std::int64_t refused() const noexcept { return refusedCount.load (std::memory_order_relaxed); }

    /** Whether the message is a note-off (0x8n, or 0x9n at velocity 0). Thread: any. */
    static bool isNoteOff (const std::uint8_t* data, int size) noexcept
    {
        return size >= 3 && ((data[0] & 0xf0) == 0x80 || ((data[0] & 0xf0) == 0x90 && data[2] == 0));
    }

private:
    struct Cell
    {
        std::atomic<std::uint64_t> sequence { 0 };
        Event event;
    };

    bool pop (Event& out) noexcept;
    bool place (const Event& e, bool kept) noexcept;
    void keepPendingOff (const std::uint8_t* data) noexcept;
    static int lowestBit (std::uint64_t bits) noexcept { return __builtin_ctzll (bits); }

    static constexpr std::uint64_t mask = (std::uint64_t) capacity - 1;
    static constexpr int pendingWords = 16 * 128 / 64;

    std::unique_ptr<Cell[]> cells;
    alignas (64) std::atomic<std::uint64_t> writePosition { 0 };
    alignas (64) std::atomic<std::uint64_t> readPosition { 0 };
    alignas (64) std::atomic<bool> congested { false }, pendingLoss { false };
    std::array<std::atomic<std::uint64_t>, pendingWords> pendingOffs {};
    std::atomic<std::int64_t> refusedCount { 0 };
};
