// What keeps an idle editor asleep: the keyboards poll in the shared ticker only while shown, a
// caret blinks only with the focus, the desktop's mouse poll stops once the ticker rests, and the
// cheap "is it showing" agrees with the framework's.
#include "support/GuiTestSupport.h"
#include "core/realtime/KeyboardQueue.h"
#include "ui/editor/MorlixKeyboard.h"
#include "ui/kit/RepaintPacer.h"
#include "ui/kit/Showing.h"
#include "ui/routing/RoundKeyKeyboard.h"
#include "ui/midi/SeqLookAndFeel.h"
#include "ui/style/OndavellLookAndFeel.h"
#include "ui/style/QuietCaret.h"
#include "ui/style/SynthLAF.h"
#include <gtest/gtest.h>

namespace
{
/** The private timer base of a framework class (the C-style cast reaches it). */
template <typename T>
juce::Timer& timerOf (T& t)
{
    return *(juce::Timer*) &t;
}

int tickerClients()
{
    auto* t = PollTicker::instance();
    return t == nullptr ? 0 : t->clientCount();
}
} // namespace

TEST (IdlePolls, KeyboardsRunNoTimerOfTheirOwnAndPollOnlyWhileShown)
{
    juce::MidiKeyboardState state;
    HeldNotes held;
    MorlixKeyboard frameKeys (state, held);
    RoundKeyKeyboard macroKeys (state, nullptr);
    for (juce::MidiKeyboardComponent* k : { (juce::MidiKeyboardComponent*) &frameKeys, (juce::MidiKeyboardComponent*) &macroKeys })
    {
        SCOPED_TRACE (k->getName());
        auto& own = timerOf (*static_cast<juce::MidiKeyboardComponent*> (k));
        EXPECT_FALSE (own.isTimerRunning()) << "the 20 Hz timer of the framework keyboard is stopped";
        const int before = tickerClients();
        {
            juce::Component holder;
            holder.addAndMakeVisible (k);
            guitest::TestWindow win (holder, 600, 80);
            EXPECT_EQ (tickerClients(), before + 1) << "shown: polled in the ticker";
            EXPECT_FALSE (own.isTimerRunning());

            // A key the state starts holding counts as a change at the next poll.
            const auto t0 = juce::Time::getMillisecondCounter() + 500;
            PollTicker::instance()->tick (t0);
            PollTicker::instance()->tick (t0 + 5000);
            ASSERT_EQ (PollTicker::instance()->currentPeriod(), PollTicker::restMs);
            state.noteOn (2, 60, 1.0f);
            PollTicker::instance()->tick (t0 + 5200);
            EXPECT_EQ (PollTicker::instance()->currentPeriod(), PollTicker::liveMs);
            state.allNotesOff (2);

            k->setVisible (false);
            EXPECT_EQ (tickerClients(), before) << "hidden: out of the ticker";
            k->setVisible (true);
            EXPECT_EQ (tickerClients(), before + 1);
            holder.removeChildComponent (k);
        }
        EXPECT_EQ (tickerClients(), before) << "off the screen: out of the ticker";
        EXPECT_FALSE (own.isTimerRunning());
    }
}

// A keyboard leaves the ticker once a poll finds that it does not show, as when its window is
// minimised. On a restore the framework tells only the window: its peer calls the window's
// visibilityChanged and its component listeners' componentVisibilityChanged. Xvfb has no window
// manager to minimise a window, so the keyboard is taken out under a hidden panel (shown again
// without a word to the keyboard, as a restore is), and the restore's call to the window's
// listeners is made here: with the window's relay the keyboard polls again, without it it stays out.
TEST (IdlePolls, AKeyboardInARestoredWindowPollsAgain)
{
    juce::MidiKeyboardState state;
    RoundKeyKeyboard keys (state, nullptr);
    juce::Component holder, panel;
    panel.addAndMakeVisible (keys);
    holder.addAndMakeVisible (panel);
    for (const bool relayed : { false, true })
    {
        SCOPED_TRACE (relayed ? "with the relay" : "without it");
        const int before = tickerClients();
        guitest::TestWindow win (holder, 600, 80);
        std::unique_ptr<Showing::WindowRelay> relay;
        if (relayed)
            relay = std::make_unique<Showing::WindowRelay> (win);
        ASSERT_EQ (tickerClients(), before + 1);
        panel.setVisible (false);
        PollTicker::instance()->tick (juce::Time::getMillisecondCounter() + 1000);
        EXPECT_EQ (tickerClients(), before) << "not showing: the keyboard left at its poll";
        panel.setVisible (true);
        ASSERT_EQ (tickerClients(), before) << "the keyboard was not told";
        // What the window's peer does when the window is restored.
        win.minimisationStateChanged (false);
        static_cast<juce::Component&> (win).visibilityChanged();
        if (relay != nullptr)
            static_cast<juce::ComponentListener&> (*relay).componentVisibilityChanged (win);
        EXPECT_EQ (tickerClients(), before + (relayed ? 1 : 0));
        win.setContentNonOwned (nullptr, false);
    }
}

TEST (IdlePolls, ACaretBlinksOnlyWhileItsEditorHasTheFocus)
{
    juce::Component unfocused;
    QuietCaret caret (&unfocused);
    caret.setCaretPosition ({ 10, 2, 8, 14 });
    EXPECT_FALSE (timerOf (static_cast<juce::CaretComponent&> (caret)).isTimerRunning())
        << "an editor without the focus has no blinking caret";
    EXPECT_FALSE (caret.isVisible());

    QuietCaret free (nullptr);   // a caret that belongs to no editor always shows, so it blinks
    free.setCaretPosition ({ 10, 2, 8, 14 });
    EXPECT_TRUE (timerOf (static_cast<juce::CaretComponent&> (free)).isTimerRunning());

    // The house looks make quiet carets for every text box.
    SynthLAF synth;
    OndavellLookAndFeel ondavell;
    Seq::LookAndFeel seq;
    juce::TextEditor box;
    for (juce::LookAndFeel* look : { (juce::LookAndFeel*) &synth, (juce::LookAndFeel*) &ondavell, (juce::LookAndFeel*) &seq })
    {
        std::unique_ptr<juce::CaretComponent> made (look->createCaretComponent (&box));
        EXPECT_NE (dynamic_cast<QuietCaret*> (made.get()), nullptr);
    }
}

TEST (IdlePolls, TheDesktopMousePollStopsOnceTheTickerRestsAndARealEventStartsItAgain)
{
    RepaintPacer pacer;
    juce::TextEditor box;   // every text box listens to the whole desktop's mouse
    auto& desktopPoll = timerOf (juce::Desktop::getInstance());
    ASSERT_TRUE (desktopPoll.isTimerRunning());
    auto* ticker = PollTicker::instance();
    ASSERT_NE (ticker, nullptr);
    const auto now = juce::Time::getMillisecondCounter();
    ticker->tick (now + 5000);   // long after the last change: the ticker rests after this tick
    ASSERT_GE (ticker->currentPeriod(), PollTicker::restMs);
    ticker->tick (now + 5200);
    EXPECT_FALSE (desktopPoll.isTimerRunning());

    juce::Component target;
    guitest::TestWindow win (target, 200, 100);
    target.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 20.0f, 20.0f }, {},
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    EXPECT_TRUE (desktopPoll.isTimerRunning()) << "a real mouse event over a window starts the poll again";
}

TEST (IdlePolls, ShowingAgreesWithTheFramework)
{
    juce::Component top, middle, leaf;
    top.addAndMakeVisible (middle);
    middle.addAndMakeVisible (leaf);
    auto same = [&] (const char* what)
    {
        for (auto* c : { &top, &middle, &leaf })
            EXPECT_EQ (Showing::now (*c), c->isShowing()) << what;
    };
    same ("off the desktop");
    {
        guitest::TestWindow win (top, 200, 100);
        same ("in a shown window");
        EXPECT_TRUE (Showing::now (leaf));
        middle.setVisible (false);
        same ("under a hidden parent");
        EXPECT_FALSE (Showing::now (leaf));
        middle.setVisible (true);
        leaf.setVisible (false);
        same ("hidden itself");
        leaf.setVisible (true);
        same ("shown again");
    }
}
