// The sample waveform strip on its own in a 400 x 100 window: the peak outline and its columns,
// the loop region, crossfade and markers as drawn, and the marker drags with their limits.
#include "support/GuiTestSupport.h"
#include "PeerDrag.h"
#include "ui/sampler/SampleWaveform.h"
#include "ui/style/Palette.h"
#include <gtest/gtest.h>
#include <set>

namespace
{
struct Waveform : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        view.setSize (400, 100);
        window = std::make_unique<guitest::TestWindow> (view, 400, 100);
        guitest::runFor (30);
        ASSERT_EQ (view.getWidth(), 400);
        view.onLoopChanged = [this] (int s, int e) { reported = { s, e }; };
    }
    void TearDown() override { window = nullptr; }

    /** Shows `frames` frames of channel 0 from `value`; channel 1 holds full scale, never drawn. */
    void showSignal (int frames, const std::function<float (int)>& value)
    {
        juce::AudioBuffer<float> b (2, frames);
        for (int i = 0; i < frames; ++i)
        {
            b.setSample (0, i, value (i));
            b.setSample (1, i, 1.0f);
        }
        view.show (b);
    }
    void loop (int start, int end, int fade, bool on = true)
    {
        view.loopStart = start;
        view.loopEnd = end;
        view.crossfade = fade;
        view.loopOn = on;
        view.repaint();
    }

    SampleWaveform view;
    std::unique_ptr<guitest::TestWindow> window;
    std::pair<int, int> reported { -1, -1 };
};
} // namespace

TEST_F (Waveform, PeaksFollowTheWidthAndChannelZero)
{
    // 800 frames: a full-scale square, then silence.
    showSignal (800, [] (int i) { return i < 400 ? (i % 2 == 0 ? 1.0f : -1.0f) : 0.0f; });
    ASSERT_EQ (view.minPeaks.size(), 400u);
    EXPECT_EQ (view.maxPeaks[10], 1.0f);
    EXPECT_EQ (view.minPeaks[10], -1.0f);
    EXPECT_EQ (view.maxPeaks[300], 0.0f) << "channel 1 is never read";

    const auto img = guitest::paint (view);
    // Full scale reaches 4 px from the top and bottom; silence is one line on the centre.
    EXPECT_TRUE (guitest::near (img.getPixelAt (10, 4), SynthUI::ACCENT)) << guitest::hex (img.getPixelAt (10, 4));
    EXPECT_TRUE (guitest::near (img.getPixelAt (10, 95), SynthUI::ACCENT)) << guitest::hex (img.getPixelAt (10, 95));
    EXPECT_TRUE (guitest::near (img.getPixelAt (10, 2), SynthUI::INSET)) << guitest::hex (img.getPixelAt (10, 2));
    EXPECT_TRUE (guitest::near (img.getPixelAt (10, 97), SynthUI::INSET)) << guitest::hex (img.getPixelAt (10, 97));
    for (int y : { 48, 52 })
        EXPECT_TRUE (guitest::near (img.getPixelAt (300, y), SynthUI::INSET)) << y << " " << guitest::hex (img.getPixelAt (300, y));
    EXPECT_FALSE (guitest::near (img.getPixelAt (300, 50), SynthUI::INSET, 8));

    // Fewer frames than columns: every column covers at least one frame.
    showSignal (100, [] (int i) { return (float) (i + 1) / 100.0f; });
    ASSERT_EQ (view.maxPeaks.size(), 400u);
    std::set<int> framesShown;
    for (int j = 0; j < 400; ++j)
    {
        // Each column shows one whole frame (its value is (frame + 1) / 100), in order.
        const int frame = juce::roundToInt (view.maxPeaks[(size_t) j] * 100.0f) - 1;
        ASSERT_NEAR (view.maxPeaks[(size_t) j], (float) (frame + 1) / 100.0f, 1.0e-6f) << j;
        ASSERT_LE (std::abs (frame - j / 4), 1) << j;
        if (j > 0)
            ASSERT_GE (view.maxPeaks[(size_t) j], view.maxPeaks[(size_t) j - 1]) << j;
        framesShown.insert (frame);
    }
    EXPECT_EQ (framesShown.size(), 100u) << "every frame has a column";

    // A new width gives new columns; an empty view shows no peaks.
    view.setSize (200, 100);
    EXPECT_EQ (view.maxPeaks.size(), 200u);
    view.clear();
    EXPECT_TRUE (view.maxPeaks.empty());
    EXPECT_EQ (view.numFrames, 0);
}

TEST_F (Waveform, LoopRegionCrossfadeAndMarkersAsDrawn)
{
    showSignal (4000, [] (int) { return 0.0f; });
    // 10 frames a pixel: the loop spans x 100..300; a crossfade longer than half the loop is
    // drawn half the loop long (x 100..200).
    loop (1000, 3000, 5000);
    auto img = guitest::paint (view);
    const auto fade = img.getPixelAt (150, 80), loopOnly = img.getPixelAt (250, 80), outside = img.getPixelAt (350, 80);
    EXPECT_TRUE (guitest::near (outside, SynthUI::INSET)) << guitest::hex (outside);
    EXPECT_FALSE (guitest::near (loopOnly, outside, 0)) << "the loop region is tinted";
    EXPECT_FALSE (guitest::near (fade, loopOnly, 3)) << "the crossfade region is tinted over it";
    EXPECT_TRUE (guitest::near (img.getPixelAt (205, 80), loopOnly)) << guitest::hex (img.getPixelAt (205, 80));
    // The markers: line and flag in their colours.
    EXPECT_TRUE (guitest::near (img.getPixelAt (100, 60), juce::Colour (0xff4ade80))) << guitest::hex (img.getPixelAt (100, 60));
    EXPECT_TRUE (guitest::near (img.getPixelAt (300, 60), juce::Colour (0xfff72585))) << guitest::hex (img.getPixelAt (300, 60));
    EXPECT_TRUE (guitest::near (img.getPixelAt (96, 1), juce::Colour (0xff4ade80))) << guitest::hex (img.getPixelAt (96, 1));
    EXPECT_TRUE (guitest::near (img.getPixelAt (304, 1), juce::Colour (0xfff72585))) << guitest::hex (img.getPixelAt (304, 1));

    // Without a loop only the peaks show.
    loop (1000, 3000, 5000, false);
    img = guitest::paint (view);
    for (int x : { 100, 150, 250, 300 })
        EXPECT_TRUE (guitest::near (img.getPixelAt (x, 80), SynthUI::INSET)) << x << " " << guitest::hex (img.getPixelAt (x, 80));
}

TEST_F (Waveform, MarkerDragsStopAtTheirLimits)
{
    showSignal (4000, [] (int) { return 0.0f; });
    struct Case
    {
        const char* what;
        int start, end, pressX, toX, expectStart, expectEnd;
    };
    const Case cases[] = {
        { "both markers as near: the start is taken", 2000, 2040, 202, 150, 1500, 2040 },
        { "the end left of the start leaves one frame", 1000, 3000, 300, 50, 1000, 1001 },
        { "the start past the end stops one frame before it", 1000, 3000, 100, 350, 2999, 3000 },
        { "the end past the sample stops at its last frame", 1000, 3000, 300, 460, 1000, 4000 },
        { "away from both markers nothing moves", 1000, 3000, 200, 260, 1000, 3000 },
    };
    for (const auto& c : cases)
    {
        loop (c.start, c.end, 0);
        reported = { -1, -1 };
        samplertest::drag (view, { c.pressX, 50 }, { c.toX, 50 });
        EXPECT_EQ (view.loopStart, c.expectStart) << c.what;
        EXPECT_EQ (view.loopEnd, c.expectEnd) << c.what;
        if (c.expectStart != c.start || c.expectEnd != c.end)
            EXPECT_EQ (reported, std::make_pair (c.expectStart, c.expectEnd)) << c.what;
        EXPECT_EQ (view.dragMarker, -1) << "released";
    }

    // No loop: the markers cannot be taken.
    loop (1000, 3000, 0, false);
    reported = { -1, -1 };
    samplertest::drag (view, { 100, 50 }, { 150, 50 });
    EXPECT_EQ (view.loopStart, 1000);
    EXPECT_EQ (reported.first, -1);
}
