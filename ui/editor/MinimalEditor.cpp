/*
 * Draws a fixed-size window with two product lines, a stereo level meter and a keyboard bound to
 * the processor's keyboard state. A 30 Hz timer reads the processor's peaks into `levelL` and
 * `levelR`, and `paint` draws the bars from these.
 */
#include "ui/editor/MinimalEditor.h"
#include "app/processor/PluginProcessor.h"

MinimalEditor::MinimalEditor (OndavellProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p),
      keyboard (p.keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard)
{
    addAndMakeVisible (keyboard);
    keyboard.setName ("keyboard");
    setResizable (false, false);
    setSize (768, 614);
    startTimerHz (30);
}

MinimalEditor::~MinimalEditor() { stopTimer(); }

void MinimalEditor::timerCallback()
{
    // A higher peak shows at once, and a lower one lets the bar fall by 15 % per tick: 1.0, 0.85,
    // 0.72.
    levelL = juce::jmax (processor.masterPeakL.load(), levelL * 0.85f);
    levelR = juce::jmax (processor.masterPeakR.load(), levelR * 0.85f);
    // Only the top strip, which holds the meter, is redrawn, not the keyboard.
    repaint (getLocalBounds().removeFromTop (120));
}

void MinimalEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff16181d));
    g.setColour (juce::Colour (0xffe8e2d4));
    g.setFont (juce::Font (34.0f, juce::Font::bold));
    g.drawText ("Tactivane", 24, 20, 400, 40, juce::Justification::centredLeft);
    g.setFont (juce::Font (15.0f));
    g.setColour (juce::Colour (0xff9aa0a6));
    g.drawText ("Ondavell", 24, 60, 400, 20, juce::Justification::centredLeft);

    auto meter = juce::Rectangle<int> (getWidth() - 64, 24, 12, 80);
    for (float level : { levelL, levelR })
    {
        g.setColour (juce::Colour (0xff2a2e36));
        g.fillRect (meter);
        // Levels above 1 fill the bar; 0.5 gives 40 of its 80 px.
        const int h = (int) std::round (juce::jlimit (0.0f, 1.0f, level) * (float) meter.getHeight());
        g.setColour (juce::Colour (0xff6fcf97));
        g.fillRect (meter.withTop (meter.getBottom() - h));
        meter.translate (18, 0);
    }
}

void MinimalEditor::resized()
{
    keyboard.setBounds (getLocalBounds().removeFromBottom (120).reduced (8));
}
