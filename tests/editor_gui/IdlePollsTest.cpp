// What keeps an idle editor asleep: the keyboards poll in the shared ticker only while shown, a
// caret blinks only with the focus, the desktop's mouse poll stops once the ticker rests, and the
// cheap "is it showing" agrees with the framework's.
#include "support/GuiTestSupport.h"
#include "core/realtime/KeyboardQueue.h"
#include "ui/editor/MorlixKeyboard.h"
#include "ui/kit/RepaintPacer.h"
#include "ui/kit/Showing.h"
#include <functional>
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

// A keyboard polls from the moment it shows, whichever of its parents made it show, and leaves
// the ticker as soon as it does not. The framework tells a component when its own visibility or
// its parents change, not when a parent is shown or hidden, nor when its window shows, is
// minimised or restored (which the window's peer tells the window's listeners, as a window's own
// setVisible does: Xvfb has no window manager to minimise one).
TEST (IdlePolls, AKeyboardPollsWhileItShowsWhicheverParentShowedIt)
{
    juce::MidiKeyboardState state;
    RoundKeyKeyboard keys (state, nullptr);
    juce::Component holder, panel, elsewhere;
    panel.addAndMakeVisible (keys);
    holder.addAndMakeVisible (panel);
    const int before = tickerClients();
    {
        guitest::TestWindow win (holder, 600, 80);
        EXPECT_EQ (tickerClients(), before + 1) << "in a window shown after the keyboard was put in it";
        struct Step
        {
            const char* what;
            std::function<void()> apply;
            bool polls;
        };
        const Step steps[] = {
            { "its panel hidden", [&] { panel.setVisible (false); }, false },
            { "its panel shown again", [&] { panel.setVisible (true); }, true },
            { "its window hidden, as a minimise tells it", [&] { win.setVisible (false); }, false },
            { "its window shown again, as a restore tells it", [&] { win.setVisible (true); }, true },
            { "the panel moved out of the window", [&] { elsewhere.addAndMakeVisible (panel); }, false },
            { "the panel put back", [&] { holder.addAndMakeVisible (panel); }, true },
            { "the keyboard hidden under a hidden panel", [&] { panel.setVisible (false); keys.setVisible (false); }, false },
            { "the panel shown, the keyboard still hidden", [&] { panel.setVisible (true); }, false },
            { "the keyboard shown", [&] { keys.setVisible (true); }, true },
        };
        for (const auto& s : steps)
        {
            s.apply();
            EXPECT_EQ (tickerClients(), before + (s.polls ? 1 : 0)) << s.what;
        }
        win.setContentNonOwned (nullptr, false);
    }
    EXPECT_EQ (tickerClients(), before) << "out of any window: out of the ticker";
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
