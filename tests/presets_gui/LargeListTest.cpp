// A large My presets list is read on a worker: the page shows no rows ("Reading…") until the
// newest read arrives, an older read arriving later is dropped, and a panel that goes away
// while reading takes nothing.
#include "BankPanelFixture.h"
#include "support/GuiTestSupport.h"

namespace
{
struct LargeListTest : BankPanelFixture
{
    void SetUp() override
    {
        BankPanelFixture::SetUp();
        ASSERT_TRUE (usePresetsFolder());
        for (auto* n : { "Pad", "Bass", "Lead" })
            add (n);
    }
    void add (const char* name)
    {
        presetsFolder.getChildFile (juce::String (name) + ".xml").replaceWithText ("<OndavellPreset/>");
    }
    bool waitForList (PresetBrowserPanel& p)
    {
        for (int i = 0; i < 200 && p.myPresetsPage.isReadingList(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        return ! p.myPresetsPage.isReadingList();
    }
    int rows() { return panel->myPresetsPage.myList.getModel()->getNumRows(); }
};
} // namespace

TEST_F (LargeListTest, ALargeListIsReadOffTheMessageThreadAndTheNewestReadWins)
{
    presets ({ "Piano" });
    auto& p = build();
    p.myPresetsPage.largeListSize = 3;
    p.showMyPresets (true);   // the first read, from an empty list, is done at once
    ASSERT_FALSE (p.myPresetsPage.isReadingList());
    ASSERT_EQ (rows(), 3);

    add ("Choir");
    p.refreshMyPresets();
    EXPECT_TRUE (p.myPresetsPage.isReadingList());
    EXPECT_EQ (rows(), 0);
    add ("Drums");
    p.refreshMyPresets();   // the first read is stale now
    ASSERT_TRUE (waitForList (p));
    EXPECT_EQ (rows(), 5);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (rows(), 5);
    EXPECT_EQ (p.myPresetsPage.getMyPresets().file (0).getFileNameWithoutExtension(), "Bass");
}

TEST_F (LargeListTest, APanelGoneWhileReadingTakesNothing)
{
    presets ({ "Piano" });
    auto& p = build();
    p.myPresetsPage.largeListSize = 1;
    p.showMyPresets (true);
    p.refreshMyPresets();
    EXPECT_TRUE (p.myPresetsPage.isReadingList());
    panel = nullptr;   // waits for the worker; its answer finds no panel
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    SUCCEED();
}
