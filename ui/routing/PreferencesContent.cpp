/*
 * Builds a small fixed-size pane with a percentage slider, its value text and a settings button.
 * The slider works in whole percents while the constructor and the change callback use 0..1, so
 * the conversion happens only at those two points.
 */
#include "ui/routing/PreferencesContent.h"
#include "ui/style/Palette.h"

PreferencesContent::PreferencesContent (float initialValue)
{
    setName ("preferencesContent");
    titleLabel.setText ("MEMBRANE", juce::dontSendNotification);
    titleLabel.setFont (juce::Font (10.5f, juce::Font::bold));
    valueLabel.setFont (juce::Font (9.5f, juce::Font::plain));
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setName ("valueLabel");
    slider.setName ("slider");
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (0.0, 100.0, 1.0);
    // Set after the range, which limits and rounds it, and without notification, so opening the
    // pane reports no change: 0.456 shows as 46 and is not sent back.
    slider.setValue (initialValue * 100.0, juce::dontSendNotification);
    slider.onValueChange = [this]
    {
        showValue();
        if (onChange)
            onChange ((float) (slider.getValue() / 100.0));
    };
    // The silent initial value never reaches the change handler, so the text is filled in here.
    showValue();
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (slider);
    addAndMakeVisible (valueLabel);
    settingsButton.setName ("settingsButton");
    settingsButton.setTooltip ("Audio and MIDI devices, the catalogue address, the naming assistant, the controller and the window size");
    settingsButton.setColour (juce::TextButton::buttonColourId, DS::BG2);
    settingsButton.setColour (juce::TextButton::textColourOffId, DS::TEXT_HI);
    // The callback is looked up at click time, so it can be assigned after construction.
    settingsButton.onClick = [this] { if (onSettings) onSettings(); };
    addAndMakeVisible (settingsButton);
    // Comes last because it triggers the layout. The height is the exact sum of what resized()
    // takes: 10 + 16 + 4 + 20 + 14 + 6 + 24 + 10 = 104, so a new line in the pane must be added
    // here too.
    setSize (200, 104);
}

void PreferencesContent::showValue()
{
    valueLabel.setText (juce::String ((int) slider.getValue()) + "%", juce::dontSendNotification);
}

void PreferencesContent::paint (juce::Graphics& g)
{
    g.fillAll (DS::BG1);
}

void PreferencesContent::resized()
{
    auto r = getLocalBounds().reduced (12, 10);
    titleLabel.setBounds (r.removeFromTop (16));
    r.removeFromTop (4);
    slider.setBounds (r.removeFromTop (20));
    valueLabel.setBounds (r.removeFromTop (14));
    r.removeFromTop (6);
    settingsButton.setBounds (r.removeFromTop (24));
}
