// The editor's two bank panels in a real window: a dropped SoundFont clears the filters and lists
// the new bank with the layer's preset selected, the overlay opens on My presets and Escape
// closes it, and Debian's banks are listed, searched and rated.
#include "PresetEditorTest.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/SamplerSide.h"
#include "instrument/SoundEngines.h"
#include "support/TestSupport.h"
#include "ui/bank/PresetBrowserPanel.h"
#include "ui/editor/FrameActions.h"
#include "ui/explorer/PanneauPresets.h"
#include "ui/style/Palette.h"

namespace
{
// Drives the real editor and compares what its bank panels show with the preset held by the edited
// layer and with the ratings stored on disk. A dropped file loads the bank; the panel's row table
// then maps each visible row to an index in layer.parser.presets, and choosing a row ends in a
// change of layer.preset. That change and button clicks may arrive later through the message loop,
// so such checks poll with runUntil. Tests that read a system bank first make sure it is
// installed, then drop it before touching rows.
struct BankEditorTest : PresetEditorTest
{
    PresetBrowserPanel& side() { return *ed().getBankPanels().getBankPanel(); }
    PresetBrowserPanel& overlay() { return *ed().getBankPanels().getBrowserOverlay(); }
    // The file returned may not exist on this machine, so callers test existsAsFile() before they
    // drop it.
    juce::File bank (const char* path)
    {
        return testsupport::systemFile (path);
    }
};

TEST_F (BankEditorTest, ADroppedSoundFontClearsTheFiltersAndListsTheLayersPreset)
{
    const auto sf2 = bank ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    if (! sf2.existsAsFile())
        GTEST_SKIP() << "timgm6mb-soundfont missing";
    // The side panel runs a real search while the overlay only gets text in its box, so the drop
    // has to reset both panels, not just the one in view.
    side().sf2Page.setSearchText ("zzz");
    overlay().sf2Page.searchBox.setText ("zzz", false);
    ed().filesDropped ({ sf2.getFullPathName() }, 10, 10);
    // Looked up after the drop, and held by reference so that the polling below sees the layer's
    // preset change.
    const auto& layer = SoundEngines (p()).samplerLayers[(size_t) SamplerSide (p()).editLayer.load()];
    ASSERT_FALSE (layer.parser.presets.empty());
    EXPECT_EQ (side().sf2Page.searchBox.getText(), "");
    EXPECT_EQ (overlay().sf2Page.searchBox.getText(), "");
    // Equal sizes show that no filter is left: with "zzz" still applied the table would hold just
    // the matching presets.
    EXPECT_EQ (side().sf2Page.getRowTable().size(), layer.parser.presets.size());
    // An assertion, since the next line indexes the table with this row and -1 stands for no
    // selection.
    ASSERT_TRUE (juce::isPositiveAndBelow (side().sf2Page.getSelectedRow(), (int) side().sf2Page.getRowTable().size()));
    EXPECT_EQ (side().sf2Page.getRowTable()[(size_t) side().sf2Page.getSelectedRow()], layer.preset) << "the layer's current preset";
    EXPECT_EQ (side().getProperties()["count"].toString(), juce::String ((int) layer.parser.presets.size()));

    // A click on a row switches the layer's preset.
    side().sf2Page.clickRow (5, 40);
    // The table turns row 5 into a preset index; the two numbers need not agree, because rows are
    // sorted and the file's presets may not be.
    EXPECT_TRUE (guitest::runUntil ([&] { return layer.preset == side().sf2Page.getRowTable()[5]; }));
    ed().getBankPanels().refreshPresetList();
    EXPECT_EQ (side().sf2Page.getSelectedRow(), 5);
}

TEST_F (BankEditorTest, TheOverlayOpensOnMyPresetsAndEscapeClosesIt)
{
    // The preset has to be on disk before the page opens, so that the overlay can list it on
    // opening.
    folder.createDirectory();
    folder.getChildFile ("Warm Keys.xml").replaceWithText ("<OndavellPreset name=\"Warm Keys\"/>");
    ASSERT_TRUE (ed().getPageOpener().open ("bank/full"));
    EXPECT_TRUE (ed().getBankPanels().isBrowserOverlayShown());
    EXPECT_TRUE (overlay().isShowing());
    EXPECT_TRUE (overlay().isMyPresetsShown());
    EXPECT_EQ (overlay().getProperties()["rows"].toString(), "Warm Keys");
    // The smaller ratio wins, so the overlay fits both ways: a 600 by 880 editor gives min (0.5,
    // 1.0), a scale of 0.5.
    EXPECT_EQ (overlay().getTransform(), juce::AffineTransform::scale (juce::jmin (ed().getWidth() / 1200.0f, ed().getHeight() / 880.0f)));

    EXPECT_TRUE (ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (ed().getBankPanels().isBrowserOverlayShown());
    EXPECT_FALSE (overlay().isVisible());
    EXPECT_FALSE (ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))) << "a closed overlay leaves Escape alone";

    ed().getBankPanels().openFullScreenBrowser();
    overlay().closeButton.triggerClick();
    // triggerClick() posts the click instead of running it, so the message loop must turn before
    // the overlay can close.
    guitest::runUntil ([&] { return ! overlay().isVisible(); });
    EXPECT_FALSE (ed().getBankPanels().isBrowserOverlayShown());
}

TEST_F (BankEditorTest, DebianBanksAreListedSearchedAndRated)
{
    for (auto* path : { "/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2" })
    {
        const auto sf2 = bank (path);
        // Passes over a missing bank and still tries the other one, where GTEST_SKIP would leave
        // the whole test.
        if (! sf2.existsAsFile())
            continue;
        SCOPED_TRACE (path);
        ed().filesDropped ({ sf2.getFullPathName() }, 10, 10);
        auto& panel = side();
        EXPECT_GE (panel.sf2Page.getRowTable().size(), 100u);

        juce::StringArray out;
        juce::String error;
        ASSERT_TRUE (FrameActions::run (ed(), "bank-search", "piano", out, error));
        ASSERT_GT (panel.sf2Page.getRowTable().size(), 0u);
        EXPECT_LT (panel.sf2Page.getRowTable().size(), 20u);
        // The "rows" property holds one line of text per listed row, so a single preset that
        // slipped through the search is named in the failure.
        for (const auto& row : juce::StringArray::fromLines (panel.getProperties()["rows"].toString()))
            EXPECT_TRUE (row.containsIgnoreCase ("piano")) << row;

        // Row 1 of the filtered list, turned into its index in the file. "bank-select" takes that
        // index, and the same number finds the preset in the parser and in the store below.
        const int index = panel.sf2Page.getRowTable()[1];
        ASSERT_TRUE (FrameActions::run (ed(), "bank-select", juce::String (index), out, error)) << error;
        ASSERT_TRUE (FrameActions::run (ed(), "bank-stars", "4", out, error)) << error;
        ASSERT_TRUE (FrameActions::run (ed(), "bank-fav", {}, out, error)) << error;
        EXPECT_TRUE (out[out.size() - 1].startsWith ("bank: count ")) << out[out.size() - 1];

        // Written outside the system folder, read back by a fresh store.
        const auto metaFile = PresetMetaStore::metaFileFor (sf2);
        EXPECT_FALSE (metaFile.isAChildOf (sf2.getParentDirectory()));
        PresetMetaStore reread;
        reread.load (sf2);
        const auto& layer = SoundEngines (p()).samplerLayers[(size_t) SamplerSide (p()).editLayer.load()];
        const auto* m = reread.find (layer.parser.presets[(size_t) index]);
        // find() gives a null pointer when the preset has no record, so this stops the test before
        // the pointer is read.
        ASSERT_NE (m, nullptr);
        EXPECT_EQ (m->rating, 4);
        EXPECT_TRUE (m->favourite);
        EXPECT_TRUE (guitest::runUntil ([&] { return layer.preset == index; }));
    }
}
TEST_F (BankEditorTest, TheSidePanelHostsTheListAndItsEnlargeIconOpensTheOverlay)
{
    const auto sf2 = bank ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    if (! sf2.existsAsFile())
        GTEST_SKIP() << "timgm6mb-soundfont missing";
    ASSERT_TRUE (ed().getPageOpener().open ("bank"));
    ed().filesDropped ({ sf2.getFullPathName() }, 10, 10);
    auto* host = dynamic_cast<PanneauPresets*> (h->find ("presetsPanel"));
    ASSERT_NE (host, nullptr);
    // Compares addresses: the host must show the very panel that side() returns, not a second one
    // with the same content.
    EXPECT_EQ (host->getContent(), &side());
    ASSERT_TRUE (guitest::runUntil ([&] { return side().isShowing(); }));

    // Pixel probes: the selected row carries the accent bar, an unselected odd row the inset, and
    // a lit star of the detail strip shows the accent. The first row first, so that the list
    // shows its top (the bank opens on its first preset in file order, further down the list).
    side().sf2Page.clickRow (0, 40);
    side().sf2Page.presetList.scrollToEnsureRowIsOnscreen (0);
    side().sf2Page.clickRow (2, 40);
    side().sf2Page.rateSelected (3);
    const auto image = guitest::paint (side());
    const auto list = side().sf2Page.presetList.getBoundsInParent();
    // Rows are 42 pixels high, so row 2 starts 84 below the list's top. This holds only while the
    // list is scrolled to its top, hence the scroll above.
    const int rowTop = list.getY() + 2 * 42;
    EXPECT_TRUE (guitest::near (image.getPixelAt (1, rowTop + 20), SynthUI::ACCENT, 8)) << guitest::hex (image.getPixelAt (1, rowTop + 20));
    // Row 1 starts at 42; five pixels into it, the probe reads the background of an odd row that
    // isn't selected.
    EXPECT_TRUE (guitest::near (image.getPixelAt (30, list.getY() + 42 + 5), SynthUI::INSET, 8));
    // Star buttons count from 0, so a rating of 3 lights indices 0 to 2 and leaves index 3 dark.
    EXPECT_TRUE (side().sf2Page.starButtons[2].getToggleState());
    EXPECT_FALSE (side().sf2Page.starButtons[3].getToggleState());

    ASSERT_TRUE (host->onAgrandir != nullptr);
    host->onAgrandir();
    EXPECT_TRUE (ed().getBankPanels().isBrowserOverlayShown());
    EXPECT_TRUE (overlay().isShowing());
}
} // namespace
