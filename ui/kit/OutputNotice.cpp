/*
 * Mirrors the sentence in the shared OutputStatus into a label, and shows the strip only while
 * that sentence is not empty. The constructor joins the status's listeners, then runs `follow`
 * itself, so a problem set earlier appears without waiting for a change; later ones reach `follow`
 * through the callback.
 */
#include "ui/kit/OutputNotice.h"
#include "ui/kit/OutputStatus.h"

OutputNotice::OutputNotice()
{
    setName ("outputNotice");
    message.setName ("message");
    settingsButton.setName ("settingsButton");
    settingsButton.setTooltip ("Choose the audio output and the MIDI inputs");
    settingsButton.onClick = [this]
    {
        // The strip's own callback wins. The shared one is looked up at the click, so it may be
        // set after construction; with neither set, the click does nothing.
        if (onOpenSettings)
            onOpenSettings();
        else if (auto& open = OutputStatus::instance().openSettings)
            open();
    };
    message.setColour (juce::Label::textColourId, juce::Colour (0xff1d1d1d));
    message.setFont (juce::Font (14.0f));
    message.setMinimumHorizontalScale (0.7f);
    addAndMakeVisible (message);
    addAndMakeVisible (settingsButton);
    setOpaque (true);
    OutputStatus::instance().addChangeListener (this);
    follow();
}

OutputNotice::~OutputNotice()
{
    OutputStatus::instance().removeChangeListener (this);
}

void OutputNotice::paint (juce::Graphics& g)
{
    // A warning's colours, the same in every style: dark text on amber (about 12:1).
    g.fillAll (juce::Colour (0xfff3c969));
    g.setColour (juce::Colour (0xff8a6414));
    g.fillRect (getLocalBounds().removeFromBottom (1));
}

void OutputNotice::resized()
{
    auto r = getLocalBounds().reduced (6, 3);
    // A strip 300 wide leaves 288 after the margins, so the button takes 96; at 600 it stops at
    // 170.
    settingsButton.setBounds (r.removeFromRight (juce::jmin (170, r.getWidth() / 3)));
    r.removeFromRight (6);
    message.setBounds (r);
}

void OutputNotice::changeListenerCallback (juce::ChangeBroadcaster*)
{
    follow();
}

void OutputNotice::follow()
{
    const auto& problem = OutputStatus::instance().problem();
    message.setText (problem, juce::dontSendNotification);
    settingsButton.setVisible (OutputStatus::instance().openSettings != nullptr);
    const bool show = problem.isNotEmpty();
    // A new sentence on a strip already shown changes only the text, so the parent lays out again
    // only on a real switch.
    if (show != isVisible())
    {
        setVisible (show);
        if (onVisibilityChange)
            onVisibilityChange();
    }
}
