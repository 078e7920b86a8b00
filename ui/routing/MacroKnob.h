#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The knob of one macro on the macro panel: its animated illustration, a thin slider bound to
    the macro's row (MacroRows) and its name, edited by a double click. Names live in MacroManager; the label follows it through
    syncName(), which the panel calls on its frame timer and after a preset load (never from
    paint). Thread: message. */
class MacroKnob : public juce::Component
{
public:
    MacroKnob (int index, const juce::String& defaultName);
    ~MacroKnob() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Shows the manager's name of the macro when it is set and differs, unless the label is
        being edited. Thread: message. */
    void syncName();

    /** The clock of the illustrations in seconds; the millisecond counter unless a test injects one. */
    std::function<double()> clock;

    juce::Slider slider;
    juce::Label nameLabel;
    const juce::String defaultName;
    const int index;
    juce::Rectangle<int> artArea;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroKnob)
};
