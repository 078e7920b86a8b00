#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The effect-type combo of a slot row: the 44 effect types, item id = type + 1.
    Thread: message. */
class FxTypeCombo : public juce::ComboBox
{
public:
    FxTypeCombo();
    ~FxTypeCombo() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxTypeCombo)
};
