#pragma once
#include "core/params/ParamDesc.h"
#include <juce_core/juce_core.h>
#include <cmath>

/** The smart number text of a knob: a magnitude of 100 or more as the nearest whole number, a
    magnitude below 1 with two decimals, a whole number without decimals, anything else with one
    decimal ("0.30", "1", "2.5", "1000"). Thread: any. */
inline juce::String smartNumberText (double v)
{
    const double a = std::abs (v);
    if (a >= 100.0)
        return juce::String (juce::roundToInt (v));
    if (a < 1.0)
        return juce::String (v, 2);
    if (v == std::floor (v))
        return juce::String ((int) v);
    return juce::String (v, 1);
}

/** A row's value text as the smart number alone (a row takes it as `withText (smartRowText)`). Thread: any. */
inline juce::String smartRowText (const ParamDesc&, double v)
{
    return smartNumberText (v);
}

/** A row's value text as the smart number followed by the row's unit with no blank ("20000Hz"). Thread: any. */
inline juce::String smartRowTextWithUnit (const ParamDesc& row, double v)
{
    return smartNumberText (v) + row.unit;
}

/** A row's value text with a fixed number of decimals, followed by a blank and the row's unit when
    it has one ("0.010 s", "1.00 Hz", "200 ms", "0.80"). A row takes it as
    `withText (fixedRowText<3>)`. Thread: any. */
template <int decimals>
juce::String fixedRowText (const ParamDesc& row, double v)
{
    const juce::String number = decimals > 0 ? juce::String (v, decimals) : juce::String (juce::roundToInt (v));
    const juce::String unit (row.unit);
    return unit.isEmpty() ? number : number + " " + unit;
}
