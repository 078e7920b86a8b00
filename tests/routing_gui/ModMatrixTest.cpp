// The modulation matrix page on a real processor: its layout numbers, the cells and slews written
// into the edited layer and re-read on a layer switch, the live source averages and the bars
// they draw, and the SAMPLER tab's band swapping the amp envelope for the matrix.
#include "support/EditorHarness.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SamplerSide.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/routing/ModMatrixEditor.h"
#include <gtest/gtest.h>
#include <optional>

namespace
{
// Builds the page without a window: the tests set its sliders, write the processor's state
// directly and read the bars from a painted image, so no display is needed.
struct ModMatrixFixture : ::testing::Test
{
    std::optional<OwnedProcessor> owned;
    std::unique_ptr<ModMatrixEditor> page;

    void SetUp() override
    {
        owned.emplace (ProcessorMode::privateRender);
        page = std::make_unique<ModMatrixEditor> (**owned);
        page->setSize (1200, 600);
    }

    // Makes a new view on each call. Its members refer to the processor's own state, so a
    // reference taken from a temporary one stays good and writes through it last.
    SamplerSide sampler() { return **owned; }

    void play (int channel, float timbre, float pressure, float bend, float velocity)
    {
        // Channels are given as 1 to 16 and stored from 0. The note set below marks the channel as
        // sounding; -1 would mark it free.
        auto& c = sampler().mpeChannels[(size_t) (channel - 1)];
        c.note = 60;
        c.cc74 = timbre;
        c.pressure = pressure;
        c.pitchbend = bend;
        c.velocity = velocity;
    }

    juce::Image picture()
    {
        juce::Image img (juce::Image::ARGB, page->getWidth(), page->getHeight(), true);
        juce::Graphics g (img);
        page->paint (g);
        return img;
    }

    /** The width of cell (s, d)'s bar, read from the painted track. */
    int barWidth (int s, int d)
    {
        const auto img = picture();
        const auto geo = ModMatrixEditor::geometry (page->getWidth(), page->getHeight());
        // Starts 3 pixels inside the column, on the fourth pixel line from the bottom of the
        // cell's row. For cell (1, 0) at 1200 by 600 this is x = 203 and y = 56 + 124 + 124 - 4 =
        // 300.
        const int x0 = geo.labelWidth + 3 + d * geo.columnWidth, y = 56 + s * geo.rowHeight + geo.rowHeight - 4;
        int w = 0;
        // Walks to the right while the pixel is bright. Red and blue are added so that the
        // positive and the negative bar colour both count, and the limit is the track's full
        // width.
        while (w < geo.columnWidth - 6 && img.getPixelAt (x0 + w, y).getRed() + img.getPixelAt (x0 + w, y).getBlue() > 150)
            ++w;
        return w;
    }
};
} // namespace

TEST (ModMatrixGeometry, LabelColumnRowsAndSliderPlaces)
{
    struct Case { int w, h, label, row, column; };
    // The label column is a sixth of the width but at least 90: 545 gives 90 and 546 gives 91.
    // Four rows share the height less 104, so 600 gives 124 and 104 gives 0. Four columns share
    // what the label leaves: (300 - 90) / 4 = 52.
    for (const auto& c : { Case { 545, 504, 90, 100, 113 }, Case { 546, 504, 91, 100, 113 }, Case { 1200, 600, 200, 124, 250 },
                           Case { 300, 104, 90, 0, 52 } })
    {
        const auto g = ModMatrixEditor::geometry (c.w, c.h);
        EXPECT_EQ (g.labelWidth, c.label) << c.w;
        EXPECT_EQ (g.rowHeight, c.row) << c.h;
        EXPECT_EQ (g.columnWidth, c.column) << c.w;
    }
    const auto g = ModMatrixEditor::geometry (1200, 600);
    // The source row comes first and the destination column second: (2, 1) is the third row down
    // and the second column across.
    EXPECT_EQ (g.cell (2, 1), juce::Rectangle<int> (200 + 250 + 6, 56 + 2 * 124 + 53, 238, 18));
    EXPECT_EQ (g.rise (3), juce::Rectangle<int> (200 + 750 + 6, 4 * 124 + 60, 238, 20));
    EXPECT_EQ (g.fall (0), juce::Rectangle<int> (206, 4 * 124 + 82, 238, 20));
}

TEST_F (ModMatrixFixture, CellsAndSlewsWriteTheEditedLayerAndFollowALayerSwitch)
{
    // Set before any control is moved, because the handlers write to the layer being edited at
    // that moment.
    sampler().editLayer = 2;
    page->cell (1, 3).setMinAndMaxValues (-0.5, 0.75, juce::sendNotificationSync);
    page->riseSlider (2).setValue (120.0, juce::sendNotificationSync);
    page->fallSlider (0).setValue (800.0, juce::sendNotificationSync);
    const auto& m = sampler().samplerLayers[2].modMatrix;
    EXPECT_FLOAT_EQ (m.min[1][3], -0.5f);
    EXPECT_FLOAT_EQ (m.max[1][3], 0.75f);
    EXPECT_FLOAT_EQ (m.slewRise[2], 120.0f);
    EXPECT_FLOAT_EQ (m.slewFall[0], 800.0f);
    EXPECT_FLOAT_EQ (sampler().samplerLayers[0].modMatrix.slewRise[2], 0.0f) << "only the edited layer is written";

    // Another layer: its own cells and slews, never the previous layer's.
    sampler().samplerLayers[0].modMatrix.max[0][0] = 0.3f;
    sampler().samplerLayers[0].modMatrix.slewFall[3] = 55.0f;
    sampler().editLayer = 0;
    // Must load the controls without writing back, or layer 2's values still shown in them would
    // land in layer 0.
    page->syncFromState();
    EXPECT_DOUBLE_EQ (page->cell (0, 0).getMaxValue(), 0.3);
    EXPECT_DOUBLE_EQ (page->cell (1, 3).getMinValue(), 0.0);
    EXPECT_DOUBLE_EQ (page->riseSlider (2).getValue(), 0.0);
    EXPECT_DOUBLE_EQ (page->fallSlider (3).getValue(), 55.0);

    // A double-click returns a slew to 0 ms and writes it.
    page->riseSlider (1).setValue (300.0, juce::sendNotificationSync);
    EXPECT_TRUE (page->riseSlider (1).isDoubleClickReturnEnabled());
    EXPECT_DOUBLE_EQ (page->riseSlider (1).getDoubleClickReturnValue(), 0.0);
    // Sends the return value the way a double-click would; the two checks above show that the
    // double-click is enabled and leads to 0.
    page->riseSlider (1).setValue (page->riseSlider (1).getDoubleClickReturnValue(), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (sampler().samplerLayers[0].modMatrix.slewRise[1], 0.0f);
    EXPECT_EQ (page->riseSlider (1).getTextFromValue (250.0), "250 ms");
}

TEST_F (ModMatrixFixture, LiveSourcesAverageTheSoundingMemberNotesAndMoveTheBars)
{
    auto live = page->liveSources();
    EXPECT_EQ (live, (std::array<float, 4> {})) << "no note: every meter empty";

    // Channel 1 is the zone's manager channel: never counted.
    play (1, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ (page->liveSources(), (std::array<float, 4> {}));
    play (2, 0.2f, 1.0f, 0.0f, 0.5f);
    play (5, 0.6f, 0.0f, -1.0f, 1.0f);
    // The order is timbre, pressure, bend, velocity, each averaged over channels 2 and 5: (0.2 +
    // 0.6) / 2 = 0.4 for timbre. The bends 0 and -1 become 0.5 and 0 before averaging, hence 0.25.
    live = page->liveSources();
    EXPECT_FLOAT_EQ (live[0], 0.4f);
    EXPECT_FLOAT_EQ (live[1], 0.5f);
    EXPECT_FLOAT_EQ (live[2], 0.25f) << "(bend + 1) / 2: no bend sits half-way";
    EXPECT_FLOAT_EQ (live[3], 0.75f);

    // The bar shows min + (max - min) x.
    const auto geo = ModMatrixEditor::geometry (page->getWidth(), page->getHeight());
    const int track = geo.columnWidth - 6;
    page->cell (1, 0).setMinAndMaxValues (0.0, 1.0, juce::sendNotificationSync);   // pressure 0.5: half
    page->cell (3, 2).setMinAndMaxValues (0.5, 0.5, juce::sendNotificationSync);   // equal values: fixed
    page->cell (0, 1).setMinAndMaxValues (-0.8, 0.0, juce::sendNotificationSync);  // negative: the other colour
    EXPECT_NEAR (barWidth (1, 0), track / 2, 1);
    EXPECT_NEAR (barWidth (3, 2), track / 2, 1);
    // Timbre stands at 0.4, so the value is -0.8 + 0.8 * 0.4 = -0.48. The bar shows its size: 0.48
    // of a 244 pixel track, about 117.
    EXPECT_NEAR (barWidth (0, 1), (int) (0.48f * (float) track), 1);
    EXPECT_EQ (barWidth (2, 3), 0) << "a cell at 0 draws no bar";

    for (int ch = 1; ch <= 16; ++ch)
        sampler().mpeChannels[(size_t) (ch - 1)].note = -1;
    EXPECT_EQ (barWidth (1, 0), 0) << "no note: the lower value alone, 0 here";
    // With both ends at 0.5 the source has no influence, so this bar stays when the notes end.
    EXPECT_NEAR (barWidth (3, 2), track / 2, 1);
}

TEST (ModMatrixBand, TheMatrixButtonSwapsTheBandAndTheBatchPageShowsIt)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;
    ASSERT_TRUE (h.editor->getPageOpener().open ("sampler/matrix"));
    guitest::runFor (30);
    // Only showing components are found: the matrix shows, the envelope editor does not.
    auto* matrix = h.find ("modMatrixPage");
    auto* button = dynamic_cast<juce::Button*> (h.find ("bandMatrixButton"));
    ASSERT_NE (matrix, nullptr);
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (h.find ("envelopeEditor"), nullptr);
    EXPECT_GE (matrix->getHeight(), 400) << "the matrix takes the page's height";
    EXPECT_TRUE (button->getToggleState());
    ASSERT_TRUE (guitest::click (*button)) << "the button sits over the header and takes the click";
    guitest::runFor (30);
    EXPECT_FALSE (matrix->isShowing());
    EXPECT_NE (h.find ("envelopeEditor"), nullptr);
    ASSERT_TRUE (h.editor->getPageOpener().open ("mixer"));
    guitest::runFor (30);
    // The envelope editor was showing when the page was left, so opening the mixer must not bring
    // the matrix back.
    EXPECT_FALSE (matrix->isShowing());
}
