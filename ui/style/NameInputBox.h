#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The one-line name prompt shown in a call-out box: a text field and "OK". Return or "OK" passes
    the trimmed text to onConfirm (when not empty) and closes the enclosing call-out box; Escape
    does nothing. Thread: message. */
class NameInputBox : public juce::Component
{
public:
    explicit NameInputBox (const juce::String& initialText);
    ~NameInputBox() override;

    std::function<void (const juce::String&)> onConfirm;
    void confirm();
    void visibilityChanged() override;
    void resized() override;

    juce::TextEditor editor;
    juce::TextButton okButton { "OK" };
};
