// The DNA tab in a real window (pixel probes of the grid and the cards, a click through the
// peer) and the application's batch run on it: pages, tree props, actions, and the pictures in
// the three styles.
#include "DnaFixture.h"
#include "support/GuiTestSupport.h"
#include "instrument/EcouteHote.h"
#include "ui/dna/DNAPanel.h"
#include "ui/style/SynthUI.h"

namespace
{
juce::File fixtureFolder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("dna-page/Steel");
}

/** Runs the application on the fixture (and writes its picture when one is named). */
guitest::BatchRun application (const juce::StringArray& args, const juce::File& picture = {})
{
    juce::StringArray all { "--dna", fixtureFolder().getFullPathName() };
    all.addArray (args);
    if (picture != juce::File())
        all.addArray ({ "--screenshot", picture.getFullPathName() });
    return guitest::runBatch (ONDAVELL_APP_BINARY, all, picture == juce::File());
}
} // namespace

TEST (DnaPage, GridCellsAndCardsInARealWindow)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    const int note = dnafixture::make (fixtureFolder());
    ASSERT_GT (note, 0);
    DNAEngine engine (false);
    dnafixture::load (engine, fixtureFolder());
    EcouteHote hote;
    DNAPanel panel (engine, hote);
    guitest::TestWindow window (panel, 1200, 900);
    ASSERT_TRUE (guitest::runUntil ([&] { return ! panel.occupe() && panel.inspecteur.analysed; }, 60000));

    auto& grid = panel.grille;
    const auto cells = grid.getProperties()["cells"].toString();
    EXPECT_TRUE (cells.contains (juce::String (note) + ", mf, dna")) << cells;
    EXPECT_TRUE (cells.contains (juce::String (note) + ", pp, missing")) << cells;

    // Columns: note, note + 7; rows: mf on top, pp below.
    const auto image = guitest::paint (grid);
    const float cw = (float) (grid.getWidth() - 40) / 2.0f;
    const auto ready = image.getPixelAt ((int) (40 + cw + 6), 16 + 5);
    const auto missing = image.getPixelAt (46, 16 + 26 + 5);
    const auto selected = image.getPixelAt (46, 16 + 5);
    EXPECT_TRUE (guitest::near (ready, juce::Colour (0xff26402f), 3)) << guitest::hex (ready);
    EXPECT_TRUE (guitest::near (missing, juce::Colour (0xff4a2626), 3)) << guitest::hex (missing);
    EXPECT_TRUE (guitest::near (selected, juce::Colour (0xff26402f).overlaidWith (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x40)), 6))
        << guitest::hex (selected);

    // The cards: the score curve's inset and the page behind the cards.
    const auto curve = guitest::paint (panel.calibrationControls.courbeScore).getPixelAt (panel.calibrationControls.courbeScore.getWidth() / 2, 4);
    EXPECT_TRUE (guitest::near (curve, SynthUI::INSET, 3)) << guitest::hex (curve);
    const auto page = guitest::paint (panel).getPixelAt (4, 4);
    EXPECT_TRUE (guitest::near (page, SynthUI::PAGE, 3)) << guitest::hex (page);

    // A click on the ready cell through the peer selects it.
    ASSERT_TRUE (guitest::click (grid, { (int) (40 + cw + 10), 16 + 10 }));
    guitest::runFor (100);
    EXPECT_EQ (panel.zoneChoisie, 1);
    // A click on an empty cell does nothing.
    ASSERT_TRUE (guitest::click (grid, { (int) (40 + cw + 10), 16 + 26 + 10 }));
    guitest::runFor (100);
    EXPECT_EQ (panel.zoneChoisie, 1);
}

TEST (DnaPage, BatchPagesActionsAndPictures)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    ASSERT_GT (dnafixture::make (fixtureFolder()), 0);

    const auto shots = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("dna-shots");
    shots.createDirectory();
    for (int style = 0; style < 3; ++style)
    {
        const auto picture = shots.getChildFile ("dna-" + juce::String (style) + ".png");
        const auto r = application ({ "--page", "dna", "--style", juce::String (style) }, picture);
        EXPECT_EQ (r.code, 0) << r.out;
        EXPECT_GT (picture.getSize(), 10000) << style;
        const auto page = guitest::treeNode (r.tree, "dnaPage");
        EXPECT_EQ ((int) page["props"]["zone"], 0);
        EXPECT_EQ (page["props"]["scope"].toString(), "one");
        EXPECT_EQ (page["class"].toString().contains ("DNAPanel"), true);
        EXPECT_TRUE (guitest::treeNode (r.tree, "dnaGrid")["props"]["cells"].toString().contains ("missing"));
    }

    const auto global = application ({ "--page", "dna/global" });
    EXPECT_EQ (guitest::treeNode (global.tree, "dnaPage")["props"]["scope"].toString(), "global");

    const auto ab = application ({ "--page", "dna/ab" }, shots.getChildFile ("dna-ab.png"));
    EXPECT_EQ (ab.code, 0) << ab.out;
    EXPECT_TRUE (guitest::treeNode (ab.tree, "dnaPage")["props"]["abStatus"].toString().startsWith ("score B vs A ")) << ab.out;

    const auto edit = application ({ "--page", "dna", "--do", "dna-zone:1", "--do", "dna-knob:decayScale:1.5", "--do", "dna-scope:follow" });
    EXPECT_EQ (edit.code, 0) << edit.out;
    EXPECT_EQ ((int) guitest::treeNode (edit.tree, "dnaPage")["props"]["zone"], 1);
    EXPECT_EQ (guitest::treeNode (edit.tree, "dnaPage")["props"]["scope"].toString(), "follow");
    EXPECT_DOUBLE_EQ ((double) guitest::treeNode (edit.tree, "dna_model_decayScale")["value"], 1.5);
    const auto zones = juce::JSON::parse (fixtureFolder().getChildFile ("instrument.json"))["zones"];
    EXPECT_DOUBLE_EQ ((double) zones[1]["calibratedParams"]["decayScale"], 1.5);

    const auto refused = application ({ "--page", "dna", "--do", "dna-zone:9" });
    EXPECT_EQ (refused.code, 2);
    EXPECT_TRUE (refused.out.contains ("error: bad zone"));
}

// After an analysis, in page areas of three sizes: LISTEN A/B and the inspector keep their room
// (LISTEN A/B on a row of its own when the three cards do not fit side by side), no card lies
// over another, and the tab scrolls in its page area when it needs more height.
TEST (DnaPage, CardsKeepTheirRoomAndThePageScrolls)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    ASSERT_GT (dnafixture::make (fixtureFolder()), 0);
    DNAEngine engine (false);
    dnafixture::load (engine, fixtureFolder());
    EcouteHote hote;
    DNAPanel panel (engine, hote);
    juce::Component frame;
    frame.addAndMakeVisible (panel.getPageComponent());
    guitest::TestWindow window (frame, 1600, 900);
    ASSERT_TRUE (guitest::runUntil ([&] { return ! panel.occupe() && panel.inspecteur.analysed; }, 60000));
    // Page areas as the editor gives them: at 1000 x 700, 1202 x 908 and 1920 x 1080.
    for (const auto area : { juce::Rectangle<int> (0, 0, 1211, 680), juce::Rectangle<int> (0, 0, 1190, 700), juce::Rectangle<int> (0, 0, 1900, 860) })
    {
        SCOPED_TRACE (area.toString());
        panel.layoutPage (area);
        EXPECT_EQ (panel.getPageComponent().getBounds(), area);
        EXPECT_GE (panel.abArea.getWidth(), DNAPanel::listenMinimumWidth);
        EXPECT_GE (panel.abArea.getHeight(), DNAPanel::cardsRowHeight);
        EXPECT_GE (panel.inspectorArea.getHeight(), DNAPanel::inspectorMinimumHeight);
        EXPECT_GE (panel.inspecteur.getHeight(), DNAPanel::inspectorMinimumHeight - 38);
        const juce::Rectangle<int> cards[] { panel.headerArea, panel.zonesArea, panel.modelArea, panel.playArea,
                                             panel.outputArea, panel.abArea, panel.inspectorArea };
        for (size_t i = 0; i < std::size (cards); ++i)
            for (size_t j = i + 1; j < std::size (cards); ++j)
                EXPECT_FALSE (cards[i].intersects (cards[j])) << i << " over " << j;
        EXPECT_LE (panel.inspectorArea.getBottom(), panel.getHeight());
        // The tab scrolls exactly when it is higher than its area: its bottom can be reached.
        const bool scrolls = panel.getHeight() > area.getHeight();
        EXPECT_EQ (panel.scroller.getVerticalScrollBar().isVisible(), scrolls);
        panel.scroller.setViewPosition (0, panel.getHeight());
        EXPECT_EQ (panel.scroller.getViewPositionY() + panel.scroller.getViewHeight(), panel.getHeight());
    }
}
