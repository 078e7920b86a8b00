// The Retro Color tone strip and the Guitar Amp strip of the slot row editor.
#include "ui/effects/FxSlotRowEditor.h"

void FxSlotRowEditor::RcOutSep::paint (juce::Graphics&) {}

void FxSlotRowEditor::brancherRcStrip() {}

void FxSlotRowEditor::brancherAmpli() {}

void FxSlotRowEditor::setRcStripVisible (bool visible)
{
    juce::ignoreUnused (visible);
}
