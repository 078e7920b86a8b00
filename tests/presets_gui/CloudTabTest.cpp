// The panel's cloud page: hidden with its tab while no catalogue site root is set; with one, the
// CLOUD tab opens the site's preset page in a web view made once and kept, and the other pages
// hide it again; the panel closed while a page loads, while its page process does not answer,
// or after it died, ends that process within a bound.
#include "support/BoundedWait.h"
#include "BankPanelFixture.h"
#include "online/ClientSite.h"
#include "ui/kit/CloudWebBrowser.h"
#include "ui/kit/SettingsPanel.h"
#include "support/GuiTestSupport.h"
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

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

namespace
{
/** A site that takes every connection and never answers: a page from it loads for ever. */
struct SilentSite : juce::Thread
{
    SilentSite() : juce::Thread ("silent site")
    {
        listening = listener.createListener (0, "127.0.0.1");
        startThread();
    }
    ~SilentSite() override
    {
        signalThreadShouldExit();
        listener.close();
        stopThread (5000);
    }
    void run() override
    {
        while (! threadShouldExit())
            if (auto* s = listener.waitForNextConnection())
            {
                const std::lock_guard<std::mutex> l (lock);
                held.emplace_back (s);
            }
    }
    int connections()
    {
        const std::lock_guard<std::mutex> l (lock);
        return (int) held.size();
    }
    juce::String root() const { return "http://127.0.0.1:" + juce::String (listener.getBoundPort()); }

    juce::StreamingSocket listener;
    bool listening = false;
    std::mutex lock;
    std::vector<std::unique_ptr<juce::StreamingSocket>> held;
};


bool processGone (int pid) { return ! juce::File ("/proc/" + juce::String (pid)).exists(); }
} // namespace

TEST_F (CloudTabTest, ThePanelClosedWhileAPageLoadsEndsItsPageProcessWithinABound)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    ::setenv ("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    SilentSite site;
    ASSERT_TRUE (site.listening);
    // Three closes: with the page process still loading, with one that no longer answers (the
    // framework's own end then waits for it for ever), and after it died under the view.
    enum class Page { loading, notAnswering, died };
    for (const auto page : { Page::loading, Page::notAnswering, Page::died })
    {
        SCOPED_TRACE (page == Page::loading ? "page loading" : page == Page::notAnswering ? "page process not answering" : "page process died");
        ASSERT_TRUE (ClientSite::setRoot (site.root()));
        presets ({ "Piano" });
        auto& p = build();
        p.resized();
        const int before = site.connections();
        p.showCloud();
        auto* view = p.getCloudView();
        ASSERT_NE (view, nullptr);
        const int pid = view->pageProcessId();
        if (pid == 0)
            GTEST_SKIP() << "no web view here";
        EXPECT_TRUE (view->pageProcessRunning());
        ASSERT_TRUE (guitest::runUntil ([&] { return site.connections() > before; }, 30000)) << "the page never started loading";
        if (page == Page::notAnswering)
            ::kill (pid, SIGSTOP);
        if (page == Page::died)
        {
            ::kill (pid, SIGKILL);
            ASSERT_TRUE (guitest::runUntil ([&] { return ! view->pageProcessRunning(); }, 10000));
        }
        const auto start = juce::Time::getMillisecondCounter();
        testsupport::within (30000, "the panel's close", [&] { panel = nullptr; });
        // At most the silence waited for, the page process's own bound and the framework's wait.
        EXPECT_LT (juce::Time::getMillisecondCounter() - start, 15000u);
        EXPECT_TRUE (processGone (pid)) << "the page process is left (a zombie or running)";
    }
}
