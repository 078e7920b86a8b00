// The side windows of the full editor: detached tabs (POP OUT), their return on close, the INFO
// window and the routing window.
#include "support/EditorHarness.h"
#include "ui/inspect/ComponentTree.h"
#include <gtest/gtest.h>
#include "ui/routing/RoutingMatrixEditor.h"

namespace
{
struct SideWindows : ::testing::Test
{
    std::unique_ptr<guitest::EditorHarness> h;

    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        h = std::make_unique<guitest::EditorHarness>();
    }

    OndavellEditor& editor() { return *h->editor; }
    juce::Button& button (const char* name)
    {
        auto* b = dynamic_cast<juce::Button*> (ComponentTree::trouver (editor(), name).component);
        EXPECT_NE (b, nullptr) << name;
        return *b;
    }
    static juce::Rectangle<int> contentSize (juce::DocumentWindow* w)
    {
        return w != nullptr && w->getContentComponent() != nullptr ? w->getContentComponent()->getLocalBounds() : juce::Rectangle<int>();
    }
    /** Presses a window's close button and lets the posted re-attach run. */
    static void close (juce::DocumentWindow& w, const std::function<bool()>& done)
    {
        w.closeButtonPressed();
        EXPECT_TRUE (guitest::waitFor ("the close to take effect", done));
    }
};

const char* const tabNames[12] = { "samplerTab", "synthTab", "mixerTab", "fxTab", "midiTab", "fractalTab",
                                   "modTab", "arpTab", "zonesTab", "physicalTab", "dnaTab", "fmTab" };
} // namespace

TEST_F (SideWindows, TheSamplerTabOpensSmallAndComesBackAtItsLastSize)
{
    ASSERT_EQ (editor().getCurrentTab(), 0);
    guitest::click (button ("popOutButton"));
    ASSERT_TRUE (editor().getSideWindows().isDetached (0));
    auto* w = editor().getSideWindows().getDetachedWindow (0);
    ASSERT_NE (w, nullptr);
    EXPECT_EQ (w->getName(), "Sampler");
    EXPECT_TRUE (w->isAlwaysOnTop());
    EXPECT_EQ (contentSize (w), juce::Rectangle<int> (420, 320));
    EXPECT_EQ (editor().getCurrentTab(), 1);   // the first attached tab in index order
    EXPECT_EQ (button ("synthTab").getToggleState(), true);
    EXPECT_EQ (button ("samplerTab").getTooltip(), "Detached - click to bring its window to front");
    // The SAMPLER components live in the window: sub-tab buttons, layer bar, pages.
    for (const char* name : { "samplerSubTabSampler", "samplerSubTabFx", "samplerLayerButton1" })
    {
        auto* c = ComponentTree::trouver (*w, name).component;
        ASSERT_NE (c, nullptr) << name;
        EXPECT_TRUE (c->isShowing()) << name;
        EXPECT_TRUE (w->getLocalBounds().contains (w->getLocalArea (c, c->getLocalBounds()))) << name;
    }
    EXPECT_EQ (editor().getSideWindows().lines(), juce::StringArray ("window: Sampler 420x320"));

    w->setSize (600, 400);
    close (*w, [this] { return ! editor().getSideWindows().isDetached (0); });
    EXPECT_EQ (editor().getSideWindows().getDetachedWindow (0), nullptr);
    EXPECT_EQ (editor().getCurrentTab(), 0);   // the returning tab becomes current
    EXPECT_TRUE (button ("samplerTab").getTooltip().isEmpty());
    EXPECT_NE (ComponentTree::trouver (editor(), "samplerSubTabSampler").component, nullptr);

    editor().detachTab (0);
    EXPECT_EQ (contentSize (editor().getSideWindows().getDetachedWindow (0)), juce::Rectangle<int> (600, 400));
    // A second press of the close button before the posted call ran changes nothing more.
    auto* again = editor().getSideWindows().getDetachedWindow (0);
    again->closeButtonPressed();
    again->closeButtonPressed();
    EXPECT_TRUE (guitest::waitFor ("the first tab docked again", [this] { return ! editor().getSideWindows().isDetached (0); }));
    guitest::runFor (50);
    EXPECT_EQ (editor().getCurrentTab(), 0);
}

TEST_F (SideWindows, DetachingEveryTabLeavesTheMainWindowOnItsLastTab)
{
    editor().switchTab (5);
    const auto fractalSize = editor().getPage (5).getPageComponent().getLocalBounds();
    editor().detachTab (5);
    EXPECT_EQ (editor().getCurrentTab(), 0);   // FRACTAL gone: SAMPLER shows
    EXPECT_EQ (editor().getSideWindows().getDetachedWindow (5)->getName(), "Fractal");
    // A built page opens its window at the size it had in the frame.
    EXPECT_EQ (contentSize (editor().getSideWindows().getDetachedWindow (5)), fractalSize);
    for (int i = 0; i < 11; ++i)
        guitest::click (button ("popOutButton"));
    for (int n = 0; n < 12; ++n)
        EXPECT_TRUE (editor().getSideWindows().isDetached (n)) << n;
    EXPECT_EQ (editor().getSideWindows().lines().size(), 12);
    const int last = editor().getCurrentTab();

    // A detached tab's button only brings its window forward: the current tab stays, lit. (The
    // button's own click: the detached windows, always on top, may cover the tab row, where a
    // pointer click would land on them.)
    for (int n : { 5, 9 })
    {
        button (tabNames[n]).triggerClick();
        guitest::runFor (50);
        EXPECT_EQ (editor().getCurrentTab(), last) << n;
        EXPECT_TRUE (button (tabNames[last]).getToggleState()) << n;
    }
    // switchTab, which the button calls, puts its window in front of every other detached window.
    auto frontmost = []
    {
        auto& desktop = juce::Desktop::getInstance();
        juce::Component* front = nullptr;
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* w = dynamic_cast<DetachedTabWindow*> (desktop.getComponent (i)))
                front = w;
        return front;
    };
    for (int n : { 5, 9 })
    {
        editor().switchTab (n);
        // Map and restack events that the window system sends late (under load) can reorder the
        // windows after the call, so the order is awaited.
        EXPECT_TRUE (guitest::waitFor ("the detached window in front", [&] { return frontmost() == editor().getSideWindows().getDetachedWindow (n); })) << n;
        EXPECT_EQ (editor().getCurrentTab(), last) << n;
    }

    // Each closes back; the last closed is current.
    for (int n = 11; n >= 0; --n)
        close (*editor().getSideWindows().getDetachedWindow (n), [this, n] { return ! editor().getSideWindows().isDetached (n); });
    EXPECT_EQ (editor().getCurrentTab(), 0);
    EXPECT_TRUE (editor().getSideWindows().lines().isEmpty());
}

TEST_F (SideWindows, InfoAndMatrixOpenAndCloseWithTheirButtons)
{
    auto& info = button ("infoButton");
    guitest::click (info);
    auto* w = editor().getSideWindows().getInfoWindow();
    ASSERT_NE (w, nullptr);
    EXPECT_EQ (w->getName(), "INFO");
    EXPECT_EQ (contentSize (w), juce::Rectangle<int> (340, 230));
    // Beside the editor where the screen has room, and all of it on the screen in any case.
    const auto top = editor().getTopLevelComponent()->getScreenBounds();
    const auto screen = juce::Desktop::getInstance().getDisplays().getDisplayForRect (w->getScreenBounds())->userArea;
    EXPECT_TRUE (screen.contains (w->getBounds())) << w->getBounds().toString() << " on " << screen.toString();
    if (top.getRight() + 8 + w->getWidth() <= screen.getRight())
        EXPECT_EQ (w->getScreenBounds().getX(), top.getRight() + 8);
    // Escape closes it as its close button does.
    EXPECT_TRUE (w->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    ASSERT_TRUE (guitest::waitFor ("the info window closed", [this] { return editor().getSideWindows().getInfoWindow() == nullptr; }));

    // With no room on either side (the window as wide as the screen), it opens over the pages and
    // leaves the frame's INFO, RESET and BACK buttons in sight.
    auto* frame = editor().getTopLevelComponent();
    const auto before = frame->getBounds();
    frame->setBounds (screen.getX(), screen.getY(), screen.getWidth(), juce::jmin (screen.getHeight(), before.getHeight()));
    guitest::runFor (50);
    guitest::click (info);
    w = editor().getSideWindows().getInfoWindow();
    ASSERT_NE (w, nullptr);
    for (const char* name : { "infoButton", "resetAllButton", "backButton" })
        EXPECT_FALSE (w->getScreenBounds().intersects (button (name).getScreenBounds()))
            << name << " at " << button (name).getScreenBounds().toString() << " under " << w->getScreenBounds().toString();
    EXPECT_TRUE (screen.contains (w->getBounds())) << w->getBounds().toString();
    frame->setBounds (before);
    EXPECT_TRUE (w->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    ASSERT_TRUE (guitest::waitFor ("the info window closed", [this] { return editor().getSideWindows().getInfoWindow() == nullptr; }));
    EXPECT_FALSE (info.getToggleState());
    guitest::click (info);
    guitest::click (info);
    EXPECT_EQ (editor().getSideWindows().getInfoWindow(), nullptr);
    // Closed by its own button: the INFO button goes off.
    guitest::click (info);
    ASSERT_NE (editor().getSideWindows().getInfoWindow(), nullptr);
    close (*editor().getSideWindows().getInfoWindow(), [this] { return editor().getSideWindows().getInfoWindow() == nullptr; });
    EXPECT_FALSE (info.getToggleState());

    auto& matrix = button ("matrixButton");
    for (int round = 0; round < 2; ++round)
    {
        guitest::click (matrix);
        auto* m = editor().getSideWindows().getMatrixWindow();
        ASSERT_NE (m, nullptr) << round;
        EXPECT_EQ (m->getName(), "Routing Matrix");
        EXPECT_EQ (contentSize (m), juce::Rectangle<int> (1040, 720));
        EXPECT_EQ (m->getContentComponent()->getName(), "routingPage");
        guitest::click (matrix);
        EXPECT_EQ (editor().getSideWindows().getMatrixWindow(), nullptr) << round;
    }
    guitest::click (matrix);
    ASSERT_NE (editor().getSideWindows().getMatrixWindow(), nullptr);
    close (*editor().getSideWindows().getMatrixWindow(), [this] { return editor().getSideWindows().getMatrixWindow() == nullptr; });
    EXPECT_FALSE (matrix.getToggleState());

    // In a window smaller than the routing page's design size, the routing window opens inside
    // it, its close button, counts and "+ Add route" over the editor.
    {
        auto* top = editor().getTopLevelComponent();
        const auto before = top->getBounds();
        top->setSize (1000, 700);
        guitest::runFor (50);
        guitest::click (matrix);
        auto* m = editor().getSideWindows().getMatrixWindow();
        ASSERT_NE (m, nullptr);
        const auto frame = top->getScreenBounds();
        EXPECT_TRUE (frame.contains (m->getScreenBounds())) << m->getScreenBounds().toString() << " over " << frame.toString();
        auto& page = editor().getSideWindows().getRoutingPage();
        for (juce::Component* c : { (juce::Component*) &page.closeButton, (juce::Component*) &page.addRouteButton })
            EXPECT_TRUE (frame.contains (c->getScreenBounds())) << c->getName() << " at " << c->getScreenBounds().toString();
        close (*m, [this] { return editor().getSideWindows().getMatrixWindow() == nullptr; });
        top->setBounds (before);
        guitest::runFor (50);
    }
    struct Case { int w, h; juce::Rectangle<int> expected; };
    for (const auto& c : { Case { 1200, 880, { 80, 80, 1040, 720 } }, Case { 1000, 700, { 12, 12, 976, 676 } },
                           Case { 600, 400, { 12, 12, 576, 376 } } })
        EXPECT_EQ (SideWindowManager::matrixBounds ({ 0, 0, c.w, c.h }), c.expected) << c.w << "x" << c.h;

    // The scale menu is built.
    auto& size = button ("windowSizeButton");
    EXPECT_TRUE (size.isEnabled());
    EXPECT_EQ (size.getTooltip(), "Window size");
}
