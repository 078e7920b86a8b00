// The full editor's frame in a real window: golden layout, folding, window shapes, the poll,
// the tear-down order and the on-screen keyboard.
#include "support/EditorHarness.h"
#include "ui/kit/MenuSeam.h"
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/editor/PluginEditor.h"
#include "ui/editor/PageTable.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PerformanceSide.h"
#include "instrument/document/DocumentSide.h"
#include "ui/style/Styles.h"
#include <algorithm>
#include <gtest/gtest.h>
#include "ui/routing/MacroPanel.h"

namespace
{
using R = juce::Rectangle<int>;

struct FrameTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        PluginSettings::getSettingsFile().deleteFile();
    }
};

R boundsOf (guitest::EditorHarness& h, const juce::String& name)
{
    auto* c = h.find (name);
    return c != nullptr ? c->getBounds() : R (-1, -1, -1, -1);
}
} // namespace

TEST_F (FrameTest, OpensOnTheMacroPanelAndExpertShowsTheTabs)
{
    OwnedProcessor owned;
    auto editor = std::make_unique<OndavellEditor> (*owned);
    ASSERT_NE (editor, nullptr);
    auto child = [&] (const juce::String& name) -> juce::Component*
    {
        for (auto* c : editor->getChildren())
            if (c->getName() == name)
                return c;
        return nullptr;
    };
    auto* panel = dynamic_cast<MacroPanel*> (child ("macroPanel"));
    ASSERT_NE (panel, nullptr);
    EXPECT_FALSE (editor->isFullView());
    EXPECT_TRUE (panel->isVisible());
    EXPECT_FALSE (child ("content")->isVisible());

    panel->expertButton.triggerClick();
    guitest::runFor (30);
    EXPECT_TRUE (editor->isFullView());
    EXPECT_FALSE (panel->isVisible());
    EXPECT_TRUE (child ("content")->isVisible());
    editor.reset();
}

TEST_F (FrameTest, GoldenLayoutAtTheDesignSize)
{
    guitest::EditorHarness h;
    ASSERT_TRUE (h.editor->isFullView());
    ASSERT_EQ (h.editor->getWidth(), 1200);
    ASSERT_EQ (h.editor->getHeight(), 880);

    const std::pair<const char*, R> golden[] = {
        { "topBar", { 0, 0, 1500, 68 } },           { "backButton", { 1429, 8, 64, 24 } },
        { "resetAllButton", { 1355, 8, 58, 24 } },  { "masterMeter", { 940, 12, 98, 16 } },
        { "cpuMeter", { 1046, 4, 64, 32 } },
        { "presetBar", { 196, 5, 720, 30 } },       { "samplerTab", { 10, 42, 80, 26 } },
        { "samplerSoloButton", { 91, 46, 17, 18 } }, { "samplerMuteButton", { 110, 46, 17, 18 } },
        { "zonesTab", { 852, 42, 62, 26 } },        { "statusLabel", { 922, 45, 510, 20 } },
        { "infoButton", { 1443, 45, 50, 20 } },     { "keyboard", { 4, 1028, 1492, 72 } },
        { "mpeMonitor", { 4, 932, 1492, 88 } },     { "presetsPanel", { 4, 132, 252, 792 } },
        { "samplerPage", { 264, 132, 1232, 634 } }, { "bandHeaderButton", { 264, 777, 1200, 20 } },
        { "bandMaximiseButton", { 1466, 777, 28, 20 } }, { "envelopeEditor", { 264, 800, 1232, 124 } },
    };
    for (const auto& [name, r] : golden)
        EXPECT_EQ (boundsOf (h, name), r) << name;
    EXPECT_EQ (boundsOf (h, "samplerBackdrop").getY(), 76);

    ASSERT_TRUE (guitest::click (*h.find ("synthTab")));
    EXPECT_EQ (h.editor->getCurrentTab(), 1);
    EXPECT_EQ (boundsOf (h, "synthPage"), R (4, 132, 1492, 622));
    EXPECT_EQ (boundsOf (h, "voiceFxPage"), R (4, 754, 1492, 130));

    ASSERT_TRUE (guitest::click (*h.find ("mixerTab")));
    EXPECT_EQ (h.editor->getCurrentTab(), 2);
    EXPECT_EQ (boundsOf (h, "mixerPage"), R (4, 76, 1492, 848));
    EXPECT_EQ (h.find ("samplerPage"), nullptr) << "the sampler page is hidden on other tabs";

    // Leaving SAMPLER on its FX sub-tab and coming back shows the FX page again.
    ASSERT_TRUE (guitest::click (*h.find ("samplerTab")));
    ASSERT_TRUE (guitest::click (*h.find ("samplerSubTabFx")));
    EXPECT_EQ (boundsOf (h, "samplerFxPage"), R (4, 136, 1492, 606));
    ASSERT_TRUE (guitest::click (*h.find ("fmTab")));
    ASSERT_TRUE (guitest::click (*h.find ("samplerTab")));
    EXPECT_NE (h.find ("samplerFxPage"), nullptr);
    EXPECT_EQ (h.find ("samplerPage"), nullptr);
}

TEST_F (FrameTest, EnvelopeBandCompactAndFoldedLayouts)
{
    guitest::EditorHarness h;
    // Maximised: the band takes the whole page area, the page and side panel hide.
    ASSERT_TRUE (guitest::click (*h.find ("bandMaximiseButton")));
    EXPECT_EQ (boundsOf (h, "envelopeEditor"), R (4, 158, 1492, 766));
    EXPECT_EQ (boundsOf (h, "bandHeaderButton"), R (4, 135, 1460, 20));
    EXPECT_EQ (h.find ("samplerPage"), nullptr);
    EXPECT_EQ (h.find ("presetsPanel"), nullptr);
    ASSERT_TRUE (guitest::click (*h.find ("bandMaximiseButton")));
    EXPECT_EQ (boundsOf (h, "samplerPage"), R (264, 132, 1232, 634));

    // Folded: the header sits at the bottom of the right part; the setting remembers it.
    ASSERT_TRUE (guitest::click (*h.find ("bandHeaderButton")));
    EXPECT_EQ (boundsOf (h, "bandHeaderButton"), R (264, 901, 1232, 20));
    EXPECT_EQ (boundsOf (h, "samplerPage"), R (264, 132, 1232, 766));
    EXPECT_EQ (h.find ("envelopeEditor"), nullptr);
    EXPECT_TRUE (PluginSettings::getPanneauPlie ("enveloppe"));
}

TEST_F (FrameTest, FoldedMonitorGrowsThePageAreaBy64)
{
    PluginSettings::setPanneauPlie ("mpe", true);
    guitest::EditorHarness h;
    EXPECT_EQ (boundsOf (h, "mpeMonitor"), R (4, 996, 1492, 24));
    EXPECT_EQ (boundsOf (h, "presetsPanel"), R (4, 132, 252, 856));
    EXPECT_EQ (boundsOf (h, "envelopeEditor"), R (264, 856, 1232, 132));
    PluginSettings::setPanneauPlie ("mpe", false);
}

TEST_F (FrameTest, NarrowAndWideWindows)
{
    guitest::EditorHarness h;
    // Wide: the canvas stays 1100 units high, only the rows get longer.
    h.editor->setSize (1760, 880);
    EXPECT_EQ (boundsOf (h, "content"), R (0, 0, 2200, 1100));
    EXPECT_EQ (boundsOf (h, "keyboard"), R (4, 1028, 2192, 72));
    EXPECT_EQ (boundsOf (h, "backButton"), R (2129, 8, 64, 24));
    EXPECT_NEAR (h.find ("content")->getTransform().mat00, 0.8f, 1e-6f);

    // Narrow: the status line shrinks before any tab is cut ...
    h.editor->setSize (806, 880);
    const int CW = boundsOf (h, "content").getWidth();
    EXPECT_EQ (boundsOf (h, "zonesTab"), R (852, 42, 62, 26));
    EXPECT_EQ (boundsOf (h, "statusLabel").getWidth(), CW - 4 - 914 - 72);

    // ... and in the top row the master meter, the logo's margin and the buttons' margins give
    // way to the preset bar first: at the design size all have their full widths; on the
    // smallest window's canvas (1110 units) the buttons take 7/8 of theirs and the bar keeps a
    // name area; further down only the bar shrinks.
    h.editor->setSize (1200, 880);
    EXPECT_EQ (boundsOf (h, "masterMeter").getWidth(), 98);
    EXPECT_EQ (boundsOf (h, "backButton").getWidth(), 64);
    EXPECT_EQ (boundsOf (h, "presetBar").getWidth(), 720);
    h.editor->setSize (900, 660);
    EXPECT_EQ (boundsOf (h, "masterMeter").getWidth(), 52);
    EXPECT_EQ (boundsOf (h, "backButton").getWidth(), 55);
    EXPECT_EQ (boundsOf (h, "presetBar").getWidth(), 1102 - 128 - 413 - 56 - 8);
    h.editor->setSize (560, 880);
    EXPECT_EQ (boundsOf (h, "masterMeter").getWidth(), 52);
    EXPECT_EQ (boundsOf (h, "backButton").getWidth(), 55);
    EXPECT_LT (boundsOf (h, "presetBar").getWidth(), 100);

    // A zero size keeps the last layout (no non-finite transform); out of its window, so that
    // nothing clamps the size.
    auto& content = *ComponentTree::trouver (*h.editor, "content").component;
    h.window().clearContentComponent();
    h.editor->setSize (1200, 880);
    const auto before = content.getTransform();
    h.editor->setSize (0, 880);
    EXPECT_EQ (h.editor->getWidth(), 0);
    h.editor->setSize (1200, 0);
    EXPECT_TRUE (std::isfinite (content.getTransform().mat00));
    EXPECT_EQ (before.mat00, content.getTransform().mat00);
}

TEST_F (FrameTest, TwoCounterChangesInOnePeriodMakeOneRefreshAndMissingFilesAreReportedOnce)
{
    guitest::FakeDialogs dialogs;
    guitest::EditorHarness h;
    const DocumentSide document (h.processor);
    const int before = h.editor->getRefreshCount();
    document.stateChangeCounter += 1;
    document.stateChangeCounter += 1;
    guitest::runFor (260);
    EXPECT_EQ (h.editor->getRefreshCount(), before + 1);
    guitest::runFor (220);
    EXPECT_EQ (h.editor->getRefreshCount(), before + 1) << "no refresh without a change";

    document.layerMissingSf2[0] = "/gone/a.sf2";
    document.layerMissingSf2[2] = "/gone/c.sf2";
    document.layerMissingSamples[1] = 3;
    document.stateChangeCounter += 1;
    h.editor->pollNow();
    ASSERT_EQ (dialogs.asked.size(), 2u);
    EXPECT_EQ (dialogs.asked[0].title, "SF2 introuvable");
    EXPECT_TRUE (dialogs.asked[0].text.endsWith ("connecte) :\n\nL1: /gone/a.sf2\nL3: /gone/c.sf2"));
    EXPECT_EQ (dialogs.asked[1].title, "Samples introuvables");
    EXPECT_TRUE (dialogs.asked[1].text.endsWith ("\n\nL2: 3 sample(s) introuvable(s)"));
    EXPECT_EQ (h.editor->getStatusLine().getText(), "Missing samples - check your drive");
    h.editor->refreshAllFromState (true);
    EXPECT_EQ (dialogs.asked.size(), 2u) << "reported once";
}

TEST_F (FrameTest, LookAndFeelsAreDetachedBeforeTheChildrenGo)
{
    struct Probe : juce::Component
    {
        void lookAndFeelChanged() override { seen.push_back (&getLookAndFeel()); }
        std::vector<juce::LookAndFeel*> seen;
    };
    Probe probe;
    juce::LookAndFeel* editorLaf = nullptr;
    const auto subscribers = StyleRegistre::abonnes().size();
    {
        guitest::EditorHarness h;
        editorLaf = &h.editor->getLookAndFeel();
        h.editor->addChildComponent (probe);
        probe.seen.clear();
        EXPECT_GT (StyleRegistre::abonnes().size(), subscribers);
    }
    ASSERT_FALSE (probe.seen.empty()) << "the editor's destructor told its children of the change";
    EXPECT_NE (probe.seen.back(), editorLaf);
    EXPECT_EQ (StyleRegistre::abonnes().size(), subscribers);
    EXPECT_EQ (dynamic_cast<SynthLAF*> (&juce::Desktop::getInstance().getDefaultLookAndFeel()), nullptr)
        << "the shared default look-and-feel goes with its last holder";
}

TEST_F (FrameTest, AKeyClickedThroughThePeerSoundsInARenderedBlock)
{
    guitest::EditorHarness h;
    auto* kb = dynamic_cast<MorlixKeyboard*> (h.find ("keyboard"));
    ASSERT_NE (kb, nullptr);
    const auto key = kb->getRectangleForKey (60).getSmallestIntegerContainer();
    const juce::Point<int> at (key.getCentreX(), key.getBottom() - 8);
    // Keyboard focus is not what this test is about: when an earlier test's window goes, the X
    // server moves the focus, and the keyboard lets its held keys go when it loses focus.
    kb->setWantsKeyboardFocus (false);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    auto renderRms = [&]
    {
        double sum = 0.0;
        for (int b = 0; b < 8; ++b)
        {
            buffer.clear();
            midi.clear();
            audioProcessor (h.processor).processBlock (buffer, midi);
            sum += testsupport::rms (buffer.getReadPointer (0), 512);
        }
        return sum / 8.0;
    };
    EXPECT_LT (renderRms(), 1e-6) << "silent before the click";
    guitest::press (*kb, at);
    EXPECT_TRUE (PerformanceSide (h.processor).keyboardState.isNoteOn (2, 60));
    EXPECT_GT (renderRms(), 1e-3) << "the key sounds";
    guitest::release (*kb, at);
    EXPECT_FALSE (PerformanceSide (h.processor).keyboardState.isNoteOn (2, 60));
}

TEST_F (FrameTest, BackShowsTheSimpleFaceAndExpertReturns)
{
    guitest::EditorHarness h;
    // In the top-level editor BACK shows the front panel; the logo brings the full editor back.
    ASSERT_TRUE (guitest::click (*h.find ("backButton")));
    EXPECT_FALSE (h.facade().isFullEditorShown());
    EXPECT_TRUE (h.facade().panneau.isVisible());
    h.facade().showFullEditor();
    guitest::runFor (30);

    // Without an owner's BACK, the editor shows its simple face.
    h.editor->onBack = nullptr;
    ASSERT_TRUE (guitest::click (*h.find ("backButton")));
    EXPECT_FALSE (h.editor->isFullView());
    auto* expert = h.find ("macroPanel/expertButton");
    ASSERT_NE (expert, nullptr);
    ASSERT_TRUE (guitest::click (*expert));
    EXPECT_TRUE (h.editor->isFullView());

    bool called = false;
    h.editor->onBack = [&] { called = true; };
    ASSERT_TRUE (guitest::click (*h.find ("backButton")));
    EXPECT_TRUE (called);
    EXPECT_TRUE (h.editor->isFullView());

    // The window-size button opens the full editor's scale menu.
    auto* size = dynamic_cast<juce::TextButton*> (h.find ("windowSizeButton"));
    ASSERT_NE (size, nullptr);
    EXPECT_TRUE (size->isEnabled());
    EXPECT_EQ (size->getButtonText(), "100%");
    juce::StringArray lines;
    MenuSeam::intercepter ([&lines] (const juce::PopupMenu& m, std::function<void (int)>) { lines = MenuSeam::lignes (m); });
    ASSERT_TRUE (guitest::click (*size));
    MenuSeam::intercepter (nullptr);
    EXPECT_EQ (lines.size(), 8) << lines.joinIntoString ("\n");
    EXPECT_TRUE (lines.joinIntoString ("|").contains ("100% [ticked]")) << lines.joinIntoString ("\n");
    // RESET is built: it asks before resetting the whole instrument.
    auto* reset = dynamic_cast<juce::TextButton*> (h.find ("resetAllButton"));
    ASSERT_NE (reset, nullptr);
    EXPECT_TRUE (reset->isEnabled());
    EXPECT_TRUE (reset->getTooltip().startsWith ("Erase everything: L1-L4 SF2s"));
}

TEST_F (FrameTest, BelowTheDesignScaleTheFullViewScrollsInsteadOfShrinking)
{
    guitest::EditorHarness h;
    h.editor->getPageOpener().open ("sampler");
    auto child = [&h] (const juce::String& name) -> juce::ScrollBar*
    {
        for (auto* c : h.editor->getChildren())
            if (c->getName() == name)
                return dynamic_cast<juce::ScrollBar*> (c);
        return nullptr;
    };
    auto* down = child ("contentScroll");
    auto* across = child ("contentScrollAcross");
    ASSERT_NE (down, nullptr);
    ASSERT_NE (across, nullptr);
    auto& content = *h.find ("content");

    // At the design size the canvas fits: no scroll bar.
    h.editor->setSize (1200, 880);
    EXPECT_FALSE (down->isVisible());
    EXPECT_FALSE (across->isVisible());
    EXPECT_NEAR (content.getTransform().mat00, 0.8f, 1e-6f);

    // Less tall: the canvas keeps the design scale and is as wide as the window beside the bar
    // down, so only that bar shows; the smallest window (900 x 660) is laid out the same way.
    for (const int w : { 1000, 900 })
    {
        SCOPED_TRACE (w);
        h.editor->setSize (w, w == 1000 ? 700 : 660);
        EXPECT_EQ (boundsOf (h, "content"), R (0, 0, juce::roundToInt ((float) (w - 12) / CanvasScroll::minimumContentScale), 1100));
        EXPECT_NEAR (content.getTransform().mat00, CanvasScroll::minimumContentScale, 1e-6f);
        EXPECT_TRUE (down->isVisible());
        EXPECT_FALSE (across->isVisible());
        EXPECT_NEAR (content.getTransform().mat12, 0.0f, 1e-4f);
    }

    // Scrolled to the foot, the keyboard's bottom edge meets the window's and its right edge the bar.
    h.editor->setSize (1000, 700);
    down->setCurrentRangeStart (1.0e6, juce::sendNotificationSync);
    auto* keyboard = h.find ("keyboard");
    ASSERT_NE (keyboard, nullptr);
    const auto shown = h.editor->getLocalArea (keyboard, keyboard->getLocalBounds());
    EXPECT_NEAR (shown.getBottom(), 700, 1);
    EXPECT_NEAR (shown.getRight(), 1000 - 12 - 4 * CanvasScroll::minimumContentScale, 1.0);

    // The tuning strip at the design size takes its room inside the canvas: no bar at all.
    h.editor->setSize (1200, 880);
    auto* tuning = dynamic_cast<juce::Button*> (h.find ("microtonalButton"));
    ASSERT_NE (tuning, nullptr);
    tuning->setToggleState (true, juce::sendNotificationSync);
    EXPECT_FALSE (down->isVisible());
    EXPECT_FALSE (across->isVisible());
    EXPECT_NEAR (content.getWidth() * content.getTransform().mat00, 1200, 1.0);
    tuning->setToggleState (false, juce::sendNotificationSync);

    // Back to a large window: no bar, no offset left behind.
    h.editor->setSize (1920, 1080);
    EXPECT_FALSE (down->isVisible());
    EXPECT_NEAR (content.getTransform().mat12, 0.0f, 1e-4f);
    EXPECT_NEAR (content.getTransform().mat02, 0.0f, 1e-4f);
}

namespace
{
/** The showing components of `root` (outside the views that scroll their own content) whose
    bounds reach past `right` in root's coordinates, as "name path: bounds", and the views that
    scroll sideways, except inside `mayScroll`. */
void pastTheRight (juce::Component& root, juce::Component& c, const juce::String& path, int right, juce::StringArray& out,
                   const std::vector<const juce::Component*>& mayScroll)
{
    for (auto* child : c.getChildren())
    {
        if (! child->isShowing() || child->getWidth() <= 0 || child->getHeight() <= 0)
            continue;
        const auto name = path + "/" + (child->getName().isEmpty() ? juce::String ("?") : child->getName());
        const auto area = root.getLocalArea (child, child->getLocalBounds());
        auto* view = dynamic_cast<juce::Viewport*> (child);
        if (area.getRight() > right)
            out.add (name + ": " + area.toString());
        else if (view == nullptr)
            pastTheRight (root, *child, name, right, out, mayScroll);
        else if (view->canScrollHorizontally()
                 && std::none_of (mayScroll.begin(), mayScroll.end(), [view] (auto* m) { return m != nullptr && (m == view || m->isParentOf (view)); }))
            out.add (name + " scrolls sideways");
    }
}
} // namespace

TEST_F (FrameTest, AtTheSmallWindowEveryPageFitsTheWidthOrScrollsInItsOwnView)
{
    guitest::EditorHarness h;
    h.editor->setSize (1000, 700);
    auto& content = *h.find ("content");
    juce::ScrollBar* across = nullptr;
    for (auto* c : h.editor->getChildren())
        if (c->getName() == "contentScrollAcross")
            across = dynamic_cast<juce::ScrollBar*> (c);
    ASSERT_NE (across, nullptr);
    juce::StringArray names;
    for (const auto& row : pageRows())
    {
        names.add (row.name);
        for (auto* sub : row.subPages)
            names.add (juce::String (row.name) + "/" + sub);
    }
    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        ASSERT_TRUE (h.editor->getPageOpener().open (name));
        guitest::runFor (20);
        EXPECT_FALSE (across->isVisible());
        // The canvas, drawn at its scale, ends at the bar down the right edge.
        EXPECT_NEAR ((float) content.getWidth() * content.getTransform().mat00, 1000.0f - 12.0f, 1.0f);
        // The mixer's sixteen strips scroll in their own view below the window's default size
        // (they would be under their least width), and the FM page's body, laid out for its whole
        // width, scrolls in its own; every other page fits.
        juce::StringArray past;
        pastTheRight (content, content, "content", content.getWidth(), past, { h.find ("mixerPage"), h.find ("fmScroller") });
        EXPECT_TRUE (past.isEmpty()) << past.joinIntoString ("\n");
    }
}

TEST_F (FrameTest, TheSimpleViewAndTheOverlaysFillTheWindowAndKeepTheMinimumScale)
{
    guitest::EditorHarness h;
    ASSERT_TRUE (h.editor->getPageOpener().open ("simple"));
    juce::ScrollBar* down = nullptr;
    for (auto* c : h.editor->getChildren())
        if (c->getName() == "contentScroll")
            down = dynamic_cast<juce::ScrollBar*> (c);
    ASSERT_NE (down, nullptr);
    auto* panel = h.find ("macroPanel");
    auto* boxes = h.find ("mpeBoxLayer");
    ASSERT_NE (panel, nullptr);
    ASSERT_NE (boxes, nullptr);
    // Window, the scale drawn at, and whether the simple view scrolls down.
    struct Case { int w, h; float scale; bool scrolls; };
    for (auto c : { Case { 1200, 880, 1.0f, false }, Case { 1920, 1080, 1080.0f / 880.0f, false },
                    Case { 1000, 700, 700.0f / 880.0f, false }, Case { 900, 660, CanvasScroll::minimumContentScale, true } })
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        h.editor->setSize (c.w, c.h);
        EXPECT_NEAR (panel->getTransform().mat00, c.scale, 1e-4f);
        EXPECT_NEAR (boxes->getTransform().mat00, c.scale, 1e-4f);
        EXPECT_EQ (down->isVisible(), c.scrolls);
        // The canvas holds the design and reaches the window's right edge (or the bar's).
        EXPECT_GE (panel->getHeight(), 880);
        EXPECT_NEAR ((float) panel->getWidth() * c.scale, (float) (c.w - (c.scrolls ? 12 : 0)), 1.0f);
        EXPECT_NEAR ((float) boxes->getWidth() * c.scale, (float) c.w, 1.0f);
        if (c.scrolls)
        {
            // Scrolled to the foot, the panel's bottom edge meets the window's.
            down->setCurrentRangeStart (1.0e6, juce::sendNotificationSync);
            EXPECT_NEAR (h.editor->getLocalArea (panel, panel->getLocalBounds()).getBottom(), c.h, 1);
            down->setCurrentRangeStart (0.0, juce::sendNotificationSync);
        }
    }
}

TEST_F (FrameTest, TheSettingsCallOutOpensUnderTheTabRowOnAGroundThatGoesWithIt)
{
    guitest::EditorHarness h;
    auto& editor = *h.editor;
    auto childOfEditor = [&editor] (auto* none, const juce::String& name) -> decltype (none)
    {
        for (auto* c : editor.getChildren())
            if (auto* t = dynamic_cast<decltype (none)> (c); t != nullptr && (name.isEmpty() || c->getName() == name) && c->isVisible())
                return t;
        return nullptr;
    };
    for (const auto size : { juce::Point<int> (1200, 880), juce::Point<int> (1000, 700), juce::Point<int> (1920, 1080) })
    {
        SCOPED_TRACE (size.toString());
        editor.setSize (size.x, size.y);
        ASSERT_TRUE (editor.getPageOpener().open ("bar/settings"));
        juce::CallOutBox* box = nullptr;
        ASSERT_TRUE (guitest::runUntil ([&] { return (box = childOfEditor ((juce::CallOutBox*) nullptr, {})) != nullptr; }))
            << "the settings call-out to open";
        auto* bar = h.find ("topBar");
        ASSERT_NE (bar, nullptr);
        const int tabRowBottom = editor.getLocalArea (bar, bar->getLocalBounds()).getBottom();
        // Its arrow points up at the tab row's foot; no tab lies under what it draws (from the
        // arrow's tip, the border less the arrow's 16 pixels below the box's top edge).
        const int indent = juce::jmax (box->getLookAndFeel().getCallOutBoxBorderSize (*box), 16) - 16;
        const auto drawn = box->getBounds().withTrimmedTop (indent);
        EXPECT_NEAR (drawn.getY(), tabRowBottom, 1) << box->getBounds().toString();
        for (const auto& row : pageRows())
            if (auto* tab = h.find (row.tabMember))
                EXPECT_FALSE (drawn.intersects (editor.getLocalArea (tab, tab->getLocalBounds()))) << row.tabMember;
        // The page under the tab row gives way to an opaque ground, behind the call-out.
        auto* veil = childOfEditor ((juce::Component*) nullptr, "callOutVeil");
        ASSERT_NE (veil, nullptr);
        EXPECT_TRUE (veil->isOpaque());
        EXPECT_EQ (veil->getBounds(), editor.getLocalBounds().withTop (tabRowBottom));
        EXPECT_LT (editor.getIndexOfChildComponent (veil), editor.getIndexOfChildComponent (box));
        // It goes with the call-out.
        box->dismiss();
        EXPECT_TRUE (guitest::runUntil ([&] { return ! veil->isVisible(); })) << "the ground to go with the call-out";
    }
}
