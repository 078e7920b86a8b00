#include "ui/effects/FxSlotRowEditor.h"
#include "ui/effects/beatslots/BsShaperWindow.h"

FxSlotRowEditor::FxSlotRowEditor (int index, FxSlotParams& slot)
    : slotIndex (index),
      params (slot),
      rcCutSlider (slot),
      rcLowModeButton (slot.rcLowMode, 0),
      rcHighModeButton (slot.rcHighMode, 1),
      rcToneModeButton (slot.rcToneMode, 2)
{
    addAndMakeVisible (enableButton);
    addAndMakeVisible (typeCombo);
    brancherRcStrip();
    updateKnobsForType (params.type.load());
}

FxSlotRowEditor::~FxSlotRowEditor()
{
    if (auto* w = shaperWindow.getComponent())
        delete w;
}

void FxSlotRowEditor::syncFromParams() { updateKnobsForType (params.type.load()); }

void FxSlotRowEditor::mouseMove (const juce::MouseEvent&) {}
void FxSlotRowEditor::mouseExit (const juce::MouseEvent&) {}
void FxSlotRowEditor::mouseDown (const juce::MouseEvent&) {}
void FxSlotRowEditor::mouseDrag (const juce::MouseEvent&) {}
void FxSlotRowEditor::mouseUp (const juce::MouseEvent&) {}
void FxSlotRowEditor::paint (juce::Graphics&) {}
void FxSlotRowEditor::resized() {}

void FxSlotRowEditor::typeChosen() {}
void FxSlotRowEditor::editClicked() {}
void FxSlotRowEditor::loadIrClicked() {}
void FxSlotRowEditor::irPresetChosen() {}
void FxSlotRowEditor::fillIrPresets() {}
void FxSlotRowEditor::showIrName() {}
void FxSlotRowEditor::setupRotary (ModulatableSlider&, juce::Label&, const juce::String&) {}
void FxSlotRowEditor::dropOrDrag (const std::function<void (int, int)>&, const juce::MouseEvent&) {}
bool FxSlotRowEditor::gripHot() const { return false; }
