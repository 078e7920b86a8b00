// The live MIDI road from the inputs to the block: events from several input threads come out in
// the order each pushed them, a stall of many blocks loses nothing, note-offs survive a full queue,
// each event lands at its frame, and keys held from JACK MIDI are in doubt after a stall until
// what follows settles them, while keys held from the other inputs stay held.
#include "core/realtime/LiveMidiFeed.h"
#include "core/realtime/LiveMidiQueue.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <thread>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;
constexpr double period = block / rate;

struct Played
{
    int at;
    std::vector<juce::uint8> bytes;
};

std::vector<Played> contents (const juce::MidiBuffer& midi)
{
    std::vector<Played> out;
    for (const auto m : midi)
        out.push_back ({ m.samplePosition, std::vector<juce::uint8> (m.data, m.data + m.numBytes) });
    return out;
}

bool push (LiveMidiQueue& q, std::initializer_list<int> bytes, double time, bool lossy = false)
{
    std::uint8_t b[3] {};
    int n = 0;
    for (int v : bytes)
        b[n++] = (std::uint8_t) v;
    return q.push (b, n, time, lossy);
}

/** Plays one block starting at `start` and returns its events. */
std::vector<Played> blockAt (LiveMidiFeed& feed, juce::MidiBuffer& midi, double start)
{
    midi.clear();
    feed.fill (midi, start, block);
    return contents (midi);
}

/** The clock of the live stamps, in seconds. */
double stampNow() { return juce::Time::getMillisecondCounterHiRes() * 0.001; }

bool isOff (const Played& p) { return p.bytes.size() == 3 && (p.bytes[0] & 0xf0) == 0x80; }
} // namespace

TEST (LiveMidiQueue, TwoInputsThroughAStallOfHundredBlocksLoseNothingAndKeepTheirOrder)
{
    // Two input threads play dense controller streams (each event numbered in its bytes) while the
    // audio thread plays blocks, stops for 100 blocks' time, and goes on.
    auto queue = std::make_unique<LiveMidiQueue>();
    juce::MidiBuffer midi;
    LiveMidiFeed feed (*queue);
    feed.prepare (rate, midi);
    constexpr int perInput = 20000;
    std::atomic<int> started { 0 };
    auto input = [&] (int channel)
    {
        ++started;
        for (int i = 0; i < perInput; ++i)
        {
            ASSERT_TRUE (push (*queue, { 0xb0 | channel, (i >> 7) & 127, i & 127 }, stampNow()));
            if (i % 500 == 0)
                std::this_thread::yield();
        }
    };
    std::thread a (input, 0), b (input, 1);
    std::vector<int> next (2, 0);
    int blocks = 0, delivered = 0;
    bool stalled = false, inOrder = true;
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 60000.0;
    while (inOrder && delivered < 2 * perInput && juce::Time::getMillisecondCounterHiRes() < deadline)
    {
        if (! stalled && started.load() == 2 && blocks > 3)
        {
            // The stall: 100 blocks without a block.
            juce::Thread::sleep ((int) std::ceil (100 * period * 1000.0));
            stalled = true;
        }
        int last = 0;
        for (const auto& e : blockAt (feed, midi, stampNow()))
        {
            const int channel = e.bytes[0] & 0x0f, number = (e.bytes[1] << 7) | e.bytes[2];
            inOrder = inOrder && e.at >= last && e.at < block && number == next[(size_t) channel] % 16384;
            EXPECT_TRUE (inOrder) << "input " << channel << " lost or reordered event " << next[(size_t) channel] << " (at " << e.at << ")";
            if (! inOrder)
                break;
            last = e.at;
            ++next[(size_t) channel];
            ++delivered;
        }
        ++blocks;
        juce::Thread::sleep (1);
    }
    a.join();
    b.join();
    for (const auto& e : blockAt (feed, midi, stampNow()))
        next[(size_t) (e.bytes[0] & 0x0f)]++;
    EXPECT_TRUE (stalled);
    EXPECT_EQ (next[0], perInput);
    EXPECT_EQ (next[1], perInput);
    EXPECT_EQ (queue->refused(), 0);
}

TEST (LiveMidiQueue, AFullQueueStillKeepsEveryNoteOffAfterWhatCameBefore)
{
    auto queue = std::make_unique<LiveMidiQueue>();
    int accepted = 0;
    for (int i = 0; i < LiveMidiQueue::capacity; ++i)
        accepted += push (*queue, { 0xa0, i & 127, 10 }, 0.0) ? 1 : 0;
    EXPECT_EQ (accepted, LiveMidiQueue::capacity - LiveMidiQueue::offReserve) << "the room kept for note-offs was given away";
    // More note-offs than the kept room: every one is kept, and a note-on after them waits out.
    const int offs = LiveMidiQueue::offReserve + 3000;
    for (int i = 0; i < offs; ++i)
        EXPECT_TRUE (push (*queue, { i % 2 == 0 ? 0x80 | (i / 128 % 16) : 0x90 | (i / 128 % 16), i % 128, 0 }, 0.0));
    EXPECT_FALSE (push (*queue, { 0x90, 60, 100 }, 0.0));

    std::vector<bool> offSeen (16 * 128, false);
    int aftertouch = 0;
    bool anyOff = false, offBeforeAftertouch = false;
    {
        testsupport::ScopedAllocationCount allocations;
        for (int round = 0; round < 20; ++round)
            queue->drain ([&] (const LiveMidiQueue::Event& e)
                          {
                              if ((e.bytes[0] & 0xf0) == 0xa0)
                              {
                                  ++aftertouch;
                                  offBeforeAftertouch = offBeforeAftertouch || anyOff;
                              }
                              else if (LiveMidiQueue::isNoteOff (e.bytes, e.size))
                              {
                                  offSeen[(size_t) ((e.bytes[0] & 15) * 128 + e.bytes[1])] = true;
                                  anyOff = true;
                              }
                          },
                          8192, 1.0);
        EXPECT_EQ (allocations.count(), 0);
    }
    EXPECT_EQ (aftertouch, accepted);
    EXPECT_FALSE (offBeforeAftertouch) << "a kept note-off came before events queued ahead of it";
    for (int i = 0; i < offs; ++i)
        EXPECT_TRUE (offSeen[(size_t) ((i / 128 % 16) * 128 + i % 128)]) << "note-off lost: channel " << i / 128 % 16 + 1 << " key " << i % 128;
    // Drained, the queue takes notes again.
    EXPECT_TRUE (push (*queue, { 0x90, 60, 100 }, 0.0));
}

TEST (LiveMidiQueue, EachEventLandsAtItsFrameAndOlderOnesAtTheBlocksStartInOrder)
{
    auto queue = std::make_unique<LiveMidiQueue>();
    juce::MidiBuffer midi;
    LiveMidiFeed feed (*queue);
    feed.prepare (rate, midi);
    const double start = 100.0;
    blockAt (feed, midi, start - period);
    struct Case
    {
        double time;
        int at;
    };
    // Stamped by the previous period's frames (as the JACK device stamps its cycle's events): the
    // same frame; older than the block: its start; newer than its start: its end; an earlier stamp
    // pushed after a later one never lands before it.
    const std::vector<Case> cases { { start - (block - 0) / rate, 0 }, { start - (block - 17) / rate, 17 },
                                    { start - (block - 200) / rate, 200 }, { start - 1.0 / rate, 255 },
                                    { start + 0.5, 255 }, { start - 3.0, 255 }, { start - (block - 100) / rate, 255 } };
    for (const auto& c : cases)
        push (*queue, { 0xb0, 1, 0 }, c.time);
    const auto played = blockAt (feed, midi, start);
    ASSERT_EQ (played.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ (played[i].at, cases[i].at) << "case " << i;

    // After a stall, what waited lands at the start, in order.
    push (*queue, { 0x90, 60, 90 }, start + 0.1);
    push (*queue, { 0x80, 60, 0 }, start + 0.2);
    const auto late = blockAt (feed, midi, start + 1.0);
    ASSERT_EQ (late.size(), 2u);
    EXPECT_EQ (late[0].at, 0);
    EXPECT_EQ (late[1].at, 0);
    EXPECT_EQ (late[0].bytes[0], 0x90);
    EXPECT_TRUE (isOff (late[1]));
}

TEST (LiveMidiQueue, WhereJackLostEventsItsKeysAreInDoubtUntilWhatFollowsSettlesThem)
{
    auto queue = std::make_unique<LiveMidiQueue>();
    juce::MidiBuffer midi;
    LiveMidiFeed feed (*queue);
    feed.prepare (rate, midi);
    double t = 10.0;
    // From JACK MIDI: a chord on channel 1 with the pedal down, an MPE finger alone on channel 4,
    // a key alone on channel 5, and a key pressed and released before the stall; from an ALSA
    // input, a key on channel 2.
    for (int key : { 60, 64, 67 })
        push (*queue, { 0x90, key, 100 }, t - period / 2, true);
    push (*queue, { 0xb0, 64, 127 }, t - period / 2, true);
    push (*queue, { 0x91, 48, 100 }, t - period / 2, false);
    push (*queue, { 0x93, 50, 100 }, t - period / 2, true);
    push (*queue, { 0x94, 70, 100 }, t - period / 2, true);
    push (*queue, { 0x90, 72, 100 }, t - period / 2, true);
    push (*queue, { 0x80, 72, 0 }, t - period / 4, true);
    EXPECT_EQ (blockAt (feed, midi, t).size(), 9u);

    // A second of missed cycles: the device marks the loss. After it: a new press, the finger's
    // pressure, the key of channel 5 pressed again, and the late note-off of 67.
    t += 1.0;
    const double mark = t - period;
    queue->pushLoss (mark);
    push (*queue, { 0x90, 62, 80 }, t - period / 2, true);
    push (*queue, { 0xd3, 40 }, t - period / 2, true);
    push (*queue, { 0x94, 70, 90 }, t - period / 2, true);
    push (*queue, { 0x80, 67, 0 }, t - period / 4, true);
    std::vector<Played> played;
    std::vector<double> blockStarts;
    long allocated = 0;
    for (int round = 0; round < 40; ++round, t += period)
    {
        midi.clear();
        {
            testsupport::ScopedAllocationCount allocations;
            feed.fill (midi, t, block);
            allocated += allocations.count();
        }
        for (const auto& e : contents (midi))
        {
            played.push_back (e);
            blockStarts.push_back (t - period);
        }
    }
    EXPECT_EQ (allocated, 0);
    std::vector<int> released;
    bool pedalUp = false;
    double releasedAt = -1.0;
    for (size_t i = 0; i < played.size(); ++i)
    {
        const auto& e = played[i];
        const double when = blockStarts[i] + e.at / rate;
        if (isOff (e))
        {
            released.push_back (e.bytes[0] == 0x80 ? e.bytes[1] : 1000 + (e.bytes[0] & 15) * 100 + e.bytes[1]);
            if (e.bytes[1] == 60)
                releasedAt = when;
        }
        else if (e.bytes[0] == 0xb0 && e.bytes[1] == 64 && e.bytes[2] == 0)
        {
            pedalUp = true;
            EXPECT_NEAR (when, mark + LiveMidiFeed::doubtSeconds, 1.5 * period);
        }
    }
    // The key pressed again is released just before its new press, right after the mark; 67 by
    // its own note-off; the chord's other keys when their doubt ran out. The finger, the new
    // press and the ALSA key stay down.
    EXPECT_EQ (released, (std::vector<int> { 1470, 67, 60, 64 }));
    EXPECT_NEAR (releasedAt, mark + LiveMidiFeed::doubtSeconds, 1.5 * period);
    EXPECT_TRUE (pedalUp);
    ASSERT_GE (played.size(), 3u);
    EXPECT_EQ (played[2].bytes[0], 0x84) << "the release of the key pressed again comes before its press";
    EXPECT_EQ (played[3].bytes[0], 0x94);
    EXPECT_EQ (feed.losses(), 1);
    EXPECT_EQ (feed.releasedAfterLosses(), 3);
    // A mark that finds the room for other events full is still kept, after what was queued.
    for (int i = 0; i < LiveMidiQueue::capacity; ++i)
        push (*queue, { 0xb0, 1, 0 }, t);
    queue->pushLoss (t);
    t += period;
    int controllers = 0;
    released.clear();
    for (int round = 0; round < 40; ++round, t += period)
        for (const auto& e : blockAt (feed, midi, t))
            if (isOff (e))
            {
                EXPECT_EQ (controllers, LiveMidiQueue::capacity - LiveMidiQueue::offReserve) << "the release came before what was queued ahead of it";
                released.push_back (e.bytes[1]);
            }
            else
                ++controllers;
    // In doubt then: the keys pressed after the first loss (62, and 70 pressed again); the finger
    // on channel 4 too.
    std::sort (released.begin(), released.end());
    EXPECT_EQ (released, (std::vector<int> { 50, 62, 70 }));
    EXPECT_EQ (feed.losses(), 2);
}

TEST (LiveMidiQueue, AKeyPutInDoubtByALaterLossHasItsWholeTime)
{
    // A chord released in a first gap stays in doubt; a finger settled by its pressure after it
    // is put in doubt again by a second gap 80 ms later. The finger's next pressure comes 50 ms
    // after that: within its own time (a doubt counted from the first loss would cut it), and the
    // chord is released when its own time from the first loss runs out.
    auto queue = std::make_unique<LiveMidiQueue>();
    juce::MidiBuffer midi;
    LiveMidiFeed feed (*queue);
    feed.prepare (rate, midi);
    double t = 10.0;
    for (int key : { 60, 64 })
        push (*queue, { 0x92, key, 100 }, t - period / 2, true);
    push (*queue, { 0x91, 43, 100 }, t - period / 2, true);
    blockAt (feed, midi, t);
    std::vector<Played> played;
    std::vector<double> when;
    const double first = t + 0.2;
    const auto run = [&] (double until, const std::function<void (double)>& each)
    {
        for (; t < until; t += period)
        {
            each (t);
            for (const auto& e : blockAt (feed, midi, t))
            {
                played.push_back (e);
                when.push_back (t - period + e.at / rate);
            }
        }
    };
    run (first, [] (double) {});
    // The first gap, 4 periods; the finger's pressure a period after it.
    queue->pushLoss (first);
    t = first + 4 * period;
    push (*queue, { 0xd1, 64 }, t - period / 2, true);
    const double second = first + 4 * period + 0.08;
    run (second, [] (double) {});
    queue->pushLoss (second);
    t = second + 2 * period;
    run (second + 2 * period + 0.05, [] (double) {});
    push (*queue, { 0xd1, 65 }, t - period / 2, true);
    run (t + 0.5, [] (double) {});

    std::vector<int> released;
    for (size_t i = 0; i < played.size(); ++i)
        if (isOff (played[i]))
        {
            released.push_back (played[i].bytes[1]);
            // 0.1 s of the time events could come after the first gap (counted from the block
            // it is met in, 3 periods after it began), the second gap's one period left out.
            EXPECT_NEAR (when[i], first + 3 * period + LiveMidiFeed::doubtSeconds + period, 0.5 * period);
        }
    std::sort (released.begin(), released.end());
    EXPECT_EQ (released, (std::vector<int> { 60, 64 })) << "the finger must stay down";
    EXPECT_EQ (feed.losses(), 2);
}
