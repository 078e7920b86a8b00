/*
 * Gathers events through add, then lets addTo weave them into a block in one pass. While adding,
 * the batch records its lowest and highest position and whether the times ever stepped back, and
 * addTo chooses its path from these: no sort, a counting sort over sample positions, or one
 * addEvent per event when the positions span more than the offsets table holds. The sort and the
 * walk over raw bytes rely on the header layout given by headerBytes.
 */
#include "core/midi/MidiBatch.h"
#include "core/midi/MidiAppend.h"
#include <algorithm>
#include <cstring>

namespace
{
constexpr int headerBytes = 6;   // a 32-bit sample position and a 16-bit size before each event's bytes

int sizeAt (const juce::uint8* d) noexcept
{
    return juce::readUnaligned<juce::uint16> (d + 4) + headerBytes;
}

int positionAt (const juce::uint8* d) noexcept
{
    return juce::readUnaligned<juce::int32> (d);
}
} // namespace

MidiBatch::MidiBatch()
{
    reserve (32768, 8192);
}

void MidiBatch::reserve (int bytes, int maxBlock)
{
    for (auto* b : { &events, &sorted, &merged })
        b->ensureSize ((size_t) juce::jmax (0, bytes));
    if ((int) offsets.size() < maxBlock + 1)
        offsets.resize ((size_t) maxBlock + 1);
}

void MidiBatch::add (const juce::MidiMessage& message, int samplePosition) noexcept
{
    add (message.getRawData(), message.getRawDataSize(), samplePosition);
}

void MidiBatch::add (const juce::uint8* bytes, int numBytes, int samplePosition) noexcept
{
    if (numBytes <= 0 || numBytes > 0xffff)
        return;
    // The first event after a flush restarts the bounds and the order flag, which is why addTo can
    // empty the buffers without resetting them.
    if (events.isEmpty())
    {
        lowest = highest = samplePosition;
        inOrder = true;
    }
    else
    {
        // Equal times count as ordered: 10, 10, 12 keeps the flag, while 10, 12, 11 drops it until
        // the batch is empty again.
        inOrder = inOrder && samplePosition >= highest;
        lowest = std::min (lowest, samplePosition);
        highest = std::max (highest, samplePosition);
    }
    MidiAppend::add (events, samplePosition, bytes, numBytes);
}

void MidiBatch::addTo (juce::MidiBuffer& block) noexcept
{
    lastWork = 0;
    if (events.isEmpty())
        return;

    // The batch in time order, keeping the order of addition among equal times.
    const juce::MidiBuffer* ordered = &events;
    if (! inOrder)
    {
        // Widened to 64 bits before subtracting, so far-apart positions cannot overflow. Positions
        // -3 to 4 give a range of 8 slots.
        const auto range = (juce::int64) highest - lowest + 1;
        if (range > (juce::int64) offsets.size())
        {
            // Positions spread wider than any block: the buffer's own insertion keeps the result.
            for (const auto m : events)
                block.addEvent (m.data, m.numBytes, m.samplePosition);
            events.clear();
            return;
        }
        std::fill (offsets.begin(), offsets.begin() + (std::ptrdiff_t) range, 0);
        const auto* begin = events.data.begin();
        const auto* end = events.data.end();
        for (auto* d = begin; d < end; d += sizeAt (d))
            offsets[(size_t) (positionAt (d) - lowest)] += sizeAt (d);
        int at = 0;
        // Turns byte counts into start offsets. Counts of 9, 0 and 18 bytes become 0, 9 and 9,
        // with 27 bytes in total.
        for (juce::int64 i = 0; i < range; ++i)
        {
            const int bytes = offsets[(size_t) i];
            offsets[(size_t) i] = at;
            at += bytes;
        }
        sorted.data.resize (events.data.size());
        auto* out = sorted.data.begin();
        for (auto* d = begin; d < end; d += sizeAt (d))
        {
            auto& slot = offsets[(size_t) (positionAt (d) - lowest)];
            std::memcpy (out + slot, d, (size_t) sizeAt (d));
            // Moving the slot past the copied event puts the next one of the same time behind it,
            // which keeps the order of addition.
            slot += sizeAt (d);
            ++lastWork;
        }
        ordered = &sorted;
    }

    // Merged with the block: on equal times the block's events come first.
    merged.clear();
    auto a = block.cbegin(), aEnd = block.cend();
    auto b = ordered->cbegin(), bEnd = ordered->cend();
    while (a != aEnd || b != bEnd)
    {
        // The end checks come first so that neither iterator is read once its buffer is used up.
        const bool fromBlock = b == bEnd || (a != aEnd && (*a).samplePosition <= (*b).samplePosition);
        MidiAppend::add (merged, fromBlock ? *a : *b);
        if (fromBlock) ++a; else ++b;
        ++lastWork;
    }
    block.swapWith (merged);
    events.clear();
    sorted.clear();
}
