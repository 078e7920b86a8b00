#pragma once
#include <juce_core/juce_core.h>

class OndavellEditor;

/** The batch run's actions on the layer bars, layers counted from 1 as the buttons read:
    `edit-layer:N` and `edit-synth-layer:N` (the edited sampler or synth layer, clamped to 1..4),
    `sf2-preset:P` (the per-preset switch of the edited sampler layer to preset index P, counted
    as the renderer's --preset counts). Thread: message. */
namespace LayerBarActions
{
/** The action names. */
const juce::StringArray& names();

/** Runs one action; false with a reason in error for a name that is not one of names() or an
    argument that is not a number. */
bool run (OndavellEditor&, const juce::String& name, const juce::String& arg, juce::String& error);
} // namespace LayerBarActions
