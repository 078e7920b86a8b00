/*
 * Drains timed live MIDI events into one audio block and releases keys and pedals whose release
 * may have been lost. Held keys and pedals that arrived flagged lossy are kept in bit sets; a loss
 * mark in the queue copies them into the doubt sets with an end time. A release, a sign that the
 * key is still down, or the end time clears the doubt. End times run on a clock that leaves out
 * lost stretches, so `lost` is added back before comparing them with event times.
 */
#include "core/realtime/LiveMidiFeed.h"
#include <cmath>

// A rate of zero or less becomes 44100, since fill divides by it. The room reserved is 10 bytes an
// event, taken here so that fill need not grow the buffer for them.
void LiveMidiFeed::prepare (double sampleRate, juce::MidiBuffer& midi)
{
    rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    // An event takes its stamp, its size and its bytes in the buffer.
    midi.ensureSize ((size_t) maxEventsPerBlock * (sizeof (juce::int32) + sizeof (juce::uint16) + 4));
}

void LiveMidiFeed::fill (juce::MidiBuffer& midi, double now, int samples) noexcept
{
    // An empty block has no position for an event, so the queue is left undrained.
    if (samples <= 0)
        return;
    int last = 0;
    // Counts back from the block's end, but never to before the last placed event, so queue order
    // holds even where stamps go backwards. At 48000 Hz with 256 samples, an event 2 ms before
    // `now` lands at 256 - 96 = 160, and one stamped `now` is held to 255.
    const auto placed = [&] (double time)
    {
        const auto back = (int) std::lround (juce::jlimit (-1.0e6, 1.0e6, (now - time) * rate));
        return juce::jlimit (last, samples - 1, samples - back);
    };
    // Keys left in doubt by a loss: released at the moment their time ran out (counted while
    // events could come), after what came before it.
    const auto endDoubt = [&] (double before)
    {
        // Each pass releases what has run out or, where those keys were settled meanwhile, just
        // finds a later nextDoubtEnd, so the loop ends.
        while (inDoubt && nextDoubtEnd + lost < before)
        {
            last = placed (nextDoubtEnd + lost);
            releaseDoubtful (midi, last, nextDoubtEnd);
        }
    };
    queue.drain ([&] (const LiveMidiQueue::Event& e)
                 {
                     if (e.size == 0)
                     {
                         // The mark stands where the lost cycles began; events come again from
                         // the block it is met in. The keys and pedals held then and not yet in
                         // doubt get their own time, which counts only while events could come.
                         endDoubt (e.time);
                         last = placed (e.time);
                         lossCount.fetch_add (1, std::memory_order_relaxed);
                         const double resumed = now - (double) samples / rate;
                         // `lostUntil` keeps overlapping losses from counting twice. With a block
                         // starting at 10.0, a first mark at 8.0 adds 2.0 and a second at 9.0 adds
                         // nothing; keys then end at 8.0 + doubtSeconds on the reduced clock,
                         // which is 10.0 + doubtSeconds in event time.
                         lost += juce::jmax (0.0, resumed - juce::jmax (e.time, lostUntil));
                         lostUntil = juce::jmax (lostUntil, resumed);
                         const double ends = resumed - lost + doubtSeconds;
                         bool added = false;
                         for (size_t c = 0; c < doubtKeys.size(); ++c)
                             for (size_t w = 0; w < 2; ++w)
                             {
                                 // Keys already in doubt keep their end time, though the growth of
                                 // `lost` still moves their release later.
                                 const auto fresh = lossyKeys[c][w] & ~doubtKeys[c][w];
                                 for (auto bits = fresh; bits != 0; bits &= bits - 1)
                                     keyDoubtEnds[c][w * 64 + (size_t) __builtin_ctzll (bits)] = ends;
                                 doubtKeys[c][w] |= fresh;
                                 added = added || fresh != 0;
                             }
                         const auto freshPedals = (std::uint16_t) (lossyPedals & ~doubtPedals);
                         for (size_t c = 0; c < 16; ++c)
                             if ((freshPedals >> c) & 1u)
                                 pedalDoubtEnds[c] = ends;
                         doubtPedals = (std::uint16_t) (doubtPedals | freshPedals);
                         if (added || freshPedals != 0)
                         {
                             nextDoubtEnd = inDoubt ? juce::jmin (nextDoubtEnd, ends) : ends;
                             inDoubt = true;
                         }
                         return;
                     }
                     endDoubt (e.time);
                     const int at = placed (e.time);
                     last = at;
                     // A key in doubt pressed again: its note-off was lost.
                     if ((e.bytes[0] & 0xf0) == 0x90 && e.size >= 3 && e.bytes[2] > 0 && inDoubt)
                     {
                         const int channel = e.bytes[0] & 0x0f, key = e.bytes[1] & 127;
                         auto& word = doubtKeys[(size_t) channel][(size_t) (key >> 6)];
                         if ((word >> (key & 63)) & 1u)
                         {
                             // Goes in ahead of the new note-on at the same sample, so the old
                             // note ends before the key sounds again.
                             const std::uint8_t off[3] { (std::uint8_t) (0x80 | channel), (std::uint8_t) key, 0 };
                             midi.addEvent (off, 3, at);
                             releasedCount.fetch_add (1, std::memory_order_relaxed);
                             word &= ~((std::uint64_t) 1 << (key & 63));
                         }
                     }
                     midi.addEvent (e.bytes, e.size, at);
                     follow (e);
                 },
                 maxEventsPerBlock, now);
    // Ends doubts that run out after the last drained event, or in a block without events.
    endDoubt (now);
}

// Clears only the doubt: the key stays in lossyKeys, so the next loss mark can put it in doubt
// again.
void LiveMidiFeed::settle (int channel, int key) noexcept
{
    doubtKeys[(size_t) channel][(size_t) (key >> 6)] &= ~((std::uint64_t) 1 << (key & 63));
}

void LiveMidiFeed::follow (const LiveMidiQueue::Event& e) noexcept
{
    const int status = e.bytes[0] & 0xf0, channel = e.bytes[0] & 0x0f;
    auto& keys = lossyKeys[(size_t) channel];
    const auto bit = [&] (int key) { return (std::uint64_t) 1 << (key & 63); };
    if (LiveMidiQueue::isNoteOff (e.bytes, e.size))
    {
        keys[(size_t) ((e.bytes[1] & 127) >> 6)] &= ~bit (e.bytes[1]);
        settle (channel, e.bytes[1] & 127);
    }
    else if (status == 0x90 && e.size >= 3 && e.lossy)
        keys[(size_t) ((e.bytes[1] & 127) >> 6)] |= bit (e.bytes[1]);
    else if (status == 0xa0 && e.size >= 3)
        settle (channel, e.bytes[1] & 127);
    else if ((status == 0xd0 || status == 0xe0 || (status == 0xb0 && e.size >= 3 && e.bytes[1] == 74)) && count (keys) == 1)
    {
        // The channel's one key (an MPE controller's finger): its expression shows it down.
        const int key = keys[0] != 0 ? __builtin_ctzll (keys[0]) : 64 + __builtin_ctzll (keys[1]);
        settle (channel, key);
    }
    if (status == 0xb0 && e.size >= 3)
    {
        const auto pedal = (std::uint16_t) (1u << channel);
        if (e.bytes[1] == 64)
        {
            // A value of 64 or more is pedal down. Up or down, a pedal message that arrives shows
            // the pedal's state, so its doubt ends.
            lossyPedals = e.lossy && e.bytes[2] >= 64 ? (std::uint16_t) (lossyPedals | pedal) : (std::uint16_t) (lossyPedals & ~pedal);
            doubtPedals = (std::uint16_t) (doubtPedals & ~pedal);
        }
        else if (e.bytes[1] == 120 || e.bytes[1] == 123)
        {
            keys = {};
            doubtKeys[(size_t) channel] = {};
        }
    }
}

// `until` is taken by value because the caller passes nextDoubtEnd, which is reset here and
// rebuilt as the earliest end time still ahead.
void LiveMidiFeed::releaseDoubtful (juce::MidiBuffer& midi, int at, double until) noexcept
{
    inDoubt = false;
    nextDoubtEnd = 1.0e300;
    const auto stillInDoubt = [this] (double ends)
    {
        inDoubt = true;
        nextDoubtEnd = juce::jmin (nextDoubtEnd, ends);
    };
    for (int channel = 0; channel < 16; ++channel)
    {
        auto& keys = doubtKeys[(size_t) channel];
        for (int word = 0; word < 2; ++word)
        {
            // Walks a copy of the word from its lowest set bit, so keys can be cleared on the way;
            // bit 5 of word 1 is key 69.
            for (auto bits = keys[(size_t) word]; bits != 0; bits &= bits - 1)
            {
                const int key = word * 64 + __builtin_ctzll (bits);
                const auto ends = keyDoubtEnds[(size_t) channel][(size_t) key];
                if (ends > until)
                {
                    stillInDoubt (ends);
                    continue;
                }
                const std::uint8_t off[3] { (std::uint8_t) (0x80 | channel), (std::uint8_t) key, 0 };
                midi.addEvent (off, 3, at);
                releasedCount.fetch_add (1, std::memory_order_relaxed);
                const auto bit = (std::uint64_t) 1 << (key & 63);
                keys[(size_t) word] &= ~bit;
                // The key now counts as up; left set, this bit would put it in doubt again at the
                // next loss.
                lossyKeys[(size_t) channel][(size_t) word] &= ~bit;
            }
        }
        const auto pedal = (std::uint16_t) (1u << channel);
        if ((doubtPedals & pedal) != 0)
        {
            if (pedalDoubtEnds[(size_t) channel] > until)
            {
                stillInDoubt (pedalDoubtEnds[(size_t) channel]);
                continue;
            }
            const std::uint8_t up[3] { (std::uint8_t) (0xb0 | channel), 64, 0 };
            midi.addEvent (up, 3, at);
            lossyPedals = (std::uint16_t) (lossyPedals & ~pedal);
            doubtPedals = (std::uint16_t) (doubtPedals & ~pedal);
        }
    }
}
