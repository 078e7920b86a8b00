// The SoundFont region view and the tuner panel: zone colours, layer tabs and their labels, hover
// through the peer with overlapping zones, the tab strip clearing the hover; the tuner's texts and
// colour thresholds with the analyser's values set by hand, its pixels, and no analysis while a
// tab hides it.
#include "instrument/LiveReadings.h"
#include "instrument/SoundEngines.h"
#include "support/GuiTestSupport.h"
#include "engines/sampler/SamplerEngine.h"
#include "core/metering/PitchAnalyzer.h"
#include "support/TestSupport.h"
#include "OnSamplerPage.h"
#include "PageTabs.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/sampler/SF2RegionVisualiser.h"
#include "ui/sampler/SamplerEditor.h"
#include "ui/sampler/TunerLUFSView.h"
#include <gtest/gtest.h>

namespace
{
SF2Zone zone (int keyLo, int keyHi, int velLo, int velHi, int sample, int layer, const char* layerName = "")
{
    SF2Zone z;
    z.keyLo = keyLo; z.keyHi = keyHi; z.velLo = velLo; z.velHi = velHi;
    z.sampleIndex = sample;
    z.layerIndex = layer;
    z.layerName = layerName;
    return z;
}

std::vector<SF2Sample> samples (std::initializer_list<const char*> names)
{
    std::vector<SF2Sample> out;
    for (auto* n : names)
        out.push_back (SF2Sample { n, 0, 10, 0, 10, 44100, 60, 0, 1 });
    return out;
}

/** Moves the mouse (no button) to a point of the component through its window's peer. */
void hover (juce::Component& c, juce::Point<int> p)
{
    if (auto* peer = c.getPeer())
        ComponentTree::sendMouse (*peer, c.getTopLevelComponent()->getLocalPoint (&c, p).toFloat(), juce::ModifierKeys());
    guitest::runFor (20);
}
} // namespace

TEST (RegionView, ColoursTabsAndLabels)
{
    // FNV-1a of "a" is 0xE40C292C: hue 0x292C / 65535.
    EXPECT_TRUE (guitest::near (SF2RegionVisualiser::colourFor ("a"), juce::Colour::fromHSV (0x292C / 65535.0f, 0.65f, 0.8f, 1.0f), 1));
    EXPECT_EQ (SF2RegionVisualiser::colourFor ("Piano C4"), SF2RegionVisualiser::colourFor ("Piano C4"));
    EXPECT_NE (SF2RegionVisualiser::colourFor ("Piano C4"), SF2RegionVisualiser::colourFor ("Piano C5"));
    EXPECT_TRUE (guitest::near (SF2RegionVisualiser::colourFor (""), juce::Colour::fromHSV (40389.0f / 65535.0f, 0.65f, 0.8f, 1.0f), 1));
    EXPECT_EQ (SF2RegionVisualiser::tabLabel (3, ""), "Layer 4");
    EXPECT_EQ (SF2RegionVisualiser::tabLabel (0, "Strings"), "Strings");
    EXPECT_EQ (SF2RegionVisualiser::tabLabel (0, "ABCDEFGHIJKLMNOPQRSTU"),
               "ABCDEFGHIJKLM" + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6")));

    SF2RegionVisualiser view;
    view.setSize (400, 200);
    SF2Preset p;
    p.zones = { zone (0, 60, 0, 127, 0, 3, "  High  "), zone (61, 127, 0, 127, 1, 0, "  Low layer name of 21 "),
                zone (0, 127, 0, 127, 5, 3) };
    view.setPreset (&p, samples ({ "one", "two" }));
    ASSERT_EQ (view.getLayers().size(), 2u);
    EXPECT_EQ (view.getLayers()[0].first, 0);
    EXPECT_EQ (view.getLayers()[1].first, 3);
    EXPECT_EQ (view.getCurrentLayer(), 0);
    EXPECT_EQ (view.getZones()[1].layerName, "Low layer name of 21");
    EXPECT_EQ (view.getZones()[2].sampleName, "");   // sample 5 is not in the list
    EXPECT_EQ ((int) view.getProperties()["zoneCount"], 3);
    view.buildTabRects ({ 0, 0, 401, 22 });
    ASSERT_EQ (view.getTabRects().size(), 2u);
    EXPECT_EQ (view.getTabRects()[1], juce::Rectangle<int> (200, 0, 200, 22));

    SF2RegionVisualiser::ZoneInfo looped;
    looped.sampleName = "Flute";
    looped.keyLo = 60; looped.keyHi = 72; looped.velLo = 1; looped.velHi = 100; looped.looped = true;
    EXPECT_EQ (SF2RegionVisualiser::captionFor (looped), "Flute  |  Keys C4-C5  Vel 1-100  [loop]");

    // The root mark's key: the zone's own root, else its sample's, as the voices play it.
    auto rooted = samples ({ "a", "b" });
    rooted[1].originalPitch = 64;
    SF2Preset roots;
    roots.zones = { zone (0, 127, 0, 127, 1, 0), zone (0, 127, 0, 127, 1, 0), zone (0, 127, 0, 127, 7, 0) };
    roots.zones[1].rootKey = 50;
    view.setPreset (&roots, rooted);
    EXPECT_EQ (view.getZones()[0].root, 64);
    EXPECT_EQ (view.getZones()[1].root, 50);
    EXPECT_EQ (view.getZones()[2].root, 60);

    view.setPreset (nullptr, {});
    EXPECT_TRUE (view.getZones().empty());
    EXPECT_EQ ((int) view.getProperties()["zoneCount"], 0);
}

TEST (RegionView, HoverTakesTheTopZoneAndTabsSwitchLayers)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    SF2RegionVisualiser view;
    guitest::TestWindow window (view, 286, 149);   // plot 254 x 105 below the tab strip
    SF2Preset p;
    p.zones = { zone (0, 127, 0, 127, 0, 0, "Base"), zone (40, 80, 0, 127, 1, 0, "Base"), zone (0, 127, 0, 127, 2, 1, "Top") };
    view.setPreset (&p, samples ({ "wide", "narrow", "other" }));
    ASSERT_TRUE (guitest::runUntil ([&] { return view.isShowing(); }));

    // Key 60 of the plot: both zones of layer 0 are under the mouse; the later one wins and paints on top.
    const int x = 28 + 254 * 60 / 127, y = 22 + 4 + 50;
    hover (view, { x, y });
    EXPECT_EQ (view.getHoveredZone(), 1);
    const auto image = guitest::paint (view);
    const auto narrow = SF2RegionVisualiser::colourFor ("narrow");
    const auto ground = juce::Colour (0xFF0D0D1A);
    EXPECT_TRUE (guitest::near (image.getPixelAt (x, y + 20), ground.overlaidWith (narrow.withAlpha ((juce::uint8) 0xD9))
                                   .overlaidWith (juce::Colours::transparentBlack), 12)
                 || guitest::near (image.getPixelAt (x, y + 20),
                                   ground.overlaidWith (SF2RegionVisualiser::colourFor ("wide").withAlpha ((juce::uint8) 0x8C))
                                       .overlaidWith (narrow.withAlpha ((juce::uint8) 0xD9)), 12))
        << guitest::hex (image.getPixelAt (x, y + 20));
    // Outside the narrow zone only the wide one is under the mouse.
    hover (view, { 28 + 254 * 10 / 127, y });
    EXPECT_EQ (view.getHoveredZone(), 0);
    // Over the tab strip the caption goes.
    hover (view, { x, 10 });
    EXPECT_EQ (view.getHoveredZone(), -1);
    // The second tab shows layer 1.
    guitest::click (view, { 200, 10 });
    EXPECT_EQ (view.getCurrentLayer(), 1);
    hover (view, { x, y });
    EXPECT_EQ (view.getHoveredZone(), 2);
}

TEST (Tuner, TextsAndColourThresholds)
{
    EXPECT_EQ (TunerLUFSView::noteText (60), "C4");
    EXPECT_EQ (TunerLUFSView::noteText (0), "C-1");
    EXPECT_EQ (TunerLUFSView::noteText (-1), "--");
    struct Case { bool valid; float cents; const char* text; };
    const Case cases[] = { { true, -0.4f, "0 c" }, { true, 0.4f, "+0 c" }, { true, -3.7f, "-3 c" }, { true, 12.9f, "+12 c" },
                           { false, 5.0f, "play a note..." } };
    for (const auto& c : cases)
        EXPECT_EQ (TunerLUFSView::centsText (c.valid, c.cents), c.text) << c.cents;
    const juce::Colour green (0xFF44EE88), amber (0xFFCC7700);
    EXPECT_EQ (TunerLUFSView::centsColour (4.9f), green);
    EXPECT_EQ (TunerLUFSView::centsColour (-4.9f), green);
    EXPECT_EQ (TunerLUFSView::centsColour (5.0f), amber);
    EXPECT_EQ (TunerLUFSView::centsColour (-5.0f), amber);
    EXPECT_EQ (TunerLUFSView::loudnessColour (-8.9f), juce::Colour (0xFFDD3322));
    EXPECT_EQ (TunerLUFSView::loudnessColour (-9.0f), juce::Colour (0xFFFFFF00));
    EXPECT_EQ (TunerLUFSView::loudnessColour (-18.0f), juce::Colour (0xFF33CC77));
}

namespace
{
using TunerOnPage = samplertest::OnSamplerPage;
} // namespace

TEST_F (TunerOnPage, ShowsTheReadingAndRestsWhileAnotherTabShows)
{
    auto& tuner = page->panels.tunerPanel;
    EXPECT_FALSE (tuner.isVisible());
    EXPECT_TRUE (page->tunerButton.isEnabled());
    guitest::click (page->tunerButton);
    ASSERT_TRUE (guitest::waitFor ("the shown tuner's first analyses", [&] { return tuner.isShowing() && tuner.analysisCount() > 2; }));
    EXPECT_EQ (tuner.getRight(), page->getWidth() - 8);
    EXPECT_EQ (tuner.getBottom(), page->getHeight() - 8);

    // Values set by hand: the analyser re-reads only when new audio came, so they stay.
    auto& p = h->processor;
    SoundEngines (p).samplerLayers[0].lastNote = 69;
    LiveReadings (p).pitchAnalyzer.cents = 30.0f;
    LiveReadings (p).pitchAnalyzer.valid = true;
    ASSERT_TRUE (guitest::waitFor ("the tuner showing A4", [&] { return tuner.getProperties()["note"].toString() == "A4"; }));
    EXPECT_EQ (tuner.getProperties()["cents"].toString(), "+30 c");
    // The cents bar grows right of the centre in amber; 2 cents grows green.
    auto image = guitest::paint (tuner);
    const int cw = tuner.getWidth() - 24, barY = 92 + 8;
    const int px = 12 + cw / 2 + cw * 30 / 200 / 2;
    EXPECT_TRUE (guitest::near (image.getPixelAt (px, barY), juce::Colour (0xFF080A10).overlaidWith (juce::Colour (0xD9CC7700)), 24))
        << guitest::hex (image.getPixelAt (px, barY));
    LiveReadings (p).pitchAnalyzer.cents = -2.0f;
    image = guitest::paint (tuner);
    const int left = 12 + cw / 2 - 1;
    EXPECT_TRUE (guitest::near (image.getPixelAt (left, barY), juce::Colour (0xFF080A10).overlaidWith (juce::Colour (0xD944EE88)), 24))
        << guitest::hex (image.getPixelAt (left, barY));

    // Another tab: the panel is hidden with its page, and no analysis runs.
    h->editor->switchTab (samplertest::tabOf ("mixer"));
    ASSERT_TRUE (guitest::runUntil ([&] { return ! tuner.isShowing(); }));
    guitest::runFor (100);
    const int hidden = tuner.analysisCount();
    guitest::runFor (400);
    EXPECT_EQ (tuner.analysisCount(), hidden);
    // Back: it works again. The close box hides it and stops it.
    h->editor->switchTab (samplertest::tabOf ("sampler"));
    ASSERT_TRUE (guitest::waitFor ("the tuner's analyses again on its tab", [&] { return tuner.analysisCount() > hidden + 2; }));
    guitest::click (tuner, { tuner.getWidth() - 10, 10 });
    EXPECT_FALSE (tuner.isVisible());
    guitest::runFor (100);
    const int closed = tuner.analysisCount();
    guitest::runFor (300);
    EXPECT_EQ (tuner.analysisCount(), closed);
}

TEST_F (TunerOnPage, DraggedItStaysInsideThePage)
{
    auto& tuner = page->panels.tunerPanel;
    page->panels.setTunerShown (true);
    ASSERT_TRUE (guitest::runUntil ([&] { return tuner.isShowing(); }));
    const auto start = tuner.getPosition();
    guitest::press (tuner, { 40, 60 });
    if (auto* peer = tuner.getPeer())
        for (auto to : { juce::Point<int> (-20, -10), juce::Point<int> (-5000, -5000) })
        {
            ComponentTree::sendMouse (*peer, tuner.getTopLevelComponent()->getLocalPoint (&tuner, juce::Point<int> (40, 60) + to).toFloat(),
                                   juce::ModifierKeys::leftButtonModifier);
            guitest::runFor (20);
            if (to.x == -20)
            {
                // A short drag moves it with the mouse, left and up.
                EXPECT_LT (tuner.getX(), start.x);
                EXPECT_LT (tuner.getY(), start.y);
                EXPECT_GT (tuner.getX(), start.x - 40);
            }
        }
    guitest::release (tuner, { 40, 60 });
    EXPECT_EQ (tuner.getPosition(), juce::Point<int> (0, 0));
    EXPECT_EQ (tuner.getWidth(), 260);
    EXPECT_EQ (tuner.getHeight(), 170);
}
