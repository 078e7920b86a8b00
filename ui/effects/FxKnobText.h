#pragma once
#include "effects/FxKnobRows.h"
#include <juce_core/juce_core.h>

/** The value texts of the effect knob rows' `Text` kinds, as the slot row and the beat-slot panel
    show them. Thread: message for Text::beatSlot, any otherwise. */
namespace FxKnobText
{
/** The smart number text of a value. */
juce::String smartText (double value);

/** The value text of `kind` for `value` (without suffix). `beatKind` and `beatParam` serve the
    beat-slot text only. */
juce::String valueText (FxKnobRows::Text kind, double value, int beatKind = 0, int beatParam = 0);

/** True when the text kind reads typed text by its own conversion (percent, balance). */
bool hasOwnTextToValue (FxKnobRows::Text kind) noexcept;

/** Typed text (suffix removed) to a value for the kinds with their own conversion. */
double valueFromText (FxKnobRows::Text kind, const juce::String& text);
} // namespace FxKnobText
