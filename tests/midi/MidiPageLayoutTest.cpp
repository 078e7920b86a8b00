// Where the MIDI page puts its children: the title's width by page width, the folded rail, the
// piano roll's share of the content height, LOOP and SYNC centred on their slots.
#include "ui/midi/MidiPageLayout.h"
#include <gtest/gtest.h>

TEST (MidiPageLayout, TitleWidthFollowsThePageWidth)
{
    // The width follows w - 1048, held inside 0 to 200: 1200 gives 152, 1248 gives 200, 900 gives
    // 0. At 1078 there are 30 pixels left, and the title is hidden although its width is not 0.
    for (auto [w, title, shown] : { std::tuple { 900, 0, false }, { 1200, 152, true }, { 1248, 200, true }, { 1600, 200, true }, { 1078, 30, false } })
    {
        const auto l = MidiPageLayout::compute (w, 700, false, false);
        EXPECT_EQ (l.title.getWidth(), title) << w;
        EXPECT_EQ (l.titleShown, shown) << w;
        EXPECT_EQ (l.save.getRight(), w - 10) << w;
        EXPECT_EQ (l.loop.getWidth(), 56);
        EXPECT_EQ (l.sync.getHeight(), 40);
    }
}

TEST (MidiPageLayout, FoldedRailAndPianoRollShare)
{
    const auto folded = MidiPageLayout::compute (1200, 800, true, false);
    EXPECT_EQ (folded.rail.getWidth(), 22);
    EXPECT_TRUE (folded.takes.isEmpty());
    // Left margin 4, the folded rail's 22 and a gap of 4 put the arrangement at 30.
    EXPECT_EQ (folded.arrangement.getX(), 4 + 22 + 4);
    const auto open = MidiPageLayout::compute (1200, 800, false, false);
    EXPECT_TRUE (open.rail.isEmpty());
    EXPECT_EQ (open.takes.getWidth(), 252);
    EXPECT_EQ (open.takes.getHeight(), 248);
    EXPECT_EQ (open.library.getY(), open.takes.getBottom() + 6);

    // Content height = h - 48 - 26 - 8.
    for (auto [content, roll] : { std::pair { 700, 420 }, { 500, 300 }, { 250, 250 } })
    {
        // Adding 82 undoes the 48 + 26 + 8 that the layout takes off, so content is the height
        // left to share. The roll gets 60 percent of 700 and of 500; of 250 that would be 150, but
        // there it takes the whole height and the arrangement gets 0.
        const auto l = MidiPageLayout::compute (1200, content + 82, false, true);
        EXPECT_EQ (l.pianoRoll.getHeight(), roll) << content;
        EXPECT_EQ (l.arrangement.getHeight(), content - roll) << content;
        EXPECT_EQ (l.pianoRoll.getBottom(), l.status.getY() - 4);
    }
}

TEST (MidiPageLayout, TinyPagesGiveNoNegativeSizes)
{
    // A height of 60 is less than the 82 pixels of fixed parts, so a plain subtraction would give
    // -22.
    for (auto [w, h] : { std::pair { 0, 0 }, { 10, 10 }, { 300, 60 } })
    {
        const auto l = MidiPageLayout::compute (w, h, false, true);
        for (const auto& r : { l.title, l.save, l.undo, l.status, l.takes, l.library, l.arrangement, l.pianoRoll })
        {
            EXPECT_GE (r.getWidth(), 0);
            EXPECT_GE (r.getHeight(), 0);
        }
    }
}
