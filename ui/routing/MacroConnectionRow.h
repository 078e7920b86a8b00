#pragma once
#include "ui/routing/HoverWatch.h"
#include "core/modulation/MacroManager.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** One line of the routing page's MACRO LINKS section: a control mapped to a macro, with the
    mapping's range (a 0..1 range slider over the control's own range for a knob, "on / off" for a
    button) and a delete button. The page wires the callbacks. Thread: message. */
class MacroConnectionRow : public juce::Component
{
public:
    /** `range` is the mapped knob's own range: the row shows and reports positions 0..1 in it. */
    MacroConnectionRow (const MacroManager::MacroConnectionInfo& info, juce::Range<double> range);
    ~MacroConnectionRow() override;

    const bool isSwitch;
    const int macro;
    const juce::String cible;

    std::function<void()> onRemove;
    /** A new minimum or maximum, in the control's own units. */
    std::function<void (double)> onMinChange, onMaxChange;

    /** The layer keywords of the target's first word ("SY2", "PHYS", "LFO·ARP"), or none. */
    juce::StringArray couches() const;
    static juce::StringArray layersOf (const juce::String& targetName);

    /** A value in the control's units as a 0..1 position in its range, and back. */
    static double toPosition (double value, juce::Range<double> range);
    static double toValue (double position, juce::Range<double> range);

    bool occupe() const { return rangeSlider != nullptr && rangeSlider->isMouseButtonDown(); }

    std::unique_ptr<juce::Slider> rangeSlider;
    juce::TextButton deleteButton { juce::CharPointer_UTF8 ("\xc3\x97") };

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void rangeChanged();

    const juce::Range<double> range;
    double lastMin = 0.0, lastMax = 1.0;
    bool hover = false;
    HoverWatch hoverWatch { *this, hover };
    juce::Rectangle<int> nameArea, valueArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroConnectionRow)
};
