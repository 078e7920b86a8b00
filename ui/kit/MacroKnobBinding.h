#pragma once
#include "ui/kit/SliderBinding.h"

/** Binds a slider to macro `macro`'s row (MacroRows) through bindSlider, over the process's
    macros (MacroManager::get()): range, default, double-click, text and tooltip from the row;
    every move sets the macro to the slider's value whole (the manager keeps a macro's value as
    a double, which presets store), then `onChanged`. Thread: message. */
BoundRow& bindMacroKnob (juce::Slider&, int macro, std::function<void()> onChanged = {}, KnobOptions options = {});
