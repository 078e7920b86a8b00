#pragma once
#include "core/params/ParamDesc.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <functional>
#include <limits>

/** What a knob asks of its binding beyond its row. Every field left as it is keeps the row's
    way. Thread: message. */
struct KnobOptions
{
    /** The value at half travel (a mid-point taper in place of the row's skew); NaN: the row's. */
    double midPoint = std::numeric_limits<double>::quiet_NaN();
    /** Whole steps on a row stored as a continuous value (a knob that moves by whole numbers). */
    bool wholeSteps = false;
    /** The double-click value when it is not the row's default (a model's own start value);
        NaN: the row's default. */
    double resetValue = std::numeric_limits<double>::quiet_NaN();
    /** No double-click value at all. */
    bool noReset = false;
    /** The value hook: called with every move before the write; returning true takes the write over. */
    std::function<bool (double)> onValue;
    /** A read-only live value published elsewhere, drawn as the injection ring. */
    const std::atomic<float>* live = nullptr;
    /** A ghost: a knob never shown, giving a value drawn elsewhere (an envelope point) its knob
        identity, modulation record and macro target; the shared knob ticker leaves it out. */
    bool ghost = false;
    /** The tooltip; empty: the row's (rowTooltip). The right-click end follows when the knob has a menu. */
    juce::String tooltip;
    /** False for a setting kept outside the document (a move is not counted as an edit). */
    bool edit = true;
    /** The value text when the row's is not the one a page shows (a name for a whole number,
        "OFF" at zero); empty: the row's text (rowValueText). */
    std::function<juce::String (double)> text;
};

/** What a binding left on a knob: the row and the choices of its options, read back by the table
    test over every knob. Thread: message. */
struct BoundRow : public juce::ReferenceCountedObject
{
    ParamDesc desc;
    juce::String macroId;
    double resetValue = 0.0;
    bool reset = true;
    bool wholeSteps = false;
    bool ownText = false;
    /** True when the knob was given the row's modulation target (bindKnob over a record). */
    bool modulated = false;
};

/** Binds a plain slider to one parameter from its row: range, step and taper; the value read now;
    the row's value text (and typed text read back in the row's unit); the default on
    double-click; the tooltip (the row's unless the options or the slider give one; `tooltipEnd`
    after it when not empty); every move through the value hook, else written through the
    reference, counted as an edit, then `onChanged`. What the binding left is kept on the slider
    (boundRow). The one place a slider gets its double-click value. Thread: message. */
BoundRow& bindSlider (juce::Slider& slider, ParamRef ref, std::function<void()> onChanged = {}, KnobOptions options = {},
                      const juce::String& tooltipEnd = {});

/** A knob's value text from its row: the row's own text where it writes one, else the house
    formatter's in the row's unit (`step` 1 or more: whole numbers). Thread: any. */
juce::String rowValueText (const ParamDesc& row, double value, double step);

/** The caption a page writes under a knob showing the row: the row's own, else its label in
    capitals. Thread: any. */
juce::String rowCaption (const ParamDesc& row);

/** The tooltip of a knob showing the row: the row's own, else its label. Thread: any. */
juce::String rowTooltip (const ParamDesc& row);

/** The row a binding left on a slider; null when the slider was never bound. Thread: message. */
const BoundRow* boundRow (const juce::Slider&);

/** Takes a binding off a slider: no handler, no texts, no double-click value, linear, no row.
    Thread: message. */
void unbindSlider (juce::Slider&);
