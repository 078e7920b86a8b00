// The tooltips of the controls a player can click: which components count as controls, a page's
// own text against a parent's and the frame's, the frame's texts from the help rows and its table,
// and the tooltip window showing a control's text when the mouse rests on it.
#include "support/EditorHarness.h"
#include "ui/editor/FrameTooltips.h"
#include "ui/front/Aide.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/kit/ControlTooltips.h"
#include <gtest/gtest.h>

TEST (ControlTooltips, WhatAPlayerCanClickIsAControl)
{
    juce::Component root;
    juce::TextButton button;
    juce::Slider knob;
    juce::ComboBox chooser;
    juce::TextEditor field;
    juce::Label caption;
    juce::Component plain, pointing, passing;
    juce::TextButton clickThrough;
    juce::Slider stepper (juce::Slider::IncDecButtons, juce::Slider::TextBoxLeft);
    juce::ScrollBar bar (true);
    pointing.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    passing.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    passing.setInterceptsMouseClicks (false, false);
    clickThrough.setInterceptsMouseClicks (false, false);
    for (auto* c : std::initializer_list<juce::Component*> { &button, &knob, &chooser, &field, &caption, &plain, &pointing, &passing,
                                                              &clickThrough, &stepper, &bar })
        root.addAndMakeVisible (c);

    const struct
    {
        const char* what;
        juce::Component* c;
        bool control;
    } cases[] = {
        { "a button", &button, true },
        { "a knob", &knob, true },
        { "a chooser", &chooser, true },
        { "a component of our own with the pointing hand", &pointing, true },
        { "a text editor", &field, false },
        { "a label", &caption, false },
        { "a plain component", &plain, false },
        { "a pointing component that lets clicks through", &passing, false },
        { "a button that lets clicks through", &clickThrough, false },
    };
    for (const auto& k : cases)
        EXPECT_EQ (ControlTooltips::isControl (*k.c), k.control) << k.what;

    // The parts of another control: a stepper's arrows, a scroll bar's buttons.
    int parts = 0;
    for (auto* owner : std::initializer_list<juce::Component*> { &stepper, &bar })
        for (auto* part : owner->getChildren())
            if (dynamic_cast<juce::Button*> (part) != nullptr)
            {
                ++parts;
                EXPECT_FALSE (ControlTooltips::isControl (*part)) << part->getName();
            }
    EXPECT_GE (parts, 2) << "the stepper's arrows and the scroll bar's buttons";
}

TEST (ControlTooltips, AControlsOwnTextWinsAndAParentsServes)
{
    juce::Component root;
    juce::TextButton own, bare, underCard;
    struct Card : juce::Component, juce::SettableTooltipClient {} card;
    root.addAndMakeVisible (own);
    root.addAndMakeVisible (bare);
    root.addAndMakeVisible (card);
    card.addAndMakeVisible (underCard);
    own.setTooltip ("Its own text");
    card.setTooltip ("The card's text");

    EXPECT_EQ (ControlTooltips::shownFor (underCard), "The card's text");
    EXPECT_EQ (ControlTooltips::shownFor (bare), "");

    int asked = 0;
    ControlTooltips::fill (root, [&] (juce::Component&) { ++asked; return juce::String ("From the source"); });
    EXPECT_EQ (own.getTooltip(), "Its own text");
    EXPECT_EQ (underCard.getTooltip(), "") << "its parent gives one";
    EXPECT_EQ (bare.getTooltip(), "From the source");
    EXPECT_EQ (asked, 1) << "only the control that showed nothing is asked for";

    // A source with nothing to say leaves the control as it was.
    juce::TextButton later;
    root.addAndMakeVisible (later);
    EXPECT_FALSE (ControlTooltips::fillOne (later, [] (juce::Component&) { return juce::String(); }));
    EXPECT_EQ (later.getTooltip(), "");
}

namespace
{
juce::String tooltipOf (guitest::EditorHarness& h, const juce::String& path)
{
    auto* c = ComponentTree::trouver (*h.editor, path).component;
    EXPECT_NE (c, nullptr) << path;
    return c != nullptr ? ControlTooltips::shownFor (*c) : juce::String ("(missing)");
}
} // namespace

TEST (FrameTooltips, ControlsShowTheirHelpRowOrTheFramesText)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;

    ASSERT_TRUE (h.editor->getPageOpener().open ("physical/flute"));
    const auto* row = Aide::chercher ("flute_kind_concert");
    ASSERT_NE (row, nullptr);
    EXPECT_EQ (tooltipOf (h, "flute_kind_concert"), row->ligne1) << "the help row's first line, word for word";

    // Controls without a help key of their own whose text a help row already gives: that row's line.
    const struct
    {
        const char* page;
        const char* path;
        const char* helpKey;
    } byRow[] = {
        { "sampler", "samplerPage/lpButton", "phys_outfilter_lp" },
        { "sampler", "samplerPage/monoButton", "phys_playMono" },
        { "synth", "voiceFxPage/bpButton", "phys_outfilter_bp" },
        { "synth", "synthPage/monoButton", "phys_playMono" },
    };
    for (const auto& k : byRow)
    {
        ASSERT_TRUE (h.editor->getPageOpener().open (k.page)) << k.page;
        const auto* line = Aide::chercher (k.helpKey);
        ASSERT_NE (line, nullptr) << k.helpKey;
        EXPECT_EQ (tooltipOf (h, k.path), line->ligne1) << k.path;
    }

    ASSERT_TRUE (h.editor->getPageOpener().open ("arp"));
    const struct
    {
        const char* path;
        const char* text;
    } cases[] = {
        { "arpPage/enableButton", "Arpeggiator on/off (right-click: macro)" },   // the page's own
        { "arpPage/octaveButton2", "The arpeggio spans 2 octave(s)" },            // the caption in the text
        { "arpPage/patternButton4", "Plays the held notes in the order AS PLAYED" },
        { "arpPage/diceButton", "Fills the steps at random" },
    };
    for (const auto& k : cases)
        EXPECT_EQ (tooltipOf (h, k.path), juce::String::fromUTF8 (k.text)) << k.path;

    ASSERT_TRUE (h.editor->getPageOpener().open ("mod/lfo2"));
    EXPECT_EQ (tooltipOf (h, "lfoPanel2/trigRETRIG"), "Every note restarts the LFO");
    EXPECT_EQ (tooltipOf (h, "modulationPage/tabLFO3"), "Shows LFO 3") << "the number from the name";
}

namespace
{
/** Brings the window forward, moves the mouse onto the control through the peer of `holder` (the
    top-level component the tooltip window lies in) and waits for that tooltip window to show
    `expected`. */
void hoverShows (juce::TopLevelWindow& window, juce::Component& holder, juce::Component& control, const juce::String& expected)
{
    window.toFront (true);
    ASSERT_TRUE (guitest::waitFor ("the window to be the active one", [] { return juce::Process::isForegroundProcess(); }, 5000));
    auto* peer = holder.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto at = holder.getLocalPoint (&control, control.getLocalBounds().getCentre()).toFloat();
    const auto shownTip = [&]
    {
        for (auto* child : holder.getChildren())
            if (auto* w = dynamic_cast<juce::TooltipWindow*> (child); w != nullptr && w->isVisible())
                return w->getTipFor (control);
        return juce::String();
    };
    // The mouse comes in and rests on the control. The server's own crossing events for the real
    // pointer, outside the window, may still arrive after it: then it comes back to the same place.
    ComponentTree::sendMouse (*peer, at + juce::Point<float> (-3.0f, 0.0f), {});
    ComponentTree::sendMouse (*peer, at, {});
    EXPECT_TRUE (guitest::waitFor ("the tooltip window to show the control's text", [&]
    {
        if (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse() != &control)
            ComponentTree::sendMouse (*peer, at, {});
        return shownTip() == expected;
    }, 8000)) << control.getName() << ": " << shownTip();
}
} // namespace

TEST (FrameTooltips, TheMouseRestingOnAControlShowsItsText)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;
    ASSERT_TRUE (h.editor->getPageOpener().open ("arp"));
    auto* dice = dynamic_cast<juce::TextButton*> (ComponentTree::trouver (*h.editor, "arpPage/diceButton").component);
    ASSERT_NE (dice, nullptr);
    // As a control made after the last fill: the tooltip window gives it its text when asked.
    dice->setTooltip ({});
    hoverShows (h.window(), h.facade(), *dice, "Fills the steps at random");
    EXPECT_EQ (dice->getTooltip(), "Fills the steps at random");
}

TEST (FrameTooltips, TheFrontPanelShowsTooltipsToo)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::FacadeHarness h;
    auto* expert = ComponentTree::trouver (h.panel(), "expertButton").component;
    ASSERT_NE (expert, nullptr);
    const auto text = ControlTooltips::shownFor (*expert);
    ASSERT_TRUE (text.isNotEmpty());
    hoverShows (h.window(), *h.facade, *expert, text);
}

TEST (FrameTooltips, ASeparateWindowShowsTheTooltipsOfItsControls)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::EditorHarness h;
    ASSERT_TRUE (h.editor->getPageOpener().open ("arp"));
    const int tab = h.editor->getCurrentTab();
    h.editor->detachTab (tab);
    auto* window = h.editor->getSideWindows().getDetachedWindow (tab);
    ASSERT_NE (window, nullptr);
    auto* dice = dynamic_cast<juce::TextButton*> (ComponentTree::trouver (*window, "arpPage/diceButton").component);
    ASSERT_NE (dice, nullptr);
    ASSERT_TRUE (guitest::waitFor ("the detached window to show the page", [&] { return dice->isShowing(); }, 5000));
    // The main window's tooltip window serves only its own window: the text comes from the
    // detached window's, which also gives a control left without a text the frame's.
    dice->setTooltip ({});
    hoverShows (*window, *window, *dice, "Fills the steps at random");
    EXPECT_EQ (dice->getTooltip(), "Fills the steps at random");
}
