#include "core/realtime/LiveMidiQueue.h"

LiveMidiQueue::LiveMidiQueue() : cells (new Cell[(size_t) capacity])
{
    // Each cell's sequence says whose turn it is: equal to a write position, the cell is free for
    // that write; one past it, it holds that write's event for the reader.
    for (int i = 0; i < capacity; ++i)
        cells[(size_t) i].sequence.store ((std::uint64_t) i, std::memory_order_relaxed);
}

bool LiveMidiQueue::push (const std::uint8_t* data, int size, double time, bool lossy) noexcept
{
    if (data == nullptr || size <= 0 || size > 3)
        return false;
    Event e;
    e.time = time;
    e.size = (std::uint8_t) size;
    e.lossy = lossy;
    for (int i = 0; i < size; ++i)
        e.bytes[i] = data[i];
    const bool off = isNoteOff (data, size);
    if (! congested.load (std::memory_order_acquire) && place (e, off))
        return true;
    // No room, or earlier note-offs wait as pending keys (and what comes after waits behind them).
    if (off)
    {
        keepPendingOff (data);
        return true;
    }
    refusedCount.fetch_add (1, std::memory_order_relaxed);
    return false;
}

void LiveMidiQueue::pushLoss (double time) noexcept
{
    Event e;
    e.time = time;
    e.lossy = true;
    if (! congested.load (std::memory_order_acquire) && place (e, true))
        return;
    congested.store (true, std::memory_order_release);
    pendingLoss.store (true, std::memory_order_release);
}

bool LiveMidiQueue::place (const Event& e, bool kept) noexcept
{
    auto position = writePosition.load (std::memory_order_relaxed);
    for (;;)
    {
        // The last part of the room is for what is kept (note-offs, loss marks).
        const auto filled = position - readPosition.load (std::memory_order_acquire);
        if (! kept && filled >= (std::uint64_t) (capacity - offReserve))
            return false;
        auto& cell = cells[(size_t) (position & mask)];
        const auto sequence = cell.sequence.load (std::memory_order_acquire);
        const auto turn = (std::int64_t) (sequence - position);
        if (turn == 0)
        {
            if (writePosition.compare_exchange_weak (position, position + 1, std::memory_order_relaxed))
            {
                cell.event = e;
                cell.sequence.store (position + 1, std::memory_order_release);
                return true;
            }
        }
        else if (turn < 0)
            return false;   // full: the reader has not taken this cell's previous event yet
        else
            position = writePosition.load (std::memory_order_relaxed);
    }
}

void LiveMidiQueue::keepPendingOff (const std::uint8_t* data) noexcept
{
    const int index = (data[0] & 0x0f) * 128 + (data[1] & 127);
    congested.store (true, std::memory_order_release);
    pendingOffs[(size_t) (index / 64)].fetch_or ((std::uint64_t) 1 << (index % 64), std::memory_order_acq_rel);
}

bool LiveMidiQueue::pop (Event& out) noexcept
{
    const auto position = readPosition.load (std::memory_order_relaxed);
    auto& cell = cells[(size_t) (position & mask)];
    if (cell.sequence.load (std::memory_order_acquire) != position + 1)
        return false;
    out = cell.event;
    cell.sequence.store (position + (std::uint64_t) capacity, std::memory_order_release);
    readPosition.store (position + 1, std::memory_order_release);
    return true;
}

int LiveMidiQueue::size() const noexcept
{
    const auto w = writePosition.load (std::memory_order_acquire);
    const auto r = readPosition.load (std::memory_order_acquire);
    return w > r ? (int) juce::jmin<std::uint64_t> (w - r, (std::uint64_t) capacity) : 0;
}
