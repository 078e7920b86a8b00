#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** A text field whose whole text can be replaced as one edit of its undo history: a single undo
    brings back what was there before (the framework's setText clears the history instead).
    Thread: message. */
class UndoableTextEditor : public juce::TextEditor
{
public:
    void replaceAllAsOneEdit (const juce::String& text)
    {
        newTransaction();
        selectAll();
        insertTextAtCaret (text);
        newTransaction();
    }
};
