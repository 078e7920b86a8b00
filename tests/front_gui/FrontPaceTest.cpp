// The front panel's polling pace: the ticks counted between polls of a ticker that slows down at
// rest, and which parts each count makes due.
#include "ui/front/FrontPace.h"
#include <gtest/gtest.h>

TEST (FrontPace, CountsTheTicksGoneByBetweenPollsWithinOneToThirtyTwo)
{
    struct Case { juce::uint32 ecart; int pas; };
    // After a first poll at t = 1000 (always one tick), each gap rounds to the nearest tick.
    const Case cases[] = { { 16, 1 }, { 0, 1 }, { 23, 1 }, { 24, 2 }, { 200, 13 }, { 512, 32 }, { 5000, 32 } };
    for (const auto& c : cases)
    {
        FrontPace pace;
        EXPECT_EQ (pace.elapsed (1000), 1);
        EXPECT_EQ (pace.elapsed (1000 + c.ecart), c.pas) << "gap " << c.ecart << " ms";
    }
    // The clock wrapping round between two polls still counts the real gap.
    FrontPace wrap;
    wrap.elapsed (0xffffffffu - 7);
    EXPECT_EQ (wrap.elapsed (24), 2);
}

TEST (FrontPace, EachPartIsDueOnceWhenItsTurnCameHoweverManyTicksPassAtOnce)
{
    // One tick at a time: notes every 2nd, the slow parts every 4th, the files every 32nd.
    FrontPace pace;
    for (int t = 1; t <= 64; ++t)
    {
        const auto tours = pace.advance (1);
        EXPECT_EQ (tours.notes, t % 2 == 0) << "tick " << t;
        EXPECT_EQ (tours.slow, t % 4 == 0) << "tick " << t;
        EXPECT_EQ (tours.fichiers, t % 32 == 0) << "tick " << t;
    }

    // A slow poll of many ticks runs each due part once, not once per tick missed.
    FrontPace slow;
    const auto a = slow.advance (3);
    EXPECT_TRUE (a.notes);
    EXPECT_FALSE (a.slow);
    const auto b = slow.advance (32);   // ticks 4..35: crosses 32 once
    EXPECT_TRUE (b.notes && b.slow && b.fichiers);
    const auto c = slow.advance (1);    // tick 36
    EXPECT_TRUE (c.notes && c.slow);
    EXPECT_FALSE (c.fichiers);
}
