#pragma once
#include <juce_core/juce_core.h>
#include <functional>
#include <memory>

/** A knob that a macro can drive. The editor side builds one beside each registered knob and
    keeps it alive exactly as long as the knob; the macro manager holds weak references only, so
    a destroyed knob reads as "gone". Thread: message. */
struct MacroKnobTarget
{
    /** Sets the knob's value with its default change notification. */
    std::function<void (double)> setValue;
    /** The knob's own value range (the units mappings are held in); unset reads as 0..1. */
    std::function<juce::Range<double>()> getRange;
    /** The knob's own text for its current value ("440 Hz"); unset, or empty, when the knob does
        not format its values (no value-to-text function and no suffix). */
    std::function<juce::String()> getText;

    /** The range, 0..1 when unknown or empty. */
    juce::Range<double> range() const
    {
        const auto r = getRange ? getRange() : juce::Range<double>();
        return r.getLength() > 0.0 ? r : juce::Range<double> (0.0, 1.0);
    }
};

/** A toggle button that a macro can drive. Thread: message. */
struct MacroButtonTarget
{
    std::function<bool()> getToggleState;
    /** Whether a click toggles the button's state. */
    std::function<bool()> clickTogglesState;
    /** Clicks the button programmatically (its click handling runs as for a user click). */
    std::function<void()> triggerClick;
};

using MacroKnobHandle = std::shared_ptr<MacroKnobTarget>;
using MacroButtonHandle = std::shared_ptr<MacroButtonTarget>;

/** The identifiers under which a walk of the editor's component tree registers its knobs and
    buttons: a parameter identifier when the knob has one, else the scope's prefix (or "slider_")
    and a counter; buttons get the prefix, "button_" and their own counter. A component with a
    non-empty prefix opens a new scope with fresh counters. Thread: message. */
class MacroTargetNaming
{
public:
    MacroTargetNaming() = default;
    explicit MacroTargetNaming (juce::String scopePrefix) : prefix (std::move (scopePrefix)) {}

    /** The next knob's identifier; the counter moves only when it is used. Thread: message. */
    juce::String nextKnobId (const juce::String& parameterId)
    {
        if (parameterId.isNotEmpty()) return parameterId;
        return (prefix.isNotEmpty() ? prefix : juce::String ("slider_")) + juce::String (knobCounter++);
    }

    /** The next button's identifier. Thread: message. */
    juce::String nextButtonId()
    {
        return prefix + "button_" + juce::String (buttonCounter++);
    }

private:
    juce::String prefix;
    int knobCounter = 0;
    int buttonCounter = 0;
};
