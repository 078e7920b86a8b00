#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

/** The events a stage produces for one block, in whatever order it finds them, added to the
    block's MIDI in one pass.

    The result is exactly what giving each event to MidiBuffer::addEvent in turn would give (an
    event goes after the block's events of the same time and after the batch's earlier events of
    that time), but in time linear in the number of events: addEvent searches the buffer from its
    start on every call, so thousands of events at one instant cost the square of their number.
    The batch is sorted by counting its events per sample position, then merged with the block.

    Thread: construction and reserve on the message thread (they allocate); everything else on the
    audio thread, without allocation while the events fit the reserved room. */
class MidiBatch
{
public:
    /** Reserves room for 32 KB of events over blocks of up to 8192 samples. */
    MidiBatch();

    /** Room for `bytes` bytes of events (an event takes its length plus 6 bytes) and for blocks of
        up to `maxBlock` samples. Thread: message; allocates. */
    void reserve (int bytes, int maxBlock);

    /** Adds one event to the batch. Thread: audio. */
    void add (const juce::MidiMessage& message, int samplePosition) noexcept;
    void add (const juce::uint8* bytes, int numBytes, int samplePosition) noexcept;

    bool isEmpty() const noexcept { return events.isEmpty(); }

    /** Adds every event of the batch to `block` and empties the batch. The block's storage is
        exchanged with the batch's work buffer, so it must be reserved as the batch is.
        Thread: audio. */
    void addTo (juce::MidiBuffer& block) noexcept;

    /** Events moved (read or written) by the last addTo: a measure of its work for the tests. */
    int lastWork = 0;

private:
    juce::MidiBuffer events, sorted, merged;
    std::vector<int> offsets;   // per sample position of the block: where its events start in `sorted`
    int lowest = 0, highest = -1;
    bool inOrder = true;
};
