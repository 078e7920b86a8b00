// Adding a stage's events to the block in one pass gives what adding them one by one gives.
#include "core/midi/MidiAppend.h"
#include "core/midi/MidiBatch.h"
#include <gtest/gtest.h>

namespace
{
using Events = std::vector<std::pair<int, int>>;   // sample position, a value told apart in the bytes

void addTo (juce::MidiBuffer& b, int pos, int value)
{
    // Channel and controller value together carry the number: 300 becomes channel 3 with value 44,
    // 999 becomes channel 8 with value 103. Numbers up to 2047 stay distinct, so events that share
    // a position can still be told apart and their order checked.
    b.addEvent (juce::MidiMessage::controllerEvent (1 + value / 128 % 16, 20, value % 128), pos);
}

std::vector<std::vector<juce::uint8>> contents (const juce::MidiBuffer& b)
{
    std::vector<std::vector<juce::uint8>> out;
    for (const auto m : b)
    {
        std::vector<juce::uint8> e (m.data, m.data + m.numBytes);
        // The position is appended as its two low bytes, so 20000 (0x4E20) adds 0x20 then 0x4E.
        // Positions 65536 apart would compare equal.
        e.push_back ((juce::uint8) m.samplePosition);
        e.push_back ((juce::uint8) (m.samplePosition >> 8));
        out.push_back (e);
    }
    return out;
}
} // namespace

TEST (MidiBatch, AddsAsTheBufferWouldOneByOne)
{
    struct Case { const char* name; Events block, added; };
    Events burst, reversed;
    for (int i = 0; i < 300; ++i)
    {
        // 200 events fall on sample 0 and 100 on sample 40, interleaved, so the order of entry has
        // to survive within each instant.
        burst.push_back ({ i % 3 == 0 ? 40 : 0, i });
        reversed.push_back ({ 299 - i, i });
    }
    const Case cases[] = {
        { "empty block, in order", {}, { { 0, 1 }, { 0, 2 }, { 5, 3 } } },
        { "equal times after the block's", { { 0, 100 }, { 7, 101 } }, { { 7, 1 }, { 0, 2 }, { 7, 3 } } },
        { "a burst at two instants", { { 0, 500 }, { 40, 501 }, { 60, 502 } }, burst },
        { "reversed", { { 150, 700 } }, reversed },
        { "wider than a block", { { 3, 900 } }, { { 20000, 1 }, { 2, 2 }, { 3, 3 } } },
    };
    // One batch serves all the cases, so it has to be empty after each addTo or events would leak
    // into the next case.
    MidiBatch batch;
    batch.reserve (1 << 16, 512);
    for (const auto& c : cases)
    {
        juce::MidiBuffer expected, actual;
        for (const auto& [pos, v] : c.block)
        {
            addTo (expected, pos, v);
            addTo (actual, pos, v);
        }
        for (const auto& [pos, v] : c.added)
        {
            addTo (expected, pos, v);
            batch.add (juce::MidiMessage::controllerEvent (1 + v / 128 % 16, 20, v % 128), pos);
        }
        batch.addTo (actual);
        EXPECT_EQ (contents (actual), contents (expected)) << c.name;
        EXPECT_TRUE (batch.isEmpty()) << c.name;
    }
}

TEST (MidiBatch, RangeCopyAndSequenceFeedMatchTheBuffer)
{
    juce::MidiBuffer source;
    // Even events sit at 0, outside the copied range of 20 to 34. Odd ones sit at 30 to 34 and
    // land on 10 to 14 after the shift of -20.
    for (int i = 0; i < 200; ++i)
        addTo (source, i % 2 == 0 ? 0 : 30 + i % 5, i);
    for (const bool startsLater : { false, true })
    {
        juce::MidiBuffer expected, actual;
        // Sample 10 is also where the first copied events land, so the event already there must
        // stay ahead of them.
        if (startsLater)
            for (auto* b : { &expected, &actual })
                addTo (*b, 10, 999);
        expected.addEvents (source, 20, 15, -20);
        MidiAppend::addRange (actual, source, 20, 15, -20);
        EXPECT_EQ (contents (actual), contents (expected)) << startsLater;
    }

    juce::MidiMessageSequence seq;
    for (int i = 0; i < 50; ++i)
        seq.addEvent (juce::MidiMessage::controllerEvent (1, 20, i), i < 30 ? 0.0 : 0.001 * i);
    // The sequence keeps equal times in order of insertion, so this event lands at index 30,
    // inside the stretch that is read.
    seq.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);
    juce::MidiBuffer fed;
    int next = 0;
    MidiAppend::addBlockOfSequence (fed, seq, next, 0, 40, 1000.0);
    EXPECT_EQ (next, 41);   // the events before 0.04 s, the meta event read and skipped
    EXPECT_EQ (fed.getNumEvents(), 40);
}
