// The takes panel's headless rules: moving a take in the LISTEN order, the length and summary
// texts, a slot's state word, and giving up a preview rendering that never comes.
#include "library/PreviewRenderWatch.h"
#include "library/TakeSlots.h"
#include <gtest/gtest.h>

namespace
{
juce::Array<int> list (std::initializer_list<int> v)
{
    juce::Array<int> a;
    for (int x : v)
        a.add (x);
    return a;
}
} // namespace

TEST (TakeSlots, PlaceListenSwapsReplacesAppendsOrKeeps)
{
    struct Case { juce::Array<int> players; int slot, position; juce::Array<int> expected; };
    const Case cases[] = {
        { list ({ 1, 0, 2 }), 2, 0, list ({ 2, 0, 1 }) },  // inside the list: swapped
        { list ({ 1, 0, 2 }), 4, 1, list ({ 1, 4, 2 }) },  // not listed: takes the place
        { list ({ 1, 0 }), 3, 2, list ({ 1, 0, 3 }) },     // past the end: appended
        { list ({ 1, 0 }), 1, 2, list ({ 1, 0 }) },        // already listed, past the end: unchanged
        { list ({}), 2, 0, list ({ 2 }) },
        { list ({ 1, 0, 2 }), 1, 0, list ({ 1, 0, 2 }) },  // already there
    };
    for (const auto& c : cases)
        EXPECT_EQ (TakeSlots::placeListen (c.players, c.slot, c.position), c.expected) << c.slot << " at " << c.position;
}

TEST (TakeSlots, LengthRoundsToWholeSecondsWithTwoDigits)
{
    const std::pair<double, const char*> cases[] = { { 0.0, "0:00" }, { 0.4, "0:00" }, { 0.99, "0:00" }, { 1.5, "0:02" },
                                                     { 59.4, "0:59" }, { 59.5, "1:00" }, { 75.4, "1:15" }, { 600.0, "10:00" } };
    for (auto [seconds, text] : cases)
        EXPECT_EQ (TakeSlots::lengthText (seconds), juce::String (text)) << seconds;
}

TEST (TakeSlots, SummaryCountsTakesListsListenAndSite)
{
    const auto dot = juce::String::fromUTF8 ("\xc2\xb7");
    EtatPrises takes;
    EXPECT_EQ (TakeSlots::summary (takes, {}), "0 takes  " + dot + "  site 1");
    takes.prises[3].hasNotes = true;
    takes.defaultTake = 3;
    EXPECT_EQ (TakeSlots::summary (takes, list ({ 3 })), "1 take  " + dot + "  LISTEN 4  " + dot + "  site 4");
    takes.prises[0].hasNotes = takes.prises[1].hasNotes = true;
    takes.defaultTake = 0;
    EXPECT_EQ (TakeSlots::summary (takes, list ({ 1, 0, 3 })),
               "3 takes  " + dot + "  LISTEN 2 " + dot + " 1 " + dot + " 4  " + dot + "  site 1");
}

TEST (TakeSlots, StateWordPrefersPlayingThenRendering)
{
    EXPECT_EQ (TakeSlots::stateWord (true, true, true, false), "playing");
    EXPECT_EQ (TakeSlots::stateWord (true, false, false, true), "rendering");
    EXPECT_EQ (TakeSlots::stateWord (true, true, false, false), "preview");
    EXPECT_EQ (TakeSlots::stateWord (false, true, false, false), "preview");
    EXPECT_EQ (TakeSlots::stateWord (true, false, false, false), "midi");
    EXPECT_EQ (TakeSlots::stateWord (false, false, false, false), "none");
}

TEST (PreviewRenderWatch, GivesUpAfterTwoMinutesAcrossTheCounterWrap)
{
    PreviewRenderWatch watch;
    const juce::uint32 start = 0xffffff00u;  // the millisecond counter wraps during the wait
    watch.begin (2, start);
    watch.begin (4, start + 60000);
    EXPECT_FALSE (watch.expire (start + PreviewRenderWatch::limitMs - 1));
    EXPECT_TRUE (watch.waiting (2));
    EXPECT_TRUE (watch.expire (start + PreviewRenderWatch::limitMs));
    EXPECT_FALSE (watch.waiting (2));
    EXPECT_TRUE (watch.waiting (4));
    watch.begin (4, start + 170000);  // asked again: the wait starts anew
    EXPECT_FALSE (watch.expire (start + 185000));
    watch.end (4);
    EXPECT_FALSE (watch.waiting (4));
}
