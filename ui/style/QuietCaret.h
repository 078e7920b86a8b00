#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** A text caret that blinks only while its editor has the keyboard focus. The framework's caret
    keeps its blink timer running from its first placement for as long as it lives, focused or
    not, so every text box ever typed in or filled woke the program twice a second. The editor
    places its caret again when it gains or loses the focus, which starts or stops the blink here.
    The looks make it through `createCaretComponent`. Thread: message. */
class QuietCaret : public juce::CaretComponent
{
public:
    explicit QuietCaret (juce::Component* keyFocusOwner);

    void setCaretPosition (const juce::Rectangle<int>& characterArea) override;

private:
    void timerCallback() override;
    bool focused() const;
    /** The caret's own blink timer, private to the framework's caret. */
    juce::Timer& blink() noexcept;

    juce::Component* owner;
};
