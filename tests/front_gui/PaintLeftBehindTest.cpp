// What the screen shows after a menu, a call-out or the Cloud tab's web view closes: the area they
// covered is drawn again, with no mouse passing over it. Pictures are read from the X server, the
// panel's live figures stopped (its ticks are the test's own).
#include "support/EditorHarness.h"
#include "support/GuiTestSupport.h"
#include "support/ServeurCatalogue.h"
#include "ui/kit/ScreenCapture.h"
#include "ui/kit/CloudWebBrowser.h"
#include "ui/kit/RepaintPacer.h"
#include "core/settings/PluginSettings.h"
#include "online/ClientSite.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace
{
/** True when no pixel differs by more than `tolerance` in a channel: the seams of a partial
    repaint of the scaled panel differ by a level or three, a drawing left behind by far more. */
bool same (const juce::Image& a, const juce::Image& b, int tolerance = 0)
{
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
        return false;
    if (tolerance == 0)
        return guitest::differingPixels (a, b) == 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! guitest::near (a.getPixelAt (x, y), b.getPixelAt (x, y), tolerance))
                return false;
    return true;
}

/** A plain call-out content. */
struct Bubble : juce::Component
{
    Bubble() { setSize (240, 160); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::orange); }
};
} // namespace

TEST (PaintLeftBehind, AClosedMenuOrCallOutLeavesNoDrawingOverThePanel)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    RepaintPacer pacer;   // as the application paints its windows
    guitest::FacadeHarness h;
    auto& panel = h.panel();
    ASSERT_TRUE (guitest::waitFor ("the panel on the screen", [&] { return panel.isShowing(); }));
    // Below the corner where the other window of the cases may open (the X server places it).
    const auto area = panel.getScreenBounds().reduced (2).withTrimmedTop (140);
    juce::Image before;
    // The first paints settle: the picture holds still.
    ASSERT_TRUE (guitest::waitFor ("a still picture of the panel", [&]
    {
        auto now = ScreenCapture::take (area);
        const bool still = same (now, before);
        before = now;
        return still;
    }, 10000));

    // What the reported case does after the close: a choice that opens a window (a file chooser),
    // whose making waits for the X server and so reads the exposure of the closed one ahead.
    std::unique_ptr<guitest::TestWindow> other;
    juce::Component otherContent;
    const auto openOther = [&]
    {
        other = std::make_unique<guitest::TestWindow> (otherContent, 120, 90);
        other->setTopLeftPosition (0, 0);
    };
    struct Case
    {
        const char* what;
        std::function<void()> open, close;
        std::function<bool()> shown;
    };
    const auto target = juce::Rectangle<int> (1, 1).withPosition (area.getPosition() + juce::Point<int> (300, 60));
    Bubble bubble;
    std::unique_ptr<juce::CallOutBox> box;
    const int windows = juce::ComponentPeer::getNumPeers();
    const Case cases[] = {
        { "a pop-up menu whose choice opens a window",
          [&]
          {
              juce::PopupMenu m;
              for (int i = 1; i <= 12; ++i)
                  m.addItem (i, "An item of the menu, number " + juce::String (i));
              m.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea (target), [&] (int) { openOther(); });
          },
          [] { juce::PopupMenu::dismissAllActiveMenus(); },
          [&] { return juce::ComponentPeer::getNumPeers() > windows && other == nullptr; } },
        { "a call-out closed as a window opens",
          [&]
          {
              box = std::make_unique<juce::CallOutBox> (bubble, target, nullptr);
              box->setVisible (true);
          },
          [&]
          {
              box = nullptr;
              openOther();
          },
          [&] { return box != nullptr; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.open();
        ASSERT_TRUE (guitest::waitFor ("it on the screen over the panel", [&] { return c.shown() && ! same (ScreenCapture::take (area), before, 8); }));
        c.close();
        ASSERT_TRUE (guitest::waitFor ("its window gone", [&] { return ! c.shown(); }));
        // Its window went with an X sync, which reads the exposure of what it covered ahead.
        EXPECT_TRUE (guitest::waitFor ("the panel's picture as before it opened", [&] { return same (ScreenCapture::take (area), before, 8); }, 5000));
        other = nullptr;
        guitest::runFor (200);
    }
}

TEST (PaintLeftBehind, TheWebViewLeavesTheScreenWhenItOrAParentIsHidden)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    ::setenv ("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);   // no GPU under Xvfb
    RepaintPacer pacer;
    testsupport::ServeurCatalogue server;
    ASSERT_TRUE (server.pret());
    juce::var faults (new juce::DynamicObject()), page (new juce::DynamicObject());
    page.getDynamicObject()->setProperty ("body", "<!doctype html><html><body style=\"margin:0;background:#00c040\"></body></html>");
    page.getDynamicObject()->setProperty ("type", "text/html");
    faults.getDynamicObject()->setProperty ("/green", page);
    server.fautes (juce::JSON::toString (faults));

    struct Back : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkblue); }
    } root;
    juce::Component holder;
    root.addAndMakeVisible (holder);
    holder.setBounds (20, 20, 360, 260);
    guitest::TestWindow window (root, 400, 300);
    auto view = std::make_unique<CloudWebBrowser> (server.racine);
    holder.addAndMakeVisible (*view);
    view->setBounds (holder.getLocalBounds());
    view->goToURL (server.url ("/green"));
    const auto green = juce::Colour (0x00, 0xc0, 0x40);
    const auto picture = [&] { return ScreenCapture::take (holder.getScreenBounds().reduced (10)); };
    ASSERT_TRUE (guitest::waitFor ("the page on the screen", [&] { return guitest::shareNear (picture(), green) > 0.9; }, 60000));

    struct Step
    {
        const char* what;
        std::function<void()> apply;
        bool shows;
    };
    const Step steps[] = {
        { "its parent hidden (the browser closed)", [&] { holder.setVisible (false); }, false },
        { "its parent shown again", [&] { holder.setVisible (true); }, true },
        { "the view hidden (another tab)", [&] { view->setVisible (false); }, false },
        { "the view shown again", [&] { view->setVisible (true); }, true },
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.what);
        s.apply();
        EXPECT_EQ (view->pageInView(), s.shows);
        if (s.shows)
            EXPECT_TRUE (guitest::waitFor ("the page on the screen again", [&] { return guitest::shareNear (picture(), green) > 0.9; }, 20000));
        else
            EXPECT_TRUE (guitest::waitFor ("what lies under the page on the screen", [&] { return guitest::shareNear (picture(), green) == 0.0; }, 5000));
    }
    view = nullptr;
}
