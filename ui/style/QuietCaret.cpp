/*
 * Each placement runs the framework's own handling first, then stops the blink timer when the
 * owner lacks the focus; a tick that finds the focus gone hides the caret and stops the timer too.
 */
#include "ui/style/QuietCaret.h"

QuietCaret::QuietCaret (juce::Component* keyFocusOwner) : juce::CaretComponent (keyFocusOwner), owner (keyFocusOwner) {}

juce::Timer& QuietCaret::blink() noexcept
{
    // The C-style cast reaches the caret's private timer base.
    return *(juce::Timer*) static_cast<juce::CaretComponent*> (this);
}

bool QuietCaret::focused() const
{
    // With no owner the caret counts as focused, so it keeps blinking.
    return owner == nullptr || (owner->hasKeyboardFocus (false) && ! owner->isCurrentlyBlockedByAnotherModalComponent());
}

void QuietCaret::setCaretPosition (const juce::Rectangle<int>& characterArea)
{
    juce::CaretComponent::setCaretPosition (characterArea);
    if (! focused())
        blink().stopTimer();
}

void QuietCaret::timerCallback()
{
    const bool show = focused();
    setVisible (show && ! isVisible());
    if (! show)
        blink().stopTimer();
}
