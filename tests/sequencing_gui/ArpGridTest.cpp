// The note-sequence grid: pitch from y, lane painting by drag, double-click to 0, only
// modSeqSteps columns, no reaction when 52 px wide or narrower, the playhead only while the
// arpeggiator is on with keys held. Events go through the window's peer.
#include "modulation_gui/WidgetTestSupport.h"
#include "sequencing/ArpeggiatorEngine.h"
#include "ui/arp/ArpNotesSeqEditor.h"
#include "ui/style/Palette.h"

namespace
{
/** A grid of 52 + 16 x 40 = 692 x 290 (pitch area P = 200 from y 19, zero line at y 119). */
struct ArpGridTest : ::testing::Test
{
    static constexpr int width = 52 + 16 * 40, height = 290;

    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        window = std::make_unique<guitest::TestWindow> (grid, width, height);
    }
    void TearDown() override
    {
        window = nullptr;
        ArpLiveState::numHeld = 0;
        ArpLiveState::seqCell = 0;
    }

    /** Centre of column k (16 columns of 40 px) at height y. */
    static juce::Point<float> at (int k, float y) { return { 48.0f + 40.0f * (float) k + 20.0f, y }; }
    static float laneY (int lane) { return (float) height - 53.0f + 17.0f * (float) lane + 8.0f; }

    ArpData data;
    ArpNotesSeqEditor grid { data };
    std::unique_ptr<guitest::TestWindow> window;
};
} // namespace

TEST_F (ArpGridTest, PitchFollowsTheHeightInThePitchArea)
{
    // (119 - y) / 96 x 24, halves away from zero, clamped to +-24.
    const std::pair<float, int> cases[] = { { 119.0f, 0 }, { 115.0f, 1 }, { 116.9f, 1 }, { 117.1f, 0 }, { 121.1f, -1 },
                                            { 23.0f, 24 }, { 19.0f, 24 }, { 215.0f, -24 }, { 232.0f, -24 }, { 71.0f, 12 } };
    for (auto [y, want] : cases)
        EXPECT_EQ (grid.pitchAt (y), want) << "y " << y;

    widgettest::glisser (grid, at (2, 71.0f), at (2, 71.0f));
    widgettest::relacher (grid, at (2, 71.0f));
    EXPECT_EQ (data.stepPitch[2].get(), 12);
    EXPECT_EQ (grid.dragKind(), ArpNotesSeqEditor::dragPitch);

    // A pitch drag follows the mouse across columns, at any height.
    widgettest::glisser (grid, at (3, 119.0f), at (5, 400.0f));
    widgettest::relacher (grid, at (5, 400.0f));
    EXPECT_EQ (data.stepPitch[3].get(), 0);
    EXPECT_EQ (data.stepPitch[5].get(), -24);

    // The value row under the bars still reads as the lowest offsets.
    widgettest::glisser (grid, at (6, (float) height - 60.0f), at (6, (float) height - 60.0f));
    widgettest::relacher (grid, at (6, (float) height - 60.0f));
    EXPECT_EQ (data.stepPitch[6].get(), -24);

    // The step numbers and the gap above the lanes edit nothing, and a drag from there neither.
    for (float y : { 10.0f, (float) height - 54.0f })
    {
        widgettest::glisser (grid, at (7, y), at (7, 30.0f));
        widgettest::relacher (grid, at (7, 30.0f));
        EXPECT_EQ (data.stepPitch[7].get(), 0) << y;
        EXPECT_EQ (grid.dragKind(), ArpNotesSeqEditor::dragNone) << y;
    }
}

TEST_F (ArpGridTest, ALanePressPaintsTheFirstCellsNewValueAcrossTheDrag)
{
    struct Lane { int index; std::array<RelaxedValue<bool>, 32>* cells; int kind; };
    const Lane lanes[] = { { 0, &data.stepOn, ArpNotesSeqEditor::dragTrigger },
                           { 1, &data.stepAccent, ArpNotesSeqEditor::dragAccent },
                           { 2, &data.stepGlide, ArpNotesSeqEditor::dragTie } };
    for (const auto& lane : lanes)
    {
        auto& cells = *lane.cells;
        // Mixed values before: the first cell's flip decides for every crossed cell.
        for (int k = 0; k < 32; ++k)
            cells[(size_t) k] = k != 2 && k != 4;
        widgettest::glisser (grid, at (1, laneY (lane.index)), at (2, laneY (lane.index)));
        for (int k = 3; k <= 5; ++k)   // off the lane's height too: only the column counts
            widgettest::souris (grid, at (k, laneY (lane.index) + (k == 4 ? 40.0f : 0.0f)),
                                juce::ModifierKeys::leftButtonModifier);
        widgettest::relacher (grid, at (5, laneY (lane.index)));
        EXPECT_EQ (grid.dragKind(), lane.kind);
        for (int k = 1; k <= 5; ++k)
            EXPECT_FALSE (cells[(size_t) k].get()) << "lane " << lane.index << " step " << k;
        EXPECT_TRUE (cells[0].get()) << "lane " << lane.index;
        EXPECT_TRUE (cells[6].get()) << "lane " << lane.index;
    }
}

TEST_F (ArpGridTest, DoubleClickInThePitchAreaSetsZero)
{
    data.stepPitch[4] = 7;
    data.stepPitch[6] = -5;
    ComponentTree::cliquer (grid, at (4, 40.0f).toInt());
    ComponentTree::cliquer (grid, at (4, 40.0f).toInt());
    guitest::runFor (20);
    EXPECT_EQ (data.stepPitch[4].get(), 0);

    // Not in a lane: there a double click is two flips, the pitch is kept.
    ComponentTree::cliquer (grid, at (6, laneY (0)).toInt());
    ComponentTree::cliquer (grid, at (6, laneY (0)).toInt());
    guitest::runFor (20);
    EXPECT_EQ (data.stepPitch[6].get(), -5);
    EXPECT_TRUE (data.stepOn[6].get());
}

TEST_F (ArpGridTest, OnlyTheSequenceLengthIsDrawnAndEdited)
{
    data.modSeqSteps = 12;
    for (int k = 0; k < 32; ++k)
        data.stepOn[(size_t) k] = k < 12;
    // 12 columns over 640 px: column k centred at 48 + 640 / 12 (k + 0.5).
    const float cw = 640.0f / 12.0f;
    const auto image = guitest::paint (grid);
    for (int k = 0; k < 12; ++k)
    {
        const int x = (int) (48.0f + cw * ((float) k + 0.5f));
        EXPECT_TRUE (guitest::near (image.getPixelAt (x, (int) laneY (0)), DS::ACCENT, 8))
            << "column " << k << " " << guitest::hex (image.getPixelAt (x, (int) laneY (0)));
    }
    // The last column reaches the right margin: a press there edits step 12, never step 13.
    widgettest::glisser (grid, { (float) width - 5.0f, laneY (0) }, { (float) width - 5.0f, laneY (0) });
    widgettest::relacher (grid, { (float) width - 5.0f, laneY (0) });
    EXPECT_FALSE (data.stepOn[11].get());
    EXPECT_FALSE (data.stepOn[12].get()) << "untouched";
    for (int k = 13; k < 32; ++k)
        EXPECT_FALSE (data.stepOn[(size_t) k].get());
    EXPECT_EQ (grid.columnAt ((float) width - 3.5f), -1);
}

TEST_F (ArpGridTest, NarrowGridsIgnoreTheMouse)
{
    for (int w : { 52, 40 })
    {
        grid.setSize (w, height);
        EXPECT_EQ (grid.columnAt (48.0f), -1);
        widgettest::glisser (grid, { 49.0f, laneY (0) }, { 50.0f, 60.0f });
        widgettest::relacher (grid, { 50.0f, 60.0f });
        ComponentTree::cliquer (grid, { 49, 60 });
        ComponentTree::cliquer (grid, { 49, 60 });
        guitest::runFor (20);
        EXPECT_TRUE (data.stepOn[0].get()) << w;
        EXPECT_EQ (data.stepPitch[0].get(), 0) << w;
        EXPECT_FALSE (guitest::paint (grid).isNull());
    }
    grid.setSize (53, height);   // one pixel of step area for 16 columns
    EXPECT_EQ (grid.columnAt (48.0f), 0);
    EXPECT_EQ (grid.columnAt (48.9f), 14);
}

TEST_F (ArpGridTest, ThePlayheadShowsOnlyWhileOnWithKeysHeld)
{
    const int topY = 40;   // inside the pitch area, above every bar of a zero step
    auto highlighted = [&] (int k)
    {
        const auto image = guitest::paint (grid);
        return image.getPixelAt ((int) at (k, 0).x, topY) != image.getPixelAt ((int) at (k + 1, 0).x, topY);
    };
    auto numberColour = [&] (int k)
    {
        // The brightest pixel of the step number's cell.
        const auto image = guitest::paint (grid);
        float best = 0.0f;
        for (int y = 3; y < 16; ++y)
            for (int x = (int) at (k, 0).x - 8; x < (int) at (k, 0).x + 8; ++x)
                best = juce::jmax (best, image.getPixelAt (x, y).getBrightness());
        return best;
    };

    struct Case { bool enabled; int held; int cell; int shown; };
    const Case cases[] = { { false, 2, 3, -1 }, { true, 0, 3, -1 }, { true, 2, 3, 3 }, { true, 1, 15, 15 },
                           { true, 1, 16, -1 }, { true, 1, -1, -1 } };
    for (const auto& c : cases)
    {
        data.enabled = c.enabled;
        ArpLiveState::numHeld = c.held;
        ArpLiveState::seqCell = c.cell;
        grid.poll();
        EXPECT_EQ (grid.playingColumn(), c.shown) << c.enabled << " " << c.held << " " << c.cell;
        if (c.shown >= 0 && c.shown < 15)
            EXPECT_TRUE (highlighted (c.shown));
    }
    data.enabled = false;
    grid.poll();
    for (int k = 0; k < 15; ++k)
        EXPECT_FALSE (highlighted (k)) << k;
    // Step numbers all in TEXT_LO while nothing plays; the playing one in TEXT_HI.
    const float lo3 = numberColour (3), lo4 = numberColour (4);
    data.enabled = true;
    ArpLiveState::numHeld = 1;
    ArpLiveState::seqCell = 3;
    grid.poll();
    EXPECT_GT (numberColour (3), lo3 + 0.1f);
    EXPECT_NEAR (numberColour (4), lo4, 0.01f);
}

TEST_F (ArpGridTest, ThePollRunsOnlyWhileShowing)
{
    EXPECT_TRUE (grid.isPolling()) << "showing: the poll runs";
    data.enabled = true;
    ArpLiveState::numHeld = 1;
    ArpLiveState::seqCell = 2;
    guitest::runFor (120);
    EXPECT_EQ (grid.playingColumn(), 2);
    grid.setVisible (false);
    EXPECT_FALSE (grid.isPolling()) << "hidden: idle";
    grid.setVisible (true);
    EXPECT_TRUE (grid.isPolling());
}
