// The ZONES tab in the editor's real window: range bars pressed and dragged through the peer (the
// nearer handle, the clamps, the far end), the layout numbers, and the layer range atomics
// following; the batch run's click and tree dump.
#include "instrument/MixerValues.h"
#include "support/EditorHarness.h"
#include "support/TestSupport.h"
#include "PeerDrag.h"
#include "PageTabs.h"
#include "ui/zones/LayerZoneEditor.h"
#include "ui/zones/RangeBar.h"
#include <gtest/gtest.h>

namespace
{
struct ZonesPage : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        h = std::make_unique<guitest::EditorHarness>();
        h->editor->switchTab (samplertest::tabOf ("zones"));
        page = guitest::child<LayerZoneEditor> (*h->editor, "zonesPage");
        ASSERT_NE (page, nullptr);
        ASSERT_TRUE (guitest::runUntil ([this] { return page->isShowing(); }));
    }

    /** The bar's x for value v, as the bar places its handles. */
    static int xOf (RangeBar& bar, int v) { return juce::roundToInt (RangeBar::positionOf (v, (float) bar.getWidth())); }

    std::unique_ptr<guitest::EditorHarness> h;
    LayerZoneEditor* page = nullptr;
};
} // namespace

TEST_F (ZonesPage, EveryBarReadsTheFullRangeAtTheDefaults)
{
    for (auto* bars : { &page->samplerKeys, &page->samplerVels, &page->synthKeys, &page->synthVels })
        for (auto& bar : *bars)
            EXPECT_EQ (bar.getText(), "0 - 127") << bar.getName();
}

TEST_F (ZonesPage, BarsTakeTheNearerHandleAndNeverCross)
{
    auto& p = h->processor;
    auto& bar = page->samplerKeys[1];
    EXPECT_EQ (bar.getText(), "0 - 127");
    const int w = bar.getWidth(), y = bar.getHeight() / 2;
    ASSERT_GT (w, 100);

    // Halfway between the handles: the low one moves (equal distance takes the low handle).
    MixerValues (p).layerKeyLo[1] = 20;
    MixerValues (p).layerKeyHi[1] = 100;
    guitest::click (bar, { xOf (bar, 60), y });
    EXPECT_EQ (MixerValues (p).layerKeyLo[1].load(), 60);
    EXPECT_EQ (MixerValues (p).layerKeyHi[1].load(), 100);

    // Nearer the high handle: the high one moves.
    guitest::click (bar, { xOf (bar, 90), y });
    EXPECT_EQ (MixerValues (p).layerKeyLo[1].load(), 60);
    EXPECT_EQ (MixerValues (p).layerKeyHi[1].load(), 90);

    // The low handle dragged past the high one stops on it: a one-key range reading the number twice.
    samplertest::drag (bar, { xOf (bar, 60), y }, { w - 2, y });
    EXPECT_EQ (MixerValues (p).layerKeyLo[1].load(), 90);
    EXPECT_EQ (MixerValues (p).layerKeyHi[1].load(), 90);
    EXPECT_EQ (bar.getText(), "90 - 90");

    // On a full range, a click at the far right takes the high handle and leaves 127.
    auto& vel = page->synthVels[3];
    guitest::click (vel, { vel.getWidth() - 1, vel.getHeight() / 2 });
    EXPECT_EQ (MixerValues (p).moogVelLo[3].load(), 0);
    EXPECT_EQ (MixerValues (p).moogVelHi[3].load(), 127);
    // A drag beyond the bar's left end clamps at 0 and the other layers keep their ranges.
    samplertest::drag (vel, { vel.getWidth() - 1, vel.getHeight() / 2 }, { -40, vel.getHeight() / 2 });
    EXPECT_EQ (MixerValues (p).moogVelHi[3].load(), 0);
    EXPECT_EQ (MixerValues (p).moogVelLo[3].load(), 0);
    for (size_t i : { 0u, 2u, 3u })
        EXPECT_EQ (MixerValues (p).layerKeyLo[i].load() + MixerValues (p).layerKeyHi[i].load(), 127) << "sampler layer " << i;
}

TEST_F (ZonesPage, ValuesRoundToTheNearestAndLayoutFollowsTheRules)
{
    struct Case { float x, w; int v; };
    const Case cases[] = { { 0.0f, 254.0f, 0 }, { 1.0f, 254.0f, 0 }, { 3.0f, 254.0f, 2 }, { 5.0f, 254.0f, 2 },
                           { 254.0f, 254.0f, 127 }, { 400.0f, 254.0f, 127 }, { -3.0f, 254.0f, 0 }, { 10.0f, 0.0f, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (RangeBar::valueAt (c.x, c.w), c.v) << c.x << " of " << c.w;

    page->setSize (800, 600);
    // Inner 768 wide: caption column 48, key and velocity columns 360 each.
    EXPECT_EQ (page->keyHeader.getBounds(), juce::Rectangle<int> (64, 16, 360, 16));
    EXPECT_EQ (page->velocityHeader.getBounds(), juce::Rectangle<int> (424, 16, 360, 16));
    EXPECT_EQ (page->samplerTitle.getBounds(), juce::Rectangle<int> (16, 40, 768, 22));
    EXPECT_EQ (page->samplerKeys[0].getBounds(), juce::Rectangle<int> (72, 68, 344, 24));
    EXPECT_EQ (page->samplerVels[0].getBounds(), juce::Rectangle<int> (432, 68, 344, 24));
    EXPECT_EQ (page->samplerKeys[1].getY(), 108);
    EXPECT_EQ (page->synthTitle.getY(), 62 + 4 * 40 + 16);
    // Too short for every row: the lower rows get no height.
    page->setSize (800, 200);
    EXPECT_GT (page->samplerKeys[0].getHeight(), 0);
    EXPECT_EQ (page->synthKeys[3].getHeight(), 0);
    EXPECT_EQ (page->synthVels[3].getHeight(), 0);
}

TEST (ZonesBatch, AClickMovesTheNearerHandleAndTheTreeShowsTheRanges)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    const auto run = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "zones", "--do", "click:zonesPage/samplerKeys2" });
    ASSERT_EQ (run.code, 0) << run.out;
    EXPECT_EQ (guitest::treeNode (run.tree, "samplerKeys2")["text"].toString(), "63 - 127");
    for (auto name : { "samplerKeys1", "samplerVels4", "synthKeys1", "synthVels4" })
        EXPECT_EQ (guitest::treeNode (run.tree, name)["text"].toString(), "0 - 127") << name;
}
