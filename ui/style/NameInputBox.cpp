/*
 * Lays out a text field beside a button and routes both Return and a click to confirm(), which
 * hands over the trimmed text and then dismisses the enclosing call-out box.
 */
#include "ui/style/NameInputBox.h"
#include "ui/style/Palette.h"

NameInputBox::NameInputBox (const juce::String& initialText)
{
    setName ("nameInputBox");
    editor.setName ("editor");
    // The false stops the editor from sending a change notification for the initial text.
    editor.setText (initialText, false);
    editor.selectAll();
    editor.setReturnKeyStartsNewLine (false);
    editor.setColour (juce::TextEditor::backgroundColourId, SynthUI::CARD);
    editor.setColour (juce::TextEditor::textColourId, SynthUI::ACCENT);
    editor.setColour (juce::TextEditor::outlineColourId, SynthUI::BORDER);
    editor.onReturnKey = [this] { confirm(); };
    okButton.setName ("okButton");
    okButton.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
    okButton.setColour (juce::TextButton::textColourOffId, SynthUI::ACCENT);
    okButton.onClick = [this] { confirm(); };
    addAndMakeVisible (editor);
    addAndMakeVisible (okButton);
    setSize (240, 36);
}

NameInputBox::~NameInputBox() = default;

void NameInputBox::confirm()
{
    const auto text = editor.getText().trim();
    // The call-out is found first: onConfirm may change the tree.
    juce::Component::SafePointer<juce::CallOutBox> box (findParentComponentOfClass<juce::CallOutBox>());
    // Blank text or an unset callback skips the call, but the box still closes.
    if (text.isNotEmpty() && onConfirm)
        onConfirm (text);
    // Null when the prompt isn't inside a call-out box, or when onConfirm has deleted it.
    if (box != nullptr)
        box->dismiss();
}

void NameInputBox::visibilityChanged()
{
    // A component can take the keyboard focus only once it is on screen, so this can't be done in
    // the constructor.
    if (isShowing())
        editor.grabKeyboardFocus();
}

void NameInputBox::resized()
{
    // At 240 x 36 the inner area is 232 x 28: the button gets 46 of its 50-wide strip and the
    // editor 178 of the remaining 182.
    auto area = getLocalBounds().reduced (4);
    okButton.setBounds (area.removeFromRight (50).reduced (2, 0));
    editor.setBounds (area.reduced (2, 0));
}
