#pragma once
#include <juce_core/juce_core.h>

/** What the synth page shows for each row of the synth layer's parameter table (SynthIdx):
    the caption under its knob (the row's) and the macro and help identifier the rows that have
    one keep.
    Thread: any. */
namespace SynthKnobRows
{
/** Whether the row's knob is on the page (every row but the noise panel's four). */
bool onPage (int row) noexcept;
/** The eight envelope rows, whose knobs repaint the envelope sketches. */
bool isEnvelopeRow (int row) noexcept;
/** The pressure and ladder rows, shown as horizontal sliders. */
bool isLinearRow (int row) noexcept;
/** The identifier of the row's knob; empty for the rows that have none. */
const char* identifier (int row) noexcept;
/** The caption under the row's knob: the row's page caption (rowCaption). */
juce::String caption (int row);
} // namespace SynthKnobRows
