#pragma once
#include "ui/kit/SliderBinding.h"
#include <functional>

class ModulatableSlider;

/** The end of every modulatable knob's tooltip. */
extern const char* const rightClickEnd;

/** Binds a knob to one parameter from its row: range, step and taper; the value read now; the
    formatter's text in the row's unit (and typed text read back); the default on double-click;
    every move written through the reference, then `onChanged`; the modulation target (the row's
    label, depth unit and reach, the reference's record; none when it has no record); the macro
    target id; the tooltip. `macroId` is the id the macro manager stores assignments under: empty
    keeps the knob's own `paramId`, so knobs numbered under a page's prefix keep their stored ids.
    Thread: message. */
void bindKnob (ModulatableSlider& knob, ParamRef ref, const juce::String& macroId = {},
               std::function<void()> onChanged = {}, KnobOptions options = {});

