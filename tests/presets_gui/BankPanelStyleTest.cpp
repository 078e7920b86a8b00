// A style chosen while the bank panel exists colours it as a panel built in that style: its
// search box (the hint, and text already typed), the sort and tag chips, the list, and the My
// presets detail with its fields filled.
#include "BankPanelFixture.h"
#include "support/GuiTestSupport.h"
#include "ui/style/Styles.h"

namespace
{
struct BankPanelStyleTest : BankPanelFixture
{
    void TearDown() override
    {
        Styles::choisir (0);
        BankPanelFixture::TearDown();
    }
    /** A panel in the style shown now, on the SoundFont page with `query` typed, or on the My
        presets page with the first preset's detail open. */
    std::unique_ptr<PresetBrowserPanel> make (bool mine, const juce::String& query)
    {
        auto p = std::make_unique<PresetBrowserPanel> (layer.get());
        p->setSize (360, 600);
        if (mine)
        {
            p->sf2TabHidden = true;
            p->showMyPresets (true);
            p->myPresetsPage.syncMyDetail (0, true);
            p->myPresetsPage.setDetailOpen (true);
        }
        else
            p->sf2Page.setSearchText (query);
        return p;
    }
};

TEST_F (BankPanelStyleTest, ASwitchColoursThePanelAsAFreshOneInThatStyle)
{
    ASSERT_TRUE (usePresetsFolder());
    juce::XmlElement root ("OndavellPreset");
    ASSERT_TRUE (root.writeTo (presetsFolder.getChildFile ("Keys.xml")));
    presets ({ "Pad", "Piano", "Strings" });
    store.save (bank);

    struct Case { int from, to; bool mine; const char* query; };
    const Case cases[] = { { 0, 2, false, "" }, { 2, 1, false, "pa" }, { 1, 0, false, "" }, { 0, 2, true, "" }, { 2, 0, true, "" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " to " + juce::String (c.to) + (c.mine ? ", my presets" : ", query \"" + juce::String (c.query) + "\""));
        Styles::choisir (c.from);
        auto live = make (c.mine, c.query);
        if (c.mine)
        {
            live->myPresetsPage.detail.descriptionEditor.setText ("warm", false);
            ASSERT_TRUE (live->myPresetsPage.detail.descriptionEditor.isVisible()) << "the detail shows";
        }
        Styles::registerRoot (*live);
        Styles::choisir (c.to);
        Styles::unregisterRoot (*live);
        auto fresh = make (c.mine, c.query);
        if (c.mine)
            fresh->myPresetsPage.detail.descriptionEditor.setText ("warm", false);
        const auto a = live->createComponentSnapshot (live->getLocalBounds(), true, 1.0f);
        const auto b = fresh->createComponentSnapshot (fresh->getLocalBounds(), true, 1.0f);
        int differing = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (! guitest::near (a.getPixelAt (x, y), b.getPixelAt (x, y), 8))
                    ++differing;
        EXPECT_EQ (differing, 0);
    }
}
} // namespace
