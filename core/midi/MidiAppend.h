#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstring>
#include <limits>

/** Appending to a MidiBuffer whose events are produced in time order. MidiBuffer::addEvent looks
    for its place from the start of the buffer on every call; a stage that writes its events in
    order (a merge, a copy with insertions) appends them in one pass instead. The caller keeps the
    order: an event appended here must not lie before the buffer's last one.
    Nothing allocates while the buffer's reserved size (ensureSize) is enough. Thread: any. */
namespace MidiAppend
{
/** Appends one message of 1..3 bytes (or any message whose bytes are given) at samplePosition. */
inline void add (juce::MidiBuffer& buffer, int samplePosition, const juce::uint8* bytes, int numBytes) noexcept
{
    if (numBytes <= 0 || numBytes > 0xffff)
        return;
    // The buffer's own layout (JUCE 7): a 32-bit sample position, a 16-bit size, then the bytes.
    juce::uint8 header[6];
    const juce::int32 position = samplePosition;
    const juce::uint16 size = (juce::uint16) numBytes;
    std::memcpy (header, &position, sizeof (position));
    std::memcpy (header + 4, &size, sizeof (size));
    buffer.data.addArray (static_cast<const juce::uint8*> (header), 6);
    buffer.data.addArray (bytes, numBytes);
}

/** A channel message of three bytes. */
inline void add3 (juce::MidiBuffer& buffer, int samplePosition, int status, int d1, int d2) noexcept
{
    const juce::uint8 b[3] { (juce::uint8) status, (juce::uint8) d1, (juce::uint8) d2 };
    add (buffer, samplePosition, b, 3);
}

/** A channel message of two bytes (channel pressure, program change). */
inline void add2 (juce::MidiBuffer& buffer, int samplePosition, int status, int d1) noexcept
{
    const juce::uint8 b[2] { (juce::uint8) status, (juce::uint8) d1 };
    add (buffer, samplePosition, b, 2);
}

/** Appends an event read from another buffer. */
inline void add (juce::MidiBuffer& buffer, const juce::MidiMessageMetadata& m) noexcept
{
    add (buffer, m.samplePosition, m.data, m.numBytes);
}
/** Adds one event as MidiBuffer::addEvent would, where `last` is the time of the buffer's last
    event (kept up to date here): appended when it is no earlier, inserted in its place otherwise. */
inline void addAfter (juce::MidiBuffer& buffer, int& last, int samplePosition, const juce::uint8* bytes, int numBytes) noexcept
{
    if (samplePosition >= last)
    {
        add (buffer, samplePosition, bytes, numBytes);
        last = samplePosition;
    }
    else
    {
        buffer.addEvent (bytes, numBytes, samplePosition);
    }
}

/** MidiBuffer::addEvents in one pass: the events of `source` from startSample for numSamples
    samples (all of them when numSamples is negative), shifted by sampleDelta. Each is appended
    while it is no earlier than the buffer's last event, which is the case whenever `buffer` is
    empty or ends before them; an earlier one is inserted in its place as addEvents would. */
inline void addRange (juce::MidiBuffer& buffer, const juce::MidiBuffer& source, int startSample, int numSamples,
                      int sampleDelta) noexcept
{
    int last = buffer.isEmpty() ? std::numeric_limits<int>::min() : buffer.getLastEventTime();
    for (auto i = source.findNextSamplePosition (startSample); i != source.cend(); ++i)
    {
        const auto m = *i;
        if (numSamples >= 0 && m.samplePosition >= startSample + numSamples)
            break;
        addAfter (buffer, last, m.samplePosition + sampleDelta, m.data, m.numBytes);
    }
}
/** The events of a sequence timed in seconds that fall in one block, from index `next` on, added
    to the block at their samples (clamped into the block) and `next` moved past them; meta events
    are skipped. The sequence is in time order, so each event is appended. */
inline void addBlockOfSequence (juce::MidiBuffer& block, const juce::MidiMessageSequence& sequence, int& next,
                                juce::int64 blockStartSample, int numSamples, double sampleRate) noexcept
{
    const double blockEnd = (double) (blockStartSample + numSamples) / sampleRate;
    int last = block.isEmpty() ? std::numeric_limits<int>::min() : block.getLastEventTime();
    for (; next < sequence.getNumEvents() && sequence.getEventPointer (next)->message.getTimeStamp() < blockEnd; ++next)
    {
        const auto& m = sequence.getEventPointer (next)->message;
        if (m.isMetaEvent())
            continue;
        const int position = juce::jlimit (0, numSamples - 1,
                                           (int) (m.getTimeStamp() * sampleRate - (double) blockStartSample));
        addAfter (block, last, position, m.getRawData(), m.getRawDataSize());
    }
}
} // namespace MidiAppend
