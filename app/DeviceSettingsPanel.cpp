/*
 * Shows the audio device selector inside a viewport and keeps the panel's height matched to the
 * rows the selector has. Everything meets in fit(), which measures the selector, caps the height
 * to the screen and resizes selector, panel and viewport together. Device changes and child
 * resizes only queue a fit() on the message loop, and the `fitting` flag keeps the resizes made by
 * fit() itself from starting another round.
 */
#include "app/DeviceSettingsPanel.h"

DeviceSettingsPanel::DeviceSettingsPanel (juce::AudioDeviceManager& dm)
    : manager (dm), selector (dm, 0, 0, 1, 2, true, false, true, false)
{
    setName ("deviceSettings");
    selector.setName ("selector");
    // False leaves the selector owned by this panel, as a plain member; the viewport must not
    // delete it.
    viewport.setViewedComponent (&selector, false);
    viewport.setScrollBarsShown (true, false);
    addAndMakeVisible (viewport);
    setOpaque (true);
    manager.addChangeListener (this);
    setSize (width, 400);
    fit();
}

DeviceSettingsPanel::~DeviceSettingsPanel()
{
    // The manager is held by reference and may outlive the panel, so it must not keep a listener
    // that is gone.
    manager.removeChangeListener (this);
}

void DeviceSettingsPanel::open (juce::AudioDeviceManager& dm)
{
    juce::DialogWindow::LaunchOptions o;
    auto panel = std::make_unique<DeviceSettingsPanel> (dm);
    // Read while `panel` still holds the component: the release below leaves it null.
    o.dialogBackgroundColour = panel->getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    o.content.setOwned (panel.release());
    o.dialogTitle = "Audio/MIDI Settings";
    o.escapeKeyTriggersCloseButton = true;
    o.useNativeTitleBar = true;
    o.resizable = false;
    o.launchAsync();
}

void DeviceSettingsPanel::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void DeviceSettingsPanel::resized()
{
    viewport.setBounds (getLocalBounds());
    // Outside fit() only the width follows the viewport; the height stays as last measured.
    if (! fitting)
        selector.setSize (viewport.getMaximumVisibleWidth(), selector.getHeight());
}

void DeviceSettingsPanel::childBoundsChanged (juce::Component*)
{
    // Queued rather than run inside the layout in progress. The safe pointer turns the call into
    // nothing if the dialog was closed before it ran.
    if (! fitting)
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<DeviceSettingsPanel> (this)]
                                         { if (safe != nullptr) safe->fit(); });
}

void DeviceSettingsPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // After the selector has rebuilt its rows for the change.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<DeviceSettingsPanel> (this)]
                                     { if (safe != nullptr) safe->fit(); });
}

void DeviceSettingsPanel::fit()
{
    const juce::ScopedValueSetter<bool> guard (fitting, true);
    // The selector sizes its MIDI list from the room below the device rows: given plenty, it
    // takes its full list, then shrinks itself to what it shows.
    selector.setBounds (0, 0, width, 4000);
    const int natural = selector.getHeight();
    auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    // With a user area 1000 high the room is 920: a selector of 600 is shown whole at full width,
    // while one of 1100 is shown at 920, scrolls, and is narrowed by the scroll bar so that the
    // bar covers no control.
    const int room = screen != nullptr ? screen->userArea.getHeight() - 80 : 900;
    const int shown = juce::jmin (natural, room);
    const bool scrolls = natural > shown;
    selector.setSize (scrolls ? width - viewport.getScrollBarThickness() : width, natural);
    setSize (width, shown);
    viewport.setBounds (getLocalBounds());
}
