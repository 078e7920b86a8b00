/*
 * Wires, places and labels the controls that end the dialog. `addTo` attaches the buttons, `place`
 * sets their bounds and stores the leftover area, and `paintPath` draws into that area, so it
 * needs `place` to have run.
 */
#include "ui/savedialog/SaveDialogFooter.h"
#include "core/settings/PluginSettings.h"
#include "ui/style/SynthUI.h"

void SaveDialogFooter::addTo (juce::Component& dialog, bool saveMode, std::function<void()> confirm, std::function<void()> close)
{
    confirmButton.setButtonText (saveMode ? "SAVE" : "APPLY");
    confirmButton.setToggleState (true, juce::dontSendNotification);
    confirmButton.onClick = std::move (confirm);
    cancelButton.setButtonText ("CANCEL");
    confirmButton.setTooltip (saveMode ? "Saves the preset" : "Keeps the changes");
    cancelButton.setTooltip ("Closes without saving");
    closeButton.setTooltip ("Closes without saving");
    closeButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xc3\x97")));
    // CANCEL takes a copy before the cross takes the original; moving first would leave CANCEL
    // without a dependable callback.
    cancelButton.onClick = close;
    closeButton.onClick = std::move (close);
    confirmButton.setName ("confirmButton");
    cancelButton.setName ("cancelButton");
    closeButton.setName ("closeButton");
    // The dialog gets child pointers, not ownership; the buttons remain members here.
    for (auto* b : { &confirmButton, &cancelButton, &closeButton })
        dialog.addAndMakeVisible (b);
}

void SaveDialogFooter::place (int width, juce::Rectangle<int> row)
{
    closeButton.setBounds (width - 36, 5, 28, 22);
    // Each removal shrinks the row from the right: a row from 0 to 600 gives confirm 460 to 600,
    // CANCEL 342 to 452 and the path 0 to 326.
    confirmButton.setBounds (row.removeFromRight (140));
    row.removeFromRight (8);
    cancelButton.setBounds (row.removeFromRight (110));
    row.removeFromRight (16);
    pathArea = row;
}

void SaveDialogFooter::paintPath (juce::Graphics& g) const
{
    auto path = PluginSettings::getMainPresetsFolder().getFullPathName();
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    if (home.isNotEmpty())
        path = path.replace (home, "~");
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 11.0f, juce::Font::plain));
    g.setColour (SynthUI::TEXT_LO);
    // The last argument lets a path too long for the area end in an ellipsis.
    g.drawText (juce::String (juce::CharPointer_UTF8 ("\xe2\x86\x92 ")) + path, pathArea, juce::Justification::centredLeft, true);
}
