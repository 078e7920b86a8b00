// The BS EQ response graph inside its panel (456 x 160): the flat response, the axes, drag and
// Shift-drag maths with the panel's knobs following, the nearest band with ties to the lower one,
// and the grabbed band's look.
#include "modulation_gui/WidgetTestSupport.h"
#include "effects/FxSlotParams.h"
#include "ui/effects/beatslots/BsParamPanel.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace
{
struct BsEqGraphTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        slot.type.store (22 + BeatSlotsFx::Eq);
        BeatSlotsFx::applyDefaults (slot);
        panel = std::make_unique<BsParamPanel> (slot, [this] { ++changes; });
        window = std::make_unique<guitest::TestWindow> (*panel, panel->getWidth(), panel->getHeight());
        graph = panel->getGraph();
        ASSERT_NE (graph, nullptr);
        W = graph->getWidth();
        H = graph->getHeight();
    }
    void TearDown() override
    {
        window = nullptr;
        panel = nullptr;
    }

    /** Where band b is drawn. */
    juce::Point<float> point (int b) const
    {
        return { BsEqGraph::xOfFrequency (slot.bs[(size_t) (3 * b)].load(), W),
                 BsEqGraph::yOfGain (slot.bs[(size_t) (3 * b + 2)].load(), H) };
    }
    void drag (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods = {})
    {
        widgettest::glisser (*graph, from, to, mods);
        widgettest::relacher (*graph, to);
    }

    FxSlotParams slot;
    int changes = 0;
    std::unique_ptr<BsParamPanel> panel;
    std::unique_ptr<guitest::TestWindow> window;
    BsEqGraph* graph = nullptr;
    int W = 0, H = 0;
};
} // namespace

TEST_F (BsEqGraphTest, AllGainsAtTheMiddleGiveAFlatCurveOnTheZeroLine)
{
    ASSERT_EQ (W, 456);
    ASSERT_EQ (H, 160);
    // Defaults: every gain 0.5 (0 dB); LOW at 100 Hz, on the first grid line.
    float freqs[64], db[64], values[9];
    for (int i = 0; i < 9; ++i)
        values[i] = slot.bs[(size_t) i].load();
    for (int k = 0; k < 64; ++k)
        freqs[k] = (float) (20.0 * std::pow (800.0, k / 64.0));
    BeatSlotsFx::eqResponse (values, 48000.0, freqs, db, 64);
    for (int k = 0; k < 64; ++k)
        EXPECT_NEAR (db[k], 0.0f, 0.01f) << freqs[k];
    EXPECT_NEAR (20.0 * std::pow (800.0, (double) slot.bs[0].load()), 100.0, 0.01);
    EXPECT_EQ (std::round (point (0).x), std::round (W * 0.2407676f));

    // Nothing filled above or below the middle line; the curve is on it.
    const auto image = guitest::paint (*graph);
    for (int x : { 40, 180, 380, 440 })
    {
        for (int y : { 70, 76, 84, 90 })
            EXPECT_TRUE (guitest::near (image.getPixelAt (x, y), SynthUI::INSET, 3))
                << x << "," << y << " " << guitest::hex (image.getPixelAt (x, y));
        EXPECT_GT (image.getPixelAt (x, H / 2).getBrightness(), SynthUI::INSET.getBrightness() + 0.2f) << x;
    }

    // A boost fills between the curve and the middle line.
    slot.bs[5].store (1.0f);   // MID +20 dB
    const auto boosted = guitest::paint (*graph);
    EXPECT_FALSE (guitest::near (boosted.getPixelAt ((int) point (1).x + 30, H / 2 - 8), SynthUI::INSET, 3));
}

TEST_F (BsEqGraphTest, DragMovesFrequencyAndGainWithTheMouseAndTheKnobsFollow)
{
    const auto mid = point (1);
    const float freq0 = slot.bs[3].load(), q0 = slot.bs[4].load(), gain0 = slot.bs[5].load();

    // 40 px up is 12 dB of screen: 0.3 of the 40 dB range; W / 10 to the right is 0.1.
    drag (mid, mid + juce::Point<float> ((float) W / 10.0f, -40.0f));
    EXPECT_EQ (graph->grabbedBand(), 1);
    EXPECT_NEAR (slot.bs[3].load(), freq0 + 0.1f, 0.003f);
    EXPECT_NEAR (slot.bs[5].load(), gain0 + 0.3f, 0.003f);
    EXPECT_EQ (slot.bs[4].load(), q0);
    EXPECT_NEAR (panel->cell (3).knob.getValue(), slot.bs[3].load(), 0.0005);   // the knobs step by 0.001
    EXPECT_NEAR (panel->cell (5).knob.getValue(), slot.bs[5].load(), 0.0005);
    EXPECT_GE (changes, 1);

    // The full height up raises the gain by 1.2: clamped to 1. Far left clamps the frequency to 0.
    const auto now = point (1);
    drag (now, { -500.0f, now.y - (float) H });
    EXPECT_EQ (slot.bs[5].load(), 1.0f);
    EXPECT_EQ (slot.bs[3].load(), 0.0f);

    // Shift: only Q moves, by the same horizontal law; the point stays where it is.
    const auto before = point (1);
    const float gain1 = slot.bs[5].load(), freq1 = slot.bs[3].load();
    drag (before, before + juce::Point<float> ((float) W / 20.0f, -30.0f), juce::ModifierKeys::shiftModifier);
    EXPECT_NEAR (slot.bs[4].load(), q0 + 0.05f, 0.003f);
    EXPECT_EQ (slot.bs[5].load(), gain1);
    EXPECT_EQ (slot.bs[3].load(), freq1);
    EXPECT_NEAR (panel->cell (4).knob.getValue(), slot.bs[4].load(), 0.0005);
}

TEST_F (BsEqGraphTest, APressGrabsTheNearestBandAndTiesGoToTheLowerOne)
{
    // LOW at x 114, MID at x 228, same gain: x 171 is exactly between them.
    slot.bs[0].store (0.25f);
    slot.bs[3].store (0.5f);
    slot.bs[2].store (0.5f);
    slot.bs[5].store (0.5f);
    struct Case { juce::Point<float> at; int band; };
    const Case cases[] = { { { 171.0f, 80.0f }, 0 }, { { 172.0f, 80.0f }, 1 }, { { 170.0f, 20.0f }, 0 },
                           { { 450.0f, 5.0f }, 2 }, { { 0.0f, 159.0f }, 0 } };
    for (const auto& c : cases)
    {
        const float values[3] = { slot.bs[0].load(), slot.bs[3].load(), slot.bs[6].load() };
        widgettest::glisser (*graph, c.at, c.at);
        widgettest::relacher (*graph, c.at);
        EXPECT_EQ (graph->grabbedBand(), c.band) << c.at.x << "," << c.at.y;
        // A press alone moves nothing.
        EXPECT_EQ (slot.bs[0].load(), values[0]);
        EXPECT_EQ (slot.bs[3].load(), values[1]);
        EXPECT_EQ (slot.bs[6].load(), values[2]);
    }
}

TEST_F (BsEqGraphTest, TheGrabbedBandStaysWhiteUntilAnotherIsGrabbed)
{
    auto outlineTop = [this] (int b)
    {
        const auto image = guitest::paint (*graph);
        const auto p = point (b);
        // The brightest pixel of the outline's top edge.
        float best = 0.0f;
        for (int y = (int) p.y - 7; y <= (int) p.y - 3; ++y)
            best = juce::jmax (best, image.getPixelAt ((int) std::round (p.x), y).getBrightness());
        return best;
    };
    // Each band compared with itself at the same place, grabbed and not.
    drag (point (2), point (2) + juce::Point<float> (-20.0f, 10.0f));
    EXPECT_EQ (graph->grabbedBand(), 2);
    const float high = outlineTop (2), lowIdle = outlineTop (0);
    const auto low = point (0);
    widgettest::glisser (*graph, low, low);   // a press without a move: nothing moves
    widgettest::relacher (*graph, low);
    EXPECT_EQ (graph->grabbedBand(), 0);
    EXPECT_GT (high, outlineTop (2) + 0.1f) << "white while grabbed, after the drag ended";
    EXPECT_GT (outlineTop (0), lowIdle + 0.1f);
}
