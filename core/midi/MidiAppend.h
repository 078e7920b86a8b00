#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstring>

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
} // namespace MidiAppend
