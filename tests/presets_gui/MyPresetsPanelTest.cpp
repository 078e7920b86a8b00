// The My presets page on a temporary presets folder: order, the pack file, the rated and bank
// filters, the star and heart zones of a row, the sidecars read once, and the full-window
// layout with its hero card and macro knobs.
#include "BankPanelFixture.h"
#include "core/settings/PluginSettings.h"
#include "library/MyPresetList.h"

namespace
{
struct MyPresetsPanelTest : BankPanelFixture
{
    void SetUp() override
    {
        BankPanelFixture::SetUp();
        presetsFolder = folder.getChildFile ("Presets");
        presetsFolder.createDirectory();
        ASSERT_TRUE (PluginSettings::setMainPresetsFolder (presetsFolder));
        for (auto* n : { "Pad", "bass", "Lead" })
            presetsFolder.getChildFile (juce::String (n) + ".xml").replaceWithText ("<OndavellPreset/>");
        presetsFolder.getChildFile ("Packs.xml").replaceWithText ("<Packs/>");
    }
    void sidecar (const char* name, int stars, const char* tags)
    {
        PluginPresetMeta m;
        m.stars = stars;
        m.tags = tags;
        ASSERT_TRUE (m.save (presetsFolder.getChildFile (juce::String (name) + ".xml")));
    }
    juce::String listed (const MyPresetList& list)
    {
        juce::StringArray names;
        for (const auto& f : list.getFiles())
            names.add (f.getFileNameWithoutExtension());
        return names.joinIntoString (",");
    }
    juce::File presetsFolder;
};

TEST_F (MyPresetsPanelTest, OrderPackFileRatedAndBankFilters)
{
    sidecar ("Lead", 3, "warmth, Lead");
    sidecar ("Pad", 0, "Warm");
    MyPresetList list;
    const struct { bool rated; const char* bank; const char* expected; } cases[] = {
        { false, "", "bass,Lead,Pad" },
        { true, "", "Lead" },
        { false, "warm", "Pad" },
        { false, "WARMTH", "Lead" },
        { true, "warm", "" },
    };
    for (const auto& c : cases)
    {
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
    ASSERT_EQ (p.getMyPresets().size(), 3);
    const auto bass = presetsFolder.getChildFile ("bass.xml");

    const struct { int x; int stars; bool fav; } clicks[] = { { 320, 1, false }, { 375, 5, false }, { 380, 5, true }, { 375, 0, true } };
    for (const auto& c : clicks)
    {
        p.clickUserRow (0, c.x, 400);
        PluginPresetMeta m;
        m.load (bass);
        EXPECT_EQ (m.stars, c.stars) << c.x;
        EXPECT_EQ (m.fav, c.fav) << c.x;
    }
    EXPECT_TRUE (loaded.isEmpty());
    EXPECT_EQ (p.getSelectedUserPreset(), -1);
    p.clickUserRow (1, 300, 400);
    EXPECT_EQ (p.getSelectedUserPreset(), 1);
    ASSERT_EQ (loaded.size(), 1);
    EXPECT_EQ (loaded[0].getFileName(), "Lead.xml");

    const int reads = p.getMyPresets().reads();
    p.setSize (600, 700);
    juce::Image image (juce::Image::ARGB, 600, 700, true);
    juce::Graphics g (image);
    p.paintEntireComponent (g, false);
    p.myList.paintEntireComponent (g, false);
    EXPECT_EQ (p.getMyPresets().reads(), reads);
}

TEST_F (MyPresetsPanelTest, FullWindowLayoutPlacesTheHeroCardKnobsAndSidebar)
{
    auto& p = build();
    p.fullScreenForm = true;
    p.sf2TabHidden = true;
    p.exploreButton.setVisible (true);
    p.showMyPresets (true);
    p.clickUserRow (0, 10, 400);
    p.setSize (600, 700);
    const juce::Rectangle<int> knobs[] = { { 361, 512, 72, 72 }, { 487, 512, 72, 72 }, { 361, 600, 72, 72 }, { 487, 600, 72, 72 } };
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (p.macroKnobs[(size_t) k].getBounds(), knobs[k]) << k;
        EXPECT_TRUE (p.macroKnobs[(size_t) k].isVisible());
    }
    EXPECT_EQ (p.macroLabels[0].getBounds(), juce::Rectangle<int> (334, 584, 126, 16));
    EXPECT_EQ (p.exploreButton.getBounds(), juce::Rectangle<int> (10, 17, 170, 24));
    EXPECT_EQ (p.myList.getX(), 190);
    EXPECT_EQ (p.myList.getRight(), 320) << "the hero card takes x 320 to 600";

    // The compact form never offers My presets.
    auto compact = std::make_unique<PresetBrowserPanel> (layer.get());
    compact->topRowHidden = true;
    compact->showMyPresets (true);
    EXPECT_FALSE (compact->isMyPresetsShown());
}
} // namespace
