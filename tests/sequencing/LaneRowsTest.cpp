// Where clips sit in the track's lane: stacked rows for clips that sound at the same time.
#include "sequencing/LaneRows.h"
#include <gtest/gtest.h>

TEST (LaneRows, ClipsThatSoundTogetherStackAndTheOthersKeepTheWholeLane)
{
    using Row = Seq::LaneRows::Row;
    struct Span { double start, length; };
    struct Case { const char* what; std::vector<Span> clips; std::vector<Row> rows; };
    const Case cases[] = {
        { "no clips", {}, {} },
        { "side by side, touching", { { 0, 4 }, { 4, 4 } }, { { 0, 1 }, { 0, 1 } } },
        { "three parts from beat 0", { { 0, 16 }, { 0, 8 }, { 0, 12 } }, { { 0, 3 }, { 1, 3 }, { 2, 3 } } },
        { "a part entering later reuses the row that has ended", { { 0, 8 }, { 0, 4 }, { 4, 4 } },
          { { 0, 2 }, { 1, 2 }, { 1, 2 } } },
        { "a chain of overlaps is one group; a clip after it is alone", { { 0, 4 }, { 2, 4 }, { 5, 2 }, { 10, 2 } },
          { { 0, 2 }, { 1, 2 }, { 0, 2 }, { 0, 1 } } },
        { "rows are given by start, whatever the clip order", { { 8, 4 }, { 0, 12 } }, { { 1, 2 }, { 0, 2 } } },
    };
    Seq::LaneRows finder;   // one finder for every case: its kept buffers start afresh each call
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::vector<Seq::Clip> clips;
        for (auto [start, length] : c.clips)
        {
            Seq::Clip clip;
            clip.start = start;
            clip.length = length;
            clips.push_back (clip);
        }
        const auto& rows = finder.of (clips);
        ASSERT_EQ (rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_EQ (rows[i].row, c.rows[i].row) << "clip " << i;
            EXPECT_EQ (rows[i].rows, c.rows[i].rows) << "clip " << i;
        }
    }

    // Bands: stacked rows split the lane with a 2-pixel gap; a lone clip has all of it.
    EXPECT_EQ (Seq::LaneRows::band (48.0f, 100.0f, { 0, 1 }), juce::Range<float> (48.0f, 148.0f));
    EXPECT_EQ (Seq::LaneRows::band (48.0f, 100.0f, { 1, 2 }), juce::Range<float> (98.0f, 146.0f));
}

TEST (LaneRows, AMovedClipKeepsItsRowWhileTheRowIsFree)
{
    // Three imported parts stacked from beat 0; the third is dragged right past the others' starts.
    auto clip = [] (int id, double start, double length)
    {
        Seq::Clip c;
        c.id = id;
        c.start = start;
        c.length = length;
        return c;
    };
    std::vector<Seq::Clip> clips { clip (1, 0, 16), clip (2, 0, 16), clip (3, 0, 16) };
    Seq::LaneRows finder;
    EXPECT_EQ (finder.of (clips)[2].row, 2);
    for (double start : { 0.5, 2.0, 4.0, 8.0 })
    {
        clips[2].start = start;
        const auto& rows = finder.of (clips);
        EXPECT_EQ (rows[0].row, 0) << start;
        EXPECT_EQ (rows[1].row, 1) << start;
        EXPECT_EQ (rows[2].row, 2) << start;
        EXPECT_EQ (rows[2].rows, 3) << start;
    }
    // The first part dragged to start after the third: each keeps its row.
    clips[0].start = 10.0;
    const auto& rows = finder.of (clips);
    EXPECT_EQ (rows[0].row, 0);
    EXPECT_EQ (rows[2].row, 2);

    // A clip dragged clear of the others has the whole lane; a fresh finder stacks by start.
    clips[2].start = 40.0;
    EXPECT_EQ (finder.of (clips)[2].row, 0);
    EXPECT_EQ (finder.of (clips)[2].rows, 1);
    Seq::LaneRows fresh;
    clips = { clip (1, 4, 16), clip (2, 0, 16) };
    EXPECT_EQ (fresh.of (clips)[0].row, 1);
}
