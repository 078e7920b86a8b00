#include "ui/kit/KeyboardStatePoll.h"

KeyboardStatePoll::KeyboardStatePoll (juce::MidiKeyboardComponent& k, juce::MidiKeyboardState& s,
                                      std::function<bool()> e)
    : keyboard (k), state (s), extra (std::move (e))
{
    ownTimer().stopTimer();
    state.addListener (this);
    // Listeners hear a mouse event after the keyboard's own handler has played the key.
    keyboard.addMouseListener (this, false);
}

KeyboardStatePoll::~KeyboardStatePoll()
{
    keyboard.removeMouseListener (this);
    state.removeListener (this);
}

juce::Timer& KeyboardStatePoll::ownTimer() noexcept
{
    // The keyboard keeps its timer base private; the C-style cast reaches that base.
    return *(juce::Timer*) static_cast<juce::MidiKeyboardComponent*> (&keyboard);
}

bool KeyboardStatePoll::pollNow()
{
    const bool wasTouched = touched.exchange (false);
    if (wasTouched)
        ownTimer().timerCallback();
    const bool drew = extra != nullptr && extra();
    return wasTouched || drew;
}

bool KeyboardStatePoll::frameTick() { return pollNow(); }
