// The per-type knob table, the knob set-up, the TIME and RATE knobs and the beat-slot rows of
// the slot row editor.
#include "ui/effects/FxSlotRowEditor.h"

void FxSlotRowEditor::updateKnobsForType (int type)
{
    juce::ignoreUnused (type);
    resized();
}

void FxSlotRowEditor::setupKnob (ModulatableSlider& knob, juce::Label& label, const char* name, double min,
                                 double max, double value, const char* suffix, int position, float modMin,
                                 float modMax, const char* modUnit)
{
    juce::ignoreUnused (knob, label, name, min, max, value, suffix, position, modMin, modMax, modUnit);
}

void FxSlotRowEditor::configureDelayTimeKnob() {}

void FxSlotRowEditor::configureRateKnob() {}

void FxSlotRowEditor::setupBsRow() {}
