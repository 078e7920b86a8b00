/*
 * Lets the user pick an impulse response for one slot, either from the preset combo or from a file
 * chooser. Both ways end in useIr(), which stores the path in the slot, updates the label and then
 * tells the owner. addTo() must run first, as it fills the combo and connects the handlers;
 * showIrName() brings the label back in line with the slot's stored path.
 */
#include "ui/effects/FxIrControls.h"
#include "ui/effects/FxRowColours.h"
#include "ui/effects/IrPresetList.h"
#include "ui/kit/Dialogs.h"
#include "ui/style/SynthUI.h"
#include "effects/FxSlotParams.h"

namespace
{
const char* const irPatterns = "*.wav;*.wave;*.aiff;*.aif";
} // namespace

void FxIrControls::addTo (juce::Component& row)
{
    loadIrButton.setName ("loadIrButton");
    loadIrButton.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
    loadIrButton.setColour (juce::TextButton::textColourOffId, SynthUI::ACCENT);
    loadIrButton.setColour (juce::TextButton::textColourOnId, SynthUI::ACCENT);
    loadIrButton.onClick = [this] { loadIrClicked(); };
    row.addChildComponent (loadIrButton);

    irNameLabel.setName ("irNameLabel");
    irNameLabel.setFont (juce::Font (10.0f));
    irNameLabel.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
    irNameLabel.setJustificationType (juce::Justification::centredLeft);
    showIrName();
    row.addChildComponent (irNameLabel);

    irPresetCombo.setName ("irPresetCombo");
    FxRowColours::combo (irPresetCombo);
    irPresetCombo.setTextWhenNothingSelected ("Choose IR preset...");
    irPresetCombo.setTextWhenNoChoicesAvailable ("No IR presets found");
    IrPresetList::fill (irPresetCombo, irPresetFiles);
    // Connected after the combo is filled, so nothing the filling does can reach irPresetChosen()
    // and overwrite the slot's response.
    irPresetCombo.onChange = [this] { irPresetChosen(); };
    row.addChildComponent (irPresetCombo);
}

void FxIrControls::setVisible (bool visible)
{
    loadIrButton.setVisible (visible);
    irNameLabel.setVisible (visible);
    irPresetCombo.setVisible (visible);
}

void FxIrControls::showIrName()
{
    // The stored path is turned into a File without checks, so a malformed one still yields a name
    // to show.
    const auto name = params.irFile.isEmpty() ? juce::String ("No IR loaded")
                                              : IrPresetList::displayName (juce::File::createFileWithoutCheckingPath (params.irFile));
    irNameLabel.setText (name, juce::dontSendNotification);
}

void FxIrControls::irPresetChosen()
{
    // The combo's item ids are the keys of the map; an id with no file behind it changes nothing.
    const auto found = irPresetFiles.find (irPresetCombo.getSelectedId());
    if (found == irPresetFiles.end())
        return;
    useIr (found->second);
}

void FxIrControls::useIr (const juce::File& file)
{
    // The path is stored before the callback because the chain editor's handler ignores the file
    // it is handed and has the chain read `irFile` from the slot.
    params.irFile = file.getFullPathName();
    irNameLabel.setText (IrPresetList::displayName (file), juce::dontSendNotification);
    if (onIrChosen)
        onIrChosen (slotIndex, file);
}

void FxIrControls::loadIrClicked()
{
    // The button lives as long as these controls: while it exists, so does this.
    juce::Component::SafePointer<juce::Component> alive (&loadIrButton);
    Dialogs::get().chooseFile (irChooser, "Select Impulse Response", Dialogs::lastFolder ("loadIr"), irPatterns, false,
                               Dialogs::keepingFolder ("loadIr", [this, alive] (juce::File file)
    {
        if (alive == nullptr)
            return;
        // An empty path, as after a cancel, or a file that no longer exists leaves the slot as it
        // was; the chooser is released either way.
        if (file.getFullPathName().isNotEmpty() && file.existsAsFile())
            useIr (file);
        irChooser.reset();
    }));
}
