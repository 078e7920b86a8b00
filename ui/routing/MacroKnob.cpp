/*
 * A bound slider supplies the value that paint hands to the illustration along with the time. The
 * name travels both ways: an edit of the label is written to MacroManager, and syncName copies the
 * manager's name back. An index outside the manager's range leaves the label on its default name
 * and its edits unstored.
 */
#include "ui/routing/MacroKnob.h"
#include "core/modulation/MacroManager.h"
#include "ui/kit/MacroKnobBinding.h"
#include "ui/routing/MacroIconArt.h"
#include "ui/style/Palette.h"
#include "ui/style/SingleLooks.h"

namespace
{
juce::String managerName (int index)
{
    return index >= 0 && index < MacroManager::numMacros ? MacroManager::get().getName (index) : juce::String();
}
}

MacroKnob::MacroKnob (int i, const juce::String& name) : defaultName (name), index (i)
{
    setName ("macroKnob" + juce::String (i + 1));
    slider.setName ("slider");
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    bindMacroKnob (slider, index);
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffe8e8e8));
    slider.setLookAndFeel (&getSharedThinSliderLookAndFeel());
    addAndMakeVisible (slider);

    nameLabel.setName ("nameLabel");
    const auto stored = managerName (index);
    // Without notification, so that showing a name does not run onTextChange and write it to the
    // manager.
    nameLabel.setText (stored.isNotEmpty() ? stored : defaultName, juce::dontSendNotification);
    nameLabel.setFont (juce::Font (11.0f, juce::Font::bold));
    nameLabel.setColour (juce::Label::textColourId, DS::TEXT_MID);
    nameLabel.setJustificationType (juce::Justification::centred);
    // Editing starts on a double click, and losing focus keeps the typed text.
    nameLabel.setEditable (false, true, false);
    nameLabel.onEditorShow = [this]
    {
        if (auto* editor = nameLabel.getCurrentTextEditor())
            editor->setJustification (juce::Justification::centred);
    };
    nameLabel.onTextChange = [this]
    {
        // A blank entry falls back to the default, and that default is then what gets stored.
        if (nameLabel.getText().trim().isEmpty())
            nameLabel.setText (defaultName, juce::dontSendNotification);
        if (index >= 0 && index < MacroManager::numMacros)
            MacroManager::get().setName (index, nameLabel.getText());
    };
    addAndMakeVisible (nameLabel);
}

MacroKnob::~MacroKnob()
{
    // The look-and-feel is shared, so the slider lets go of it before being destroyed.
    slider.setLookAndFeel (nullptr);
}

void MacroKnob::syncName()
{
    // A sync during editing would otherwise overwrite what the user is typing.
    if (nameLabel.isBeingEdited())
        return;
    const auto n = managerName (index);
    if (n.isNotEmpty() && n != nameLabel.getText())
        nameLabel.setText (n, juce::dontSendNotification);
}

void MacroKnob::paint (juce::Graphics& g)
{
    const auto area = artArea.toFloat().reduced (artArea.getWidth() * 0.05f);
    const double seconds = clock ? clock() : juce::Time::getMillisecondCounterHiRes() * 0.001;
    MacroIconArt::draw (index, g, area, (float) slider.getValue(), (float) seconds);
}

void MacroKnob::resized()
{
    const int w = getWidth(), h = getHeight();
    nameLabel.setBounds (0, h - 18, w, 18);
    // The 28 pixel band shrinks to a slider 8 high. At height 120 the picture spans 4 to 70, the
    // slider 84 to 92 and the name 102 to 120.
    slider.setBounds (juce::Rectangle<int> (0, h - 46, w, 28).reduced (6, 10));
    artArea = juce::Rectangle<int> (4, 4, juce::jmax (0, w - 8), juce::jmax (0, h - 54));
}
