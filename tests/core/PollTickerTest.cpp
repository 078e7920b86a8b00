// The shared poll ticker: periods by client, the rest / live / hurried rates, clients that leave
// inside a tick; and the deferred release of a preset switch's old objects.
#include "core/events/PollTicker.h"
#include "core/realtime/DeferredRelease.h"
#include <gtest/gtest.h>
#include <atomic>

namespace
{
// A client that counts its ticks and reports a change when told to. The during callback runs
// inside frameTick, which lets a test call leave() while the ticker is still busy with its
// clients.
struct Counting : PollTicker::Client
{
    int ticks = 0;
    bool changes = false;
    std::function<void()> during;
    bool frameTick() override
    {
        ++ticks;
        if (during)
            during();
        return changes;
    }
};

/** Counts its own destruction. */
struct Tracked
{
    explicit Tracked (std::atomic<int>& n) : freed (n) {}
    ~Tracked() { freed.fetch_add (1); }
    // The counter belongs to the test and must outlive every tracked object; it is atomic because
    // the last one is freed on the worker thread.
    std::atomic<int>& freed;
};
} // namespace

TEST (PollTicker, EachClientIsPolledAtItsOwnPeriodAndTheTickerGoesWithTheLast)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Counting fast, slow;
    PollTicker::join (fast, PollTicker::liveMs);
    PollTicker::join (slow, 200);
    auto* t = PollTicker::instance();
    ASSERT_NE (t, nullptr);
    // The time is passed into tick, so a second is simulated from here without sleeping.
    const juce::uint32 start = juce::Time::getMillisecondCounter();
    for (juce::uint32 ms = start + 33; ms <= start + 1000; ms += 33)   // 30 ticks over one second
        t->tick (ms);
    // 30 steps of 33 ms reach 990 ms. The 200 ms client comes due about five times, and how its
    // period falls on the steps decides the exact count, hence 4 to 6.
    EXPECT_EQ (fast.ticks, 30);
    EXPECT_GE (slow.ticks, 4);
    EXPECT_LE (slow.ticks, 6);
    PollTicker::leave (fast);
    EXPECT_FALSE (PollTicker::isJoined (fast));
    PollTicker::leave (slow);
    EXPECT_EQ (PollTicker::instance(), nullptr);
}

TEST (PollTicker, RestsWhenNothingChangesAndRunsLiveAfterAChangeOrWhileHurried)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Counting c;
    PollTicker::join (c, PollTicker::liveMs);
    auto* t = PollTicker::instance();
    // 100 ms past the settling time, so that joining no longer counts as recent activity.
    juce::uint32 now = juce::Time::getMillisecondCounter() + PollTicker::settleMs + 100;
    t->tick (now);
    EXPECT_EQ (t->currentPeriod(), PollTicker::restMs) << "nothing drew anything";
    c.changes = true;
    t->tick (now += 100);
    EXPECT_EQ (t->currentPeriod(), PollTicker::liveMs);
    c.changes = false;
    // This lands settleMs - 100 after the change, still live; the 200 added next makes it settleMs
    // + 100, which is past the end.
    t->tick (now += PollTicker::settleMs - 100);
    EXPECT_EQ (t->currentPeriod(), PollTicker::liveMs) << "still within the settling time";
    t->tick (now += 200);
    EXPECT_EQ (t->currentPeriod(), PollTicker::restMs);
    PollTicker::hurry();
    EXPECT_EQ (t->currentPeriod(), PollTicker::hurryMs);
    PollTicker::leave (c);
}

TEST (PollTicker, AClientMayLeaveOrEndTheTickerInsideItsTick)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Counting a, b;
    a.during = [&] { PollTicker::leave (a); };
    PollTicker::join (a, PollTicker::liveMs);
    PollTicker::join (b, PollTicker::liveMs);
    PollTicker::instance()->tick (juce::Time::getMillisecondCounter() + 1000);
    EXPECT_FALSE (PollTicker::isJoined (a));
    b.during = [&] { PollTicker::leave (b); };
    PollTicker::instance()->tick (juce::Time::getMillisecondCounter() + 2000);
    EXPECT_EQ (PollTicker::instance(), nullptr);
    // It left during its first tick, so the second round must not reach it.
    EXPECT_EQ (a.ticks, 1);
}

TEST (DeferredRelease, KeptObjectsWaitForTheWorkerInAHoldAndGoAtOnceOutsideOne)
{
    std::atomic<int> freed { 0 };
    DeferredRelease::keep (std::make_shared<Tracked> (freed));
    EXPECT_EQ (freed.load(), 1) << "no hold: freed at once";

    std::atomic<bool> faded { false };
    {
        DeferredRelease::Hold outer;
        DeferredRelease::keep (std::make_shared<Tracked> (freed));
        {
            DeferredRelease::Hold inner;
            DeferredRelease::keep (std::make_shared<Tracked> (freed));
        }
        EXPECT_EQ (freed.load(), 2) << "an inner hold's bin is freed when it ends";
        EXPECT_EQ (outer.size(), 1u);
        // The bin has to be taken before the hold ends, because a hold frees what is still in its
        // bin at the closing brace.
        DeferredRelease::freeOnWorker (outer.take(), [&] { return faded.load(); });
    }
    // Gives the worker time to free the object too early, should it ignore the condition.
    juce::Thread::sleep (30);
    EXPECT_EQ (freed.load(), 2) << "waits for the fade-in";
    // Set before the wait below, as the worker holds the object for as long as this is false.
    faded = true;
    DeferredRelease::waitForWorker();
    EXPECT_EQ (freed.load(), 3);
    EXPECT_FALSE (DeferredRelease::holding());
}
