// The Cloud tab's view at the application's quit while its page loads and sends without a pause:
// the quit's settling ends the page process within its bound, nothing can come from the page
// after it, and the view then goes at once (the framework's own end would wait for ever for an
// event sent once the quit was posted).
#include "support/BoundedWait.h"
#include "support/GuiTestSupport.h"
#include "support/ServeurCatalogue.h"
#include "support/TestSupport.h"
#include "ui/kit/CloudWebBrowser.h"
#include <gtest/gtest.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{

int requests (const testsupport::ServeurCatalogue& s, const juce::String& start)
{
    int n = 0;
    for (const auto& l : juce::StringArray::fromLines (s.dossier.getChildFile ("requests.log").loadFileAsString()))
        n += l.startsWith (start) ? 1 : 0;
    return n;
}

/** Counts what the page sends. */
struct CountingView : CloudWebBrowser
{
    using CloudWebBrowser::CloudWebBrowser;
    bool pageAboutToLoad (const juce::String& url) override
    {
        ++sent;
        return CloudWebBrowser::pageAboutToLoad (url);
    }
    void pageFinishedLoading (const juce::String& url) override
    {
        ++sent;
        CloudWebBrowser::pageFinishedLoading (url);
    }
    std::atomic<int> sent { 0 };
};
} // namespace

TEST (CloudQuit, ThePageProcessEndsBeforeTheQuitWhileThePageSendsAndTheViewThenGoesAtOnce)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    ::setenv ("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    testsupport::ServeurCatalogue site;
    ASSERT_TRUE (site.pret());
    // A page that loads itself again every 20 ms: an event is always on its way.
    juce::var replies (new juce::DynamicObject());
    juce::var body (new juce::DynamicObject());
    body.getDynamicObject()->setProperty ("body", "<!doctype html><html><body>busy<script>setTimeout(function(){location.reload();},20);</script></body></html>");
    body.getDynamicObject()->setProperty ("type", "text/html");
    replies.getDynamicObject()->setProperty ("/plugin/busy", body);
    site.fautes (juce::JSON::toString (replies));

    juce::Component top;
    auto view = std::make_unique<CountingView> (site.racine);
    top.addAndMakeVisible (*view);
    guitest::TestWindow window (top, 800, 600);
    view->setBounds (top.getLocalBounds());
    const int pid = view->pageProcessId();
    if (pid == 0)
        GTEST_SKIP() << "no web view here";
    view->goToURL (site.url ("/plugin/busy"));
    ASSERT_TRUE (guitest::runUntil ([&] { return requests (site, "GET\t/plugin/busy") >= 5; }, 30000)) << "the page never reloaded";
    EXPECT_TRUE (view->sitePageLoaded());

    // The quit's settling, as the application calls it before it posts the quit.
    const auto start = juce::Time::getMillisecondCounter();
    testsupport::within (30000, "the settling", [] { CloudWebBrowser::settleAll(); });
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 12000u) << "the silence waited for, then the page process's own bound";
    EXPECT_FALSE (view->pageProcessRunning());

    // Nothing the page sends reaches the view any more, and no request leaves it.
    const int sent = view->sent.load(), asked = requests (site, "GET\t/plugin/busy");
    guitest::runUntil ([] { return false; }, 500);
    EXPECT_EQ (view->sent.load(), sent);
    EXPECT_EQ (requests (site, "GET\t/plugin/busy"), asked);

    // The view goes within the framework's own bound, with the loop no longer run for it.
    const auto gone = juce::Time::getMillisecondCounter();
    testsupport::within (10000, "the view's end", [&] { view.reset(); });
    EXPECT_LT (juce::Time::getMillisecondCounter() - gone, 5000u);
    EXPECT_FALSE (juce::File ("/proc/" + juce::String (pid)).exists()) << "the page process is left (a zombie or running)";
}
