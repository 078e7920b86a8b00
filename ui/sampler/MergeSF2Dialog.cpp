/*
 * Lays out a small panel at absolute pixel positions and turns its two text fields into numbers.
 * Colours are stored on the child components, so colourFixed writes them at construction and again
 * after a look-and-feel change. A click on IMPORT runs confirm, which parses both fields through
 * fieldValue, hides the panel and then calls onConfirm. The captions in paintPanel and the bounds
 * in resized are separate constants, so they have to be moved together.
 */
#include "ui/sampler/MergeSF2Dialog.h"

MergeSF2Dialog::MergeSF2Dialog()
{
    setName ("mergeDialog");
    setOpaque (false);
    // This calls resized at once, before the children are added; that works because resized only
    // sets bounds on members that already exist.
    setSize (280, 140);
    for (auto [editor, name] : { std::pair { &bankEditor, "bankEditor" }, { &programEditor, "programEditor" } })
    {
        editor->setName (name);
        editor->setInputRestrictions (3, "0123456789");
        editor->setText ("0", false);
        addAndMakeVisible (*editor);
    }
    importButton.setName ("importButton");
    importButton.onClick = [this] { confirm(); };
    cancelButton.setName ("cancelButton");
    colourFixed();
    cancelButton.onClick = [this] { setVisible (false); };
    addAndMakeVisible (importButton);
    addAndMakeVisible (cancelButton);
}

MergeSF2Dialog::~MergeSF2Dialog() = default;

void MergeSF2Dialog::colourFixed()
{
    for (auto* editor : { &bankEditor, &programEditor })
    {
        editor->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff1a2030));
        editor->setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff2a4060));
        // Setting only the text colour id would leave text already in the field in its old colour.
        editor->applyColourToAllText (juce::Colour (0xffccddee));
    }
    importButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff2a4060));
    importButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff4cc9f0));
    cancelButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1a1a1a));
    cancelButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff888888));
}

void MergeSF2Dialog::lookAndFeelChanged()
{
    colourFixed();
}

int MergeSF2Dialog::fieldValue (const juce::String& text)
{
    // Leading digits as atoi reads them; the field holds at most three.
    const auto digits = text.trimStart().initialSectionContainingOnly ("0123456789");
    // Nine digits fit an int, so the conversion cannot overflow: "300" gives 127, "12a" gives 12,
    // "-5" gives 0.
    return juce::jlimit (0, 127, digits.isEmpty() ? 0 : digits.substring (0, 9).getIntValue());
}

void MergeSF2Dialog::confirm()
{
    const int bank = fieldValue (bankEditor.getText()), program = fieldValue (programEditor.getText());
    // Hidden before the callback runs, so a callback that shows the panel again is not overridden.
    setVisible (false);
    if (onConfirm)
        onConfirm (bank, program);
}

void MergeSF2Dialog::paint (juce::Graphics& g)
{
    panel.draw (g, false, [this] (juce::Graphics& pg) { paintPanel (pg); });
}

void MergeSF2Dialog::paintPanel (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    g.setColour (juce::Colour (0xee080a10));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 8.0f);
    g.setColour (juce::Colour (0xff2a4060));
    // A one-pixel stroke is centred on its path, so the half-pixel inset keeps it whole inside the
    // bounds.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 8.0f, 1.0f);
    g.setColour (juce::Colour (0xff4cc9f0));
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawText ("MERGE SF2 - DESTINATION", 12, 6, juce::jmax (0, getWidth() - 24), juce::jmax (0, juce::jmin (getHeight(), 36) - 12),
                juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (0xff778899));
    g.setFont (juce::Font (11.0f));
    g.drawText ("Bank", 12, 52, 60, 16, juce::Justification::centredLeft, false);
    g.drawText ("Program", 12, 78, 60, 16, juce::Justification::centredLeft, false);
}

void MergeSF2Dialog::resized()
{
    bankEditor.setBounds (80, 50, 80, 20);
    programEditor.setBounds (80, 76, 80, 20);
    importButton.setBounds (12, 106, 120, 24);
    cancelButton.setBounds (148, 106, 120, 24);
}
