// The panel's cloud page: hidden with its tab while no catalogue site root is set; with one, the
// CLOUD tab opens the site's preset page in a web view made once and kept, and the other pages
// hide it again.
#include "BankPanelFixture.h"
#include "online/ClientSite.h"
#include "ui/kit/CloudWebBrowser.h"
#include "ui/kit/SettingsPanel.h"
#include "support/GuiTestSupport.h"
#include <cstdlib>

namespace
{
struct CloudTabTest : BankPanelFixture
{
    void TearDown() override
    {
        BankPanelFixture::TearDown();
        ClientSite::setRoot ({});
    }
    juce::String tab() const { return panel->getProperties()["tab"].toString(); }
};
} // namespace

TEST_F (CloudTabTest, WithoutASiteRootTheTabIsHiddenAndNothingOpens)
{
    ASSERT_TRUE (ClientSite::setRoot ({}));
    presets ({ "Piano" });
    auto& p = build();
    p.resized();
    EXPECT_FALSE (p.cloudTab.isVisible());
    p.showCloud();
    EXPECT_FALSE (p.isCloudShown());
    EXPECT_EQ (p.getCloudView(), nullptr);
    EXPECT_EQ (tab(), "sf2");
    EXPECT_TRUE (p.sf2Page.presetList.isVisible());
}

TEST_F (CloudTabTest, TheTabFollowsTheAddressKeptInTheSettings)
{
    ASSERT_TRUE (ClientSite::setRoot ({}));
    presets ({ "Piano" });
    auto& p = build();
    p.resized();
    ASSERT_FALSE (p.cloudTab.isVisible());
    // Kept in the settings panel, which tells its listeners: the tab comes without a restart.
    ASSERT_TRUE (ClientSite::setRoot ("http://127.0.0.1:9"));
    SettingsPanel::changes().sendSynchronousChangeMessage();
    EXPECT_TRUE (p.cloudTab.isVisible());
    ASSERT_TRUE (ClientSite::setRoot ({}));
    SettingsPanel::changes().sendSynchronousChangeMessage();
    EXPECT_FALSE (p.cloudTab.isVisible());
}

TEST_F (CloudTabTest, WithASiteRootTheTabShowsOneViewAndTheOtherPagesHideIt)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    ::setenv ("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    ASSERT_TRUE (ClientSite::setRoot ("http://127.0.0.1:9"));
    presets ({ "Piano" });
    auto& p = build();
    p.resized();
    EXPECT_TRUE (p.cloudTab.isVisible());
    EXPECT_EQ (p.cloudTab.getButtonText(), "CLOUD");

    p.cloudTab.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    ASSERT_TRUE (p.isCloudShown());
    auto* view = p.getCloudView();
    ASSERT_NE (view, nullptr);
    EXPECT_TRUE (view->isVisible());
    EXPECT_EQ (view->getBounds(), p.getLocalBounds().withTrimmedTop (26));
    EXPECT_EQ (tab(), "cloud");
    EXPECT_FALSE (p.sf2Page.presetList.isVisible());
    EXPECT_FALSE (p.myPresetsPage.myList.isVisible());
    EXPECT_TRUE (p.cloudTab.getToggleState());
    EXPECT_FALSE (p.sf2Tab.getToggleState());

    p.showMyPresets (true);
    EXPECT_FALSE (p.isCloudShown());
    EXPECT_FALSE (view->isVisible());
    EXPECT_FALSE (p.cloudTab.getToggleState());
    EXPECT_EQ (tab(), "my");

    p.showCloud();   // the same view again, not a new one
    EXPECT_EQ (p.getCloudView(), view);
    EXPECT_TRUE (view->isVisible());
    EXPECT_FALSE (p.playButton.isVisible()) << "no way to close: no Play";

    // With a way to close the full-window panel, "Play" heads the page and closes it.
    int closes = 0;
    p.onCloseFullScreen = [&closes] { ++closes; };
    p.resized();
    ASSERT_TRUE (p.playButton.isVisible());
    EXPECT_EQ (p.playButton.getButtonText(), juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xb6  Play")));
    EXPECT_GE (view->getY(), p.playButton.getBottom());
    p.playButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (closes, 1);

    p.showMyPresets (false);
    EXPECT_EQ (tab(), "sf2");
    EXPECT_TRUE (p.sf2Page.presetList.isVisible());
    EXPECT_FALSE (view->isVisible());
    EXPECT_FALSE (p.playButton.isVisible());
}

TEST_F (CloudTabTest, TheFormWithoutATopRowNeverOpensIt)
{
    ASSERT_TRUE (ClientSite::setRoot ("http://127.0.0.1:9"));
    presets ({ "Piano" });
    auto& p = build();
    p.topRowHidden = true;
    p.hideTabs();
    p.showCloud();
    EXPECT_FALSE (p.isCloudShown());
    EXPECT_EQ (p.getCloudView(), nullptr);
    p.resized();
    EXPECT_FALSE (p.cloudTab.isVisible());
}
