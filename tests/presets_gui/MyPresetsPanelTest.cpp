// The My presets page on a temporary presets folder: order, the pack file, the rated and bank
// filters, the star and heart zones of a row, the sidecars read once, and the full-window
// layout with its hero card and macro knobs, which follow the macros only while the card shows.
#include "BankPanelFixture.h"
#include "core/settings/PluginSettings.h"
#include "library/MyPresetList.h"
#include "library/DemoTakes.h"
#include "library/PackStore.h"
#include "core/modulation/MacroManager.h"
#include "support/GuiTestSupport.h"

namespace
{
// The tests write small preset files and sidecars into a temporary folder, drive a
// PresetBrowserPanel or a MyPresetList directly, then read the files back to see what was stored.
// Control runs from the fixture's folder through the page's list to a selected row, and from there
// to rating, renaming, saving or deleting. Row numbers in the tests rest on the case-blind order
// of the three presets: bass is 0, Lead is 1, Pad is 2. Files a test needs are written before the
// panel is built or shown. MacroManager is one shared object, so values set there outlive a panel.
struct MyPresetsPanelTest : BankPanelFixture
{
    void SetUp() override
    {
        BankPanelFixture::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without the
        // temporary folder.
        ASSERT_TRUE (usePresetsFolder());
        for (auto* n : { "Pad", "bass", "Lead" })
            presetsFolder.getChildFile (juce::String (n) + ".xml").replaceWithText ("<OndavellPreset/>");
        // Packs.xml sits beside the presets with the same extension, so a list that took every
        // .xml file would show four entries instead of three.
        presetsFolder.getChildFile ("Packs.xml").replaceWithText ("<Packs/>");
    }
    // Writes the rating and tags kept beside a preset. A failed save leaves just this helper,
    // because ASSERT_TRUE returns from the function it stands in, and the test then goes on with
    // the failure recorded.
    void sidecar (const char* name, int stars, const char* tags)
    {
        PluginPresetMeta m;
        m.stars = stars;
        m.tags = tags;
        ASSERT_TRUE (m.save (presetsFolder.getChildFile (juce::String (name) + ".xml")));
    }
    // Joins the names in list order, so one string comparison checks both which presets passed the
    // filters and how they are sorted.
    juce::String listed (const MyPresetList& list)
    {
        juce::StringArray names;
        for (const auto& f : list.getFiles())
            names.add (f.getFileNameWithoutExtension());
        return names.joinIntoString (",");
    }
};

TEST_F (MyPresetsPanelTest, OrderPackFileRatedAndBankFilters)
{
    // The tags are chosen so that one contains the other: "warm" must find Pad and not Lead's
    // "warmth". A bank therefore matches a whole comma-separated tag, ignoring case, and not a
    // part of one.
    sidecar ("Lead", 3, "warmth, Lead");
    sidecar ("Pad", 0, "Warm");
    MyPresetList list;
    // An empty bank means no bank filter. The two filters combine: Pad has the tag "warm" but 0
    // stars, so asking for rated presets as well leaves nothing.
    const struct { bool rated; const char* bank; const char* expected; } cases[] = {
        { false, "", "bass,Lead,Pad" },
        { true, "", "Lead" },
        { false, "warm", "Pad" },
        { false, "WARMTH", "Lead" },
        { true, "warm", "" },
    };
    for (const auto& c : cases)
    {
        // The same list is rebuilt for each case, so a result left over from the case before would
        // show up as a wrong name.
        list.rebuild (presetsFolder, c.rated, c.bank);
        EXPECT_EQ (listed (list), c.expected) << c.rated << " " << c.bank;
    }
}

TEST_F (MyPresetsPanelTest, RowZonesRateAndLoveWithoutLoadingAndRepaintingReadsNoFile)
{
    auto& p = build();
    p.fullScreenForm = true;
    p.sf2TabHidden = true;
    juce::Array<juce::File> loaded;
    p.onUserPresetChosen = [&] (const juce::File& f) { loaded.add (f); };
    p.showMyPresets (false);
    ASSERT_TRUE (p.isMyPresetsShown()) << "without its SoundFont page the panel shows My presets";
    ASSERT_EQ (p.myPresetsPage.getMyPresets().size(), 3);
    const auto bass = presetsFolder.getChildFile ("bass.xml");

    // The clicks build on each other, as they all hit row 0 at a row width of 400. x 320 gives one
    // star and 375 gives five; 380 is already the heart and leaves the stars at 5; 375 again on a
    // preset rated 5 clears it to 0 and keeps the heart.
    const struct { int x; int stars; bool fav; } clicks[] = { { 320, 1, false }, { 375, 5, false }, { 380, 5, true }, { 375, 0, true } };
    for (const auto& c : clicks)
    {
        p.myPresetsPage.clickUserRow (0, c.x, 400);
        // A new object is loaded from disk each time, so the check sees what the click stored and
        // not what the page holds in memory.
        PluginPresetMeta m;
        m.load (bass);
        EXPECT_EQ (m.stars, c.stars) << c.x;
        EXPECT_EQ (m.fav, c.fav) << c.x;
    }
    EXPECT_TRUE (loaded.isEmpty());
    EXPECT_EQ (p.myPresetsPage.getSelectedUserPreset(), -1);
    // x 300 lies left of the stars, so this click selects the row and hands its file to the owner.
    p.myPresetsPage.clickUserRow (1, 300, 400);
    EXPECT_EQ (p.myPresetsPage.getSelectedUserPreset(), 1);
    ASSERT_EQ (loaded.size(), 1);
    EXPECT_EQ (loaded[0].getFileName(), "Lead.xml");

    // The counter is taken after the clicks, which may read sidecars themselves, so that any
    // increase comes from the two paints below.
    const int reads = p.myPresetsPage.getMyPresets().reads();
    p.setSize (600, 700);
    juce::Image image (juce::Image::ARGB, 600, 700, true);
    juce::Graphics g (image);
    p.paintEntireComponent (g, false);
    p.myPresetsPage.myList.paintEntireComponent (g, false);
    EXPECT_EQ (p.myPresetsPage.getMyPresets().reads(), reads);
}

TEST_F (MyPresetsPanelTest, FullWindowLayoutPlacesTheHeroCardKnobsAndSidebar)
{
    auto& p = build();
    p.fullScreenForm = true;
    p.sf2TabHidden = true;
    p.exploreButton.setVisible (true);
    p.showMyPresets (true);
    p.myPresetsPage.clickUserRow (0, 10, 400);
    p.setSize (600, 700);
    // Each knob is centred over its label: the first label spans x 334 to 460, centre 397, and the
    // knob starts at 397 - 36 = 361. The second column is one label width on, 361 + 126 = 487. The
    // second row follows knob and label: 512 + 72 + 16 = 600.
    const juce::Rectangle<int> knobs[] = { { 361, 512, 72, 72 }, { 487, 512, 72, 72 }, { 361, 600, 72, 72 }, { 487, 600, 72, 72 } };
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (p.heroMacros.macroKnobs[(size_t) k].getBounds(), knobs[k]) << k;
        EXPECT_TRUE (p.heroMacros.macroKnobs[(size_t) k].isVisible());
    }
    EXPECT_EQ (p.heroMacros.macroLabels[0].getBounds(), juce::Rectangle<int> (334, 584, 126, 16));
    EXPECT_EQ (p.exploreButton.getBounds(), juce::Rectangle<int> (10, 17, 170, 24));
    // The sidebar button ends at 10 + 170 = 180, and the list starts 10 further on.
    EXPECT_EQ (p.myPresetsPage.myList.getX(), 190);
    EXPECT_EQ (p.myPresetsPage.myList.getRight(), 320) << "the hero card takes x 320 to 600";

    // The compact form never offers My presets.
    auto compact = std::make_unique<PresetBrowserPanel> (layer.get());
    compact->topRowHidden = true;
    compact->showMyPresets (true);
    EXPECT_FALSE (compact->isMyPresetsShown());
}
TEST_F (MyPresetsPanelTest, TheHeroKnobsFollowTheMacrosOnlyWhileTheCardShows)
{
    auto& mm = MacroManager::get();
    // The macros are shared by the whole process, so the first one's name and value are kept here
    // and put back at the end.
    const auto name = mm.getName (0);
    const double value = mm.getValue (0);
    auto& p = build();
    p.fullScreenForm = true;
    p.sf2TabHidden = true;
    p.showMyPresets (true);
    EXPECT_FALSE (p.heroMacros.syncing()) << "no window: nothing to follow";
    {
        guitest::TestWindow window (p, 600, 700);
        ASSERT_TRUE (p.heroMacros.syncing());
        mm.setValue (0, 0.8);
        // The knob follows with a delay, so the message loop has to run until the value arrives.
        EXPECT_TRUE (guitest::runUntil ([&p] { return p.heroMacros.macroKnobs[0].getValue() == 0.8; }));

        // Hidden (the overlay closed), the sync sleeps; shown again, the card catches up at once.
        p.setVisible (false);
        EXPECT_FALSE (p.heroMacros.syncing());
        mm.setValue (0, 0.3);
        mm.setName (0, "Drive");
        // Time passes with the panel hidden, so a sync still running would have moved the knob
        // from 0.8 to 0.3.
        guitest::runFor (200);
        EXPECT_EQ (p.heroMacros.macroKnobs[0].getValue(), 0.8);
        p.setVisible (true);
        EXPECT_TRUE (p.heroMacros.syncing());
        // No message loop runs between showing the panel and this check, so the catch-up has to
        // happen inside setVisible.
        EXPECT_EQ (p.heroMacros.macroKnobs[0].getValue(), 0.3);
        EXPECT_EQ (p.heroMacros.macroLabels[0].getText(), "Drive");
    }
    EXPECT_FALSE (p.heroMacros.syncing()) << "the window went";
    mm.setName (0, name);
    mm.setValue (0, value);
}

TEST_F (MyPresetsPanelTest, RenameCarriesTheCompanionsAndARefusedNameSaysWhy)
{
    guitest::FakeDialogs dialogs;
    sidecar ("Pad", 4, "warm");
    const auto pad = presetsFolder.getChildFile ("Pad.xml");
    // A rename has three companions to carry: the sidecar, this preview file and the pack entry,
    // which is stored under the preset's name.
    const auto preview = PresetPreviewRenderer::previewWavFileFor (pad, 0);
    preview.replaceWithText ("RIFF");
    ASSERT_TRUE (PackStore::setPack (presetsFolder, "Pad", "Keys"));
    auto& p = build();
    p.sf2TabHidden = true;
    p.showMyPresets (true);
    // Row 2 is Pad; selecting it makes it the preset that renameSelectedTo works on.
    p.myPresetsPage.syncMyDetail (2, false);
    ASSERT_EQ (p.myPresetsPage.getMyPresets().file (2), pad);

    EXPECT_FALSE (p.myPresetsPage.renameSelectedTo ("Lead"));
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_TRUE (dialogs.asked[0].text.contains ("already exists")) << dialogs.asked[0].text;
    EXPECT_TRUE (pad.existsAsFile());

    EXPECT_TRUE (p.myPresetsPage.renameSelectedTo ("Pad/2"));
    // The new file is found through the selection, which must still point at the renamed preset
    // after the list is rebuilt, so the test needs no assumption about what replaces the slash.
    const auto moved = p.myPresetsPage.getMyPresets().file (p.myPresetsPage.getSelectedUserPreset());
    EXPECT_EQ (moved.getParentDirectory(), presetsFolder) << "the typed name made a plain file name";
    EXPECT_FALSE (pad.exists());
    EXPECT_FALSE (PluginPresetMeta::sidecarFor (pad).exists());
    PluginPresetMeta m;
    m.load (moved);
    EXPECT_EQ (m.stars, 4);
    EXPECT_TRUE (PresetPreviewRenderer::previewWavFileFor (moved, 0).existsAsFile());
    EXPECT_EQ (PackStore::packOf (presetsFolder, moved.getFileNameWithoutExtension()), "Keys");
    EXPECT_FALSE (p.myPresetsPage.isDetailOpen());
}

TEST_F (MyPresetsPanelTest, DetailSaveKeepsLineBreaksAndWritesMacrosOnlyIntoTheBarsPreset)
{
    auto& p = build();
    p.fullScreenForm = true;
    p.sf2TabHidden = true;
    p.showMyPresets (true);
    const auto bass = presetsFolder.getChildFile ("bass.xml"), lead = presetsFolder.getChildFile ("Lead.xml");
    juce::File barPreset = lead;
    // The page asks this callback which preset the bar holds. Macros go into a preset's document
    // just when it is that one, here Lead and not bass.
    p.getSelectedPresetFile = [&] { return barPreset; };
    const auto before = bass.loadFileAsString();

    p.myPresetsPage.syncMyDetail (0, false);
    p.myPresetsPage.setDetailOpen (true);
    p.setSize (900, 800);
    EXPECT_TRUE (p.myPresetsPage.detail.descriptionEditor.isVisible());
    EXPECT_TRUE (p.kebabButton.isVisible());
    // The Notes field takes room for two lines, inside the panel.
    EXPECT_GE (p.myPresetsPage.detail.notesEditor.getHeight(), 40);
    EXPECT_LE (p.myPresetsPage.detail.notesEditor.getBottom(), p.getHeight());
    p.myPresetsPage.detail.descriptionEditor.setText ("first line\nsecond line", false);
    // The first and third stars are switched on and the second is left off. The saved rating is 3,
    // so the highest lit star counts and not the number of lit ones. No notification is sent, so
    // the buttons' click handlers stay out of it.
    p.myPresetsPage.detail.userStarButtons[0].setToggleState (true, juce::dontSendNotification);
    p.myPresetsPage.detail.userStarButtons[2].setToggleState (true, juce::dontSendNotification);
    p.myPresetsPage.saveMyDetail();
    PluginPresetMeta m;
    m.load (bass);
    EXPECT_EQ (m.comment, "first line\nsecond line");
    EXPECT_EQ (m.stars, 3);
    EXPECT_EQ (bass.loadFileAsString(), before) << "not the bar's preset: the document stays as it was";
    p.myPresetsPage.syncMyDetail (0, true);
    EXPECT_EQ (p.myPresetsPage.detail.descriptionEditor.getText(), "first line\nsecond line");

    MacroManager::get().setValue (1, 0.75);
    // Row 1 is Lead, the bar's preset, so this save also writes the macros into its XML.
    p.myPresetsPage.syncMyDetail (1, false);
    p.myPresetsPage.saveMyDetail();
    auto root = juce::parseXML (lead);
    ASSERT_NE (root, nullptr);
    EXPECT_NE (root->getChildByName ("Macros"), nullptr);

    // Detail stars: the third on a preset rated 3 clears it, and closes the detail.
    p.myPresetsPage.rateMyPreset (3);
    m.load (lead);
    EXPECT_EQ (m.stars, 3);
    // Opened again so that the last check shows the rating itself closing the detail.
    p.myPresetsPage.setDetailOpen (true);
    p.myPresetsPage.rateMyPreset (3);
    m.load (lead);
    EXPECT_EQ (m.stars, 0);
    EXPECT_FALSE (p.myPresetsPage.isDetailOpen());
}

TEST_F (MyPresetsPanelTest, DeleteMovesThePresetSidecarAndPreviewsToTheTrash)
{
    guitest::FakeDialogs dialogs;
    // On Linux JUCE moves a file to the trash only if a trash folder exists, and reports failure
    // otherwise; a fresh test home may have none.
    juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share/Trash/files").createDirectory();
    sidecar ("Lead", 2, "");
    const auto lead = presetsFolder.getChildFile ("Lead.xml");
    const auto preview = PresetPreviewRenderer::previewWavFileFor (lead, 3);
    preview.replaceWithText ("RIFF");
    // Artwork under Images is not one of the companions, so it must survive the delete.
    const auto art = presetsFolder.getChildFile ("Images/Lead.png");
    art.create();
    auto& p = build();
    p.sf2TabHidden = true;
    p.showMyPresets (true);
    p.myPresetsPage.syncMyDetail (1, false);
    p.myPresetsPage.deleteMyPreset();
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_EQ (dialogs.asked[0].text, "Move \"Lead\" to the Trash?");
    EXPECT_FALSE (lead.exists());
    EXPECT_FALSE (PluginPresetMeta::sidecarFor (lead).exists());
    EXPECT_FALSE (preview.exists());
    EXPECT_TRUE (art.existsAsFile());
    EXPECT_EQ (p.myPresetsPage.getMyPresets().size(), 2);
    // The selection is cleared, so the row number of the deleted preset does not come to mean its
    // neighbour.
    EXPECT_EQ (p.myPresetsPage.getSelectedUserPreset(), -1);
}
} // namespace
