// The explorer's search field: its set-up, keys and colours.
#include "ui/explorer/ExplorerSearchField.h"
#include "ui/explorer/NavigateurPresets.h"
#include "ui/explorer/ExplorerMarks.h"

void ExplorerSearchField::addTo (juce::Component& parent)
{
    showHint();
    editor.setFont (ExplorerMarks::police (12.0f, false));
    editor.setJustification (juce::Justification::centredLeft);
    editor.setIndents (0, 0);
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor.setName ("recherche");
    // `chercher` finds its text equal to the field's here, so it filters without writing back into
    // the field.
    editor.onTextChange = [this] { owner.chercher (editor.getText()); };
    editor.onReturnKey = [this]
    {
        // Return does nothing in the compact form.
        if (! owner.isCompact() && owner.fermer)
            owner.fermer();
    };
    editor.onEscapeKey = [this]
    {
        if (owner.fermer)
            owner.fermer();
    };
    editor.onFocusLost = [this] { owner.repaint(); };
    // JUCE offers a key to the listeners before the editor's own handling, which would otherwise
    // use the arrows to move the caret.
    editor.addKeyListener (this);
    parent.addAndMakeVisible (editor);
}

bool ExplorerSearchField::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // False leaves the key to the field, so Shift with an arrow still extends the text selection.
    if (key.getModifiers().isAnyModifierKeyDown()
        || ! (key.isKeyCode (juce::KeyPress::upKey) || key.isKeyCode (juce::KeyPress::downKey)))
        return false;
    return owner.keys.pressed (key);
}

void ExplorerSearchField::recolour()
{
    const auto& palette = owner.getPalette();
    editor.setColour (juce::TextEditor::textColourId, palette[6]);
    // The text colour set above reaches only text entered later; what is already typed has to be
    // recoloured here.
    editor.applyColourToAllText (palette[6]);
    editor.setColour (juce::TextEditor::highlightColourId, palette[9].withAlpha ((juce::uint8) 0x59));
    editor.setColour (juce::CaretComponent::caretColourId, palette[9]);
    // The hint's colour was handed over as a value, so a new palette needs the hint set again.
    showHint();
}

void ExplorerSearchField::showHint()
{
    editor.setTextToShowWhenEmpty (owner.isCompact() ? "Search..." : "Search sounds, tags...", owner.getPalette()[8]);
}
