#pragma once
#include "core/events/PollTicker.h"
#include "ui/kit/PollWhileShowing.h"
#include <juce_audio_utils/juce_audio_utils.h>
#include <atomic>
#include <functional>

/** A framework keyboard's redraw of the keys its state holds, run in the poll ticker while the
    keyboard shows instead of by the keyboard's own 20 Hz timer, which runs for as long as the
    keyboard lives, shown or not. It joins and leaves as the keyboard shows (`PollWhileShowing`);
    after the keyboard's own mouse handling the poll runs at once, so a key played with the mouse
    shows without waiting. `extra` is an optional check of the owner's own, run at each poll; it
    returns true when it repainted something. Thread: message. */
class KeyboardStatePoll : private PollTicker::Client,
                          private juce::MidiKeyboardState::Listener,
                          private juce::MouseListener
{
public:
    KeyboardStatePoll (juce::MidiKeyboardComponent& keyboard, juce::MidiKeyboardState& state,
                       std::function<bool()> extra = {});
    ~KeyboardStatePoll() override;

    /** One poll now; true when something was repainted. */
    bool pollNow();

private:
    bool frameTick() override;
    void mouseDown (const juce::MouseEvent&) override { pollNow(); }
    void mouseDrag (const juce::MouseEvent&) override { pollNow(); }
    void mouseUp (const juce::MouseEvent&) override { pollNow(); }
    void handleNoteOn (juce::MidiKeyboardState*, int, int, float) override { touched.store (true); }
    void handleNoteOff (juce::MidiKeyboardState*, int, int, float) override { touched.store (true); }
    /** The keyboard component's own timer, which only this poll runs. */
    juce::Timer& ownTimer() noexcept;

    juce::MidiKeyboardComponent& keyboard;
    juce::MidiKeyboardState& state;
    std::function<bool()> extra;
    std::atomic<bool> touched { true };
    /** Declared last: it leaves the ticker before the rest goes. */
    PollWhileShowing showingPoll { keyboard, *this, PollTicker::liveMs };
};
